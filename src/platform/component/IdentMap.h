#pragma once
// Integer values that the streams write by name: colours ("clBtnFace") and
// cursors ("crHourGlass"). A value with no name is written as a number.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

struct TIdentMapEntry
{
    qint32 value;
    const char *name;
};

using TIdentMap = std::span<const TIdentMapEntry>;

std::span<const TIdentMapEntry> ColorIdents();
std::span<const TIdentMapEntry> CursorIdents();

// Case-insensitive, as the platform compares identifiers.
std::optional<qint32> IdentToInt(const QString &ident, TIdentMap map);
// Empty when the value has no name.
QString IntToIdent(qint32 value, TIdentMap map);
