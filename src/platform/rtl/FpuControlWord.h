#pragma once
// The x87 floating-point control word, which the managed host expects at
// 0x027F (every exception masked, 53-bit precision, rounding to nearest) at
// each crossing between it and the library. Only x86 has one: elsewhere these
// do nothing and the word reads as 0x027F.
#include <cstdint>

inline constexpr std::uint16_t kHostFpuControlWord = 0x027F;

std::uint16_t FpuControlWord();
void SetFpuControlWord(std::uint16_t word);
// Clears the pending x87 exception flags.
void ClearFpuExceptions();

// Sets the host's word for its lifetime and puts the caller's back after,
// pending exceptions cleared first: a call from the library out to the host.
class TFpuControlWordScope
{
public:
    TFpuControlWordScope();
    ~TFpuControlWordScope();
    TFpuControlWordScope(const TFpuControlWordScope &) = delete;
    TFpuControlWordScope &operator=(const TFpuControlWordScope &) = delete;

private:
    std::uint16_t m_saved;
};
