#pragma once
// A box crossed when its field's value counts as true; exported as "1" or
// "0". Grid printing prints check-box columns with it.
#include "TRGCustomFieldExportControl.h"

class TRGCheckBox : public TRGCustomFieldExportControl
{
    DECLARE_CLASS(TRGCheckBox, TRGCustomFieldExportControl)
public:
    // Edit and KeepSize (default false).
    static void PublishProperties(TPropertyPublisher<TRGCheckBox> &p);

    // 13 x 13.
    explicit TRGCheckBox(TComponent *owner);

    // True at design time and in field-name mode; false without a field.
    // Text: false when empty or starting with F or N (either case); number,
    // date or amount: false when 0 (a null number is not 0).
    bool IsChecked() const;

    // Refuses image and list-box fields with ERGFieldError.
    void SetCustomField(TRGCustomField *Field) override;
    // With a parent the box is 13 x 13.
    bool AdjustBounds(TRGCustomCanvas *canvas) override;

    // "1" when checked, else "0", whatever the export settings.
    void GetExportText(QString &Text) override;
    void FormatExportText(const TRGExport *Export, QString &Text) override;

    // A square of the control's smaller side (made odd), 2 pixels black,
    // crossed corner to corner when checked. The canvas pen and brush are
    // restored afterwards.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;
};
