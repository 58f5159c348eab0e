#pragma once
// Commits the value being edited in the active form's focused control, when
// that is a framework edit or check box (IKDRecordControl). True when done or
// when there is nothing to commit; False after a failure, which goes to the
// application object's handler (or the platform's when there is none).
bool kdCommitActiveControl();
