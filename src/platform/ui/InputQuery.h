#pragma once
// The platform's input box: a modal form with a caption, a prompt, one edit
// holding the value, and the buttons OK and "Annuler".
#include <QString>

// True on OK, Value then being what was typed; on cancel Value is left as
// it was.
bool InputQuery(const QString &ACaption, const QString &APrompt, QString &Value);
