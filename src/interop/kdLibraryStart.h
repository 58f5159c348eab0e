#pragma once
// The library's start and stop in a managed host: what loading it sets up,
// what InitializeLibrary and FinalizeLibrary run, and what unloading frees.

// True once the host's InitializeLibrary ran.
bool LibraryInitialized();
// Set when the native application terminates; InitializeLibrary then fails.
bool LibraryTerminating();

// Runs the initialize list; the terminating flag is the caller's to check.
void RunInitializeList();
// Clears the screen's change notices, runs the finalize list, then frees
// the application the library made.
void RunFinalizeList();

// When the native application terminates: the terminating flag is set.
void LibraryTerminateProc();
