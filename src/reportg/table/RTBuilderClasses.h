#pragma once
// The classes a built table's stream holds, registered for component
// streams when the program starts (registering again is harmless) and
// unregistered when it ends.
void RegisterTableBuilderClasses();
void UnRegisterTableBuilderClasses();
