#pragma once
// Commits the control being edited on the active form, before a page change
// or a list opens.

// The focused framework edit writes its value to the record. True when that
// worked or there was nothing to commit; False after a failure, which has
// gone to the application object's handler.
bool kdCommitActiveControl();
