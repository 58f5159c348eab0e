#pragma once
// The library's start and stop in a managed host: what loading it sets up,
// what InitializeLibrary and FinalizeLibrary run, and what unloading frees.
#include <cstdint>

// True once the host's InitializeLibrary ran.
bool LibraryInitialized();
// Set when the native application terminates; InitializeLibrary then fails.
bool LibraryTerminating();

// Raise EInvalidOperation "<export> : ..." naming why, when the library
// cannot serve what needs the toolkit (forms, the form manager, commands and
// window messages): before InitializeLibrary, after FinalizeLibrary (until
// the next InitializeLibrary), or once the native application terminated.
void RequireRunningLibrary(const char *exportName);

// InitializeLibrary's work: runs the initialize list in the export frame.
// Once the native application started terminating it answers E_UNEXPECTED
// and keeps no new failure: the host still reads the one it was told last.
std::int32_t InitializeLibraryOnce();
// Clears the screen's change notices, runs the finalize list, then takes
// the library's exception handler off and frees the application it made.
void RunFinalizeList();

// When the native application terminates: the terminating flag is set.
void LibraryTerminateProc();
