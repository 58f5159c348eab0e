#pragma once
// The description of a field that the application offers, and of an
// iteration (a repeating group of occurrences). Plain values, copied whole.
#include "RGDataType.h"
#include "RGValueKinds.h"

#include <QString>
#include <cstdint>

struct TRGInterfaceField
{
    TRGDataType DataType = rgdtNone;
    // Wording shown to the report designer.
    QString Description;
    QString DisplayFormat;
    // For an iterate field, the iteration that carries it; for a field read
    // from the interface file, the iteration whose section lists it.
    QString IterationPath;
    TRGFieldKind FieldKind = 0;
    // Also the key under which the application knows the field.
    QString Name;
    // Length of an alphanumeric value, 0 when not given.
    std::uint32_t Size = 0;
    // The user may edit the value in the preview.
    bool Edit = false;
    bool AllowRichText = false;
    // 0 or 1, stored as the text "0" or "1".
    std::uint8_t RichTextKind = 0;
};

struct TRGInterfaceIteration
{
    // A second, shorter name.
    QString IterationAlias;
    QString Description;
    // The name by which a report iteration refers to the application's; the
    // key the design interface looks up.
    QString ApplicationName;
    // The application's name (the key in the interface file).
    QString IterationName;
    // Component name of the report iteration the description belongs to;
    // empty for descriptions from the application.
    QString IterationId;
};

// 1 when Text is exactly "1", else 0.
std::uint8_t rgRichTextKindFromText(const QString &Text);
// The kind as a decimal text.
QString rgRichTextKindToText(std::uint8_t Kind);
