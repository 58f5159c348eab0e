#pragma once
// Raises EDatabaseError; when the component has a name, the message is
// prefixed with "Name: " as the platform does.
#include <QString>

class TDataSet;

[[noreturn]] void DatabaseError(const QString &message, const TDataSet *component = nullptr);
