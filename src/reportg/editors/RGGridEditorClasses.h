#pragma once
// The input grid's cell-editor classes, by the names a column gives them
// (ComponentClassName); the report run registers them with the framework
// grid's other cell editors.
#include <QString>

// A cell editor of the report has that name (exact case).
bool rgIsGridEditorClass(const QString &className);
// Registers or removes the grid's factory of that class; nothing for a name
// that is none of them.
void rgRegisterGridEditorClass(const QString &className);
void rgUnregisterGridEditorClass(const QString &className);
