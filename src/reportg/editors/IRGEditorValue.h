#pragma once
// The value of an editor the preview puts over a field area or into an
// input-grid cell, in the report's terms: every such editor answers the same
// few questions, so the preview never asks what widget it holds.
#include "RGEditorReading.h"
#include "reportg/model/base/TRGData.h"

#include <functional>
#include <optional>

class QObject;
class TRGField;

class IRGEditorValue
{
public:
    virtual ~IRGEditorValue() = default;

    // What the editor shows, read for a value of type. field: the report
    // field edited, null over a check box or a list (its display format
    // reads a date, its currency an amount); stored: the area's text, which
    // an untouched word-processing document still reads as.
    virtual TRGEditorReading Read(TRGDataType type, const TRGField *field, const QString &stored) const = 0;
    // The text compared with the one the editor was given; none when the
    // editor keeps a modified flag of its own or shows no text.
    virtual std::optional<QString> ShownText() const { return std::nullopt; }
    // The generated value shown again, unmodified: stored is the area's
    // value, field the report field edited (null over a check box or a
    // list) and text its value as the editor shows it.
    virtual void Restore(const TRGData &stored, const TRGField *field, const QString &text) = 0;
    // What the host's edit assistance is given for a field of type, and
    // what it leaves: text editors carry text, the edit of numbers and dates
    // numbers and dates; others nothing (a zero of the type).
    virtual TRGData AssistedValue(TRGDataType type) const { return DefaultAssistedValue(type); }
    virtual void SetAssistedValue(TRGDataType type, const TRGData &value);
    // On entry: a one-line text selected whole, a wrapped one left without
    // selection.
    virtual void SelectOnEntry() {}
    // The side buttons' width, design pixels.
    virtual int ButtonWidth() const { return 0; }
    // The list button shown when assisted, calling onList when pressed;
    // editors without side buttons have none.
    virtual void SetListButton(bool assisted, std::function<void(QObject *sender)> onList);

    // What an editor without value of its own gives the assistance.
    static TRGData DefaultAssistedValue(TRGDataType type);
};

// The value of editor; null when it is none of the report's editors (an
// input grid, a cell's panel).
IRGEditorValue *rgEditorValue(QObject *editor);
