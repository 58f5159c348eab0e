#pragma once
// A field control that prints its field's value as a bar code. The value is
// encoded at every drawing (RGBarCodeEncoder); each module becomes a filled,
// optionally turned, rectangle. At design time the control shows a dashed
// frame and takes the width of a sample value. A value its symbology cannot
// encode whole prints a framed error text instead.
#include "TRGCustomFieldExportControl.h"
#include "platform/controls/TAlignment.h"
#include "platform/rtl/Color.h"
#include "reportg/model/barcode/RGBarCodeEncoder.h"
#include "reportg/model/barcode/RGBarCodeModules.h"

enum TRGBarCodeText { rgbcteNone, rgbcteCode };

class TRGBarCode : public TRGCustomFieldExportControl
{
    DECLARE_CLASS(TRGBarCode, TRGCustomFieldExportControl)
public:
    // Alignment, Angle, Checksum, CheckSumMethod, Color, ColorBar, Modul,
    // Ratio (always written), ShowText, Typ.
    static void PublishProperties(TPropertyPublisher<TRGBarCode> &p);

    // Height 60; EAN 13, module 1, ratio 2, bars black on white.
    explicit TRGBarCode(TComponent *owner);
    ~TRGBarCode() override;

    // Placement of the printed value under the bars.
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { m_alignment = value; }
    // Degrees; the bars turn about their top-left corner.
    int Angle() const { return m_angle; }
    void SetAngle(int value) { m_angle = value; }
    bool Checksum() const { return m_checksum; }
    void SetChecksum(bool value) { m_checksum = value; }
    TRGCheckSumMethod CheckSumMethod() const { return m_checkSumMethod; }
    void SetCheckSumMethod(TRGCheckSumMethod value) { m_checkSumMethod = value; }
    // Colour of the spaces.
    TColor Color() const { return m_color; }
    void SetColor(TColor value) { m_color = value; }
    TColor ColorBar() const { return m_colorBar; }
    void SetColorBar(TColor value) { m_colorBar = value; }
    // Pixels of the narrowest element; a value outside 1 to 49 is ignored.
    int Modul() const { return m_modul; }
    void SetModul(int value);
    // Wide-to-narrow ratio; limited by symbology at each encoding.
    double Ratio() const { return m_ratio; }
    void SetRatio(double value) { m_ratio = value; }
    TRGBarCodeText ShowText() const { return m_showText; }
    void SetShowText(TRGBarCodeText value) { m_showText = value; }
    TRGBarCodeType Typ() const { return m_typ; }
    // Then the control sizes itself and is repainted.
    void SetTyp(TRGBarCodeType value);
    // Zoom of the last drawing (1 until drawn).
    long double LastZoom() const { return m_lastZoom; }

    // Image and list-box fields are refused (ERGFieldError).
    void SetCustomField(TRGCustomField *Field) override;

    // In a preview: the field's text, or its number or amount as the
    // platform writes it. At design time a sample of "0" of the
    // symbology's usual length.
    void GetExportText(QString &Text) override;
    // The value, not the bars.
    void FormatExportText(const TRGExport *Export, QString &Text) override;

    // The element widths of the current Modul and Ratio; the ratio is
    // limited for the symbology first and the limit stored.
    RGBarCodeWidths ComputeWidths();
    // The module string of the current value, empty when it cannot be
    // encoded or the field fails to give it.
    void GetBarcodeModules(QString &Modules);
    bool GetModuleProps(QChar Module, int &Width, long double Zoom, RGBarCodeModuleKind &Kind) const;

    // At design time the width of the sample's modules at the last zoom;
    // false in a preview.
    bool AdjustBounds(TRGCustomCanvas *canvas) override;
    // In a preview, the bar code (or its placeholder) at (left, top); at
    // design time the dashed frame with the caption and the field's name.
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

private:
    void DrawBarCode(TRGCustomCanvas *canvas, int left, int top, int width, int height, long double zoom);
    // The framed text drawn in place of the bars: the caption line (when
    // given) and text word-wrapped under it.
    void DrawPlaceholder(TRGCustomCanvas *canvas, int left, int top, int height, const QString &caption,
                         const QString &text);
    void DrawModules(TRGCustomCanvas *canvas, const QString &modules, int left, int top, int fullHeight,
                     int halfHeight, long double zoom);
    int TextLineHeight();

    TAlignment m_alignment = taLeftJustify;
    int m_angle = 0;
    bool m_checksum = false;
    TRGCheckSumMethod m_checkSumMethod = rgcsmModulo10;
    TColor m_color = clWhite;
    TColor m_colorBar = clBlack;
    int m_modul = 1;
    double m_ratio = 2.0;
    TRGBarCodeText m_showText = rgbcteNone;
    TRGBarCodeType m_typ = rgbctCodeEAN13;
    long double m_lastZoom = 1.0L;
    RGBarCodeWidths m_widths;
};
