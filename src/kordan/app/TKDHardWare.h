#pragma once
// What the framework asks of the machine and its system.
class TKDHardWare
{
public:
    // True on a 64-bit processor architecture (x86-64 or IA-64).
    bool Is64BitOS() const;
    // The framework's Windows version code. There is no Windows under Linux:
    // always 0 ("none of these"), so that no Windows-specific path is taken.
    int GetOSVersion() const { return 0; }
};

// The process-wide instance, made on first call; used from the main thread.
TKDHardWare &kdHardWare();
