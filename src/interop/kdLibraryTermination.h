#pragma once
// What the library does when the native application ends (after the
// terminating flag is set) and when the host finalises it (the handle
// release, then the teardown, from the finalize list).

// Asks the framework's application object, when there is one, to close its
// welcome form, then runs the teardown and the handle release. A failure
// goes to the debugger output as "Error in DoneApplicationBool : " and its
// message. Answers true: termination goes on.
bool DoneApplicationBool();
// The host's window stays the host's: the application forgets it.
void ReleaseApplicationHandle();
// Only with the native form manager: during a modal loop the manager notes
// that termination is pending; otherwise the application's windows are
// hidden, hints switched off and the manager frees the forms it hosts.
void LibraryTeardown();
