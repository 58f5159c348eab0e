#pragma once
// The code and/or the wording of a list-box value, drawn on one line and
// exported.
#include "TRGCustomFieldExportControl.h"
#include "platform/controls/TAlignment.h"

enum TRGDisplayGeneration { rgdgAll, rgdgCode, rgdgWording };

class TRGListBox : public TRGCustomFieldExportControl
{
    DECLARE_CLASS(TRGListBox, TRGCustomFieldExportControl)
public:
    // Alignment and DisplayGeneration (always written), Edit, KeepSize.
    static void PublishProperties(TPropertyPublisher<TRGListBox> &p);

    // 40 x 13, left-aligned, code and wording.
    explicit TRGListBox(TComponent *owner);

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value);
    TRGDisplayGeneration DisplayGeneration() const { return m_displayGeneration; }
    void SetDisplayGeneration(TRGDisplayGeneration value);

    // At design time "Code" ("Libellé"); otherwise the value's code
    // (wording), Text untouched when it has none.
    void GetCode(QString &Text) const;
    void GetWording(QString &Text) const;

    // Refuses a field that is not of the list-box type with ERGFieldError.
    void SetCustomField(TRGCustomField *Field) override;
    // With a parent, the bounds are applied again.
    bool AdjustBounds(TRGCustomCanvas *canvas) override;

    // Code, wording, or both joined by a space (nothing when both are
    // empty).
    void GetExportText(QString &Text) override;
    // The field's name in field-name mode; otherwise code, wording, or the
    // code (at most 255 characters), "|" and the wording.
    void FormatExportText(const TRGExport *Export, QString &Text) override;

    // The display text in the control's font, placed by Alignment and
    // centred vertically, clipped to the rectangle; a frame at design time.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    // Alignment is not copied.
    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

private:
    QString displayText();

    TAlignment m_alignment = taLeftJustify;
    TRGDisplayGeneration m_displayGeneration = rgdgAll;
};
