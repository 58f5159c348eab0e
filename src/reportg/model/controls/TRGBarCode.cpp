/*
 * Turns a field's value into a string of modules and paints them as bars and spaces. The text
 * comes from the field, or from a sample of zeros at design time; the encoder makes modules of it,
 * and their widths follow from the module size, the ratio and the zoom. GetBarcodeModules computes
 * those widths before it encodes, so it has to run before modules are measured. An empty module
 * string means that the value could not be encoded: sizing then leaves the control alone, and
 * drawing shows a message.
 */
#include "TRGBarCode.h"

#include "RGSameFont.h"
#include "reportg/model/core/TRGCustomCanvas.h"
#include "platform/component/IdentMap.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TFont.h"
#include "platform/graphics/TPen.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/text/RGLineBreaker.h"
#include "reportg/model/base/RGOfClass.h"

#include <QList>
#include <QPoint>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int bcPlaceholderWidth = 80;
// Modules beyond this abscissa are never visible; drawing stops there.
constexpr qint64 bcFarthestModule = qint64(1) << 28;

// Puts the canvas's pen, brush and font back as they were.
class BarCodeCanvasState
{
public:
    // Keeps copies, not pointers, so later changes to the canvas do not touch them. The destructor
    // restores them on every way out of the block, exceptions included; the canvas must outlive
    // this object.
    explicit BarCodeCanvasState(DrawingCanvas *canvas) : m_canvas(canvas)
    {
        m_pen.Assign(canvas->Pen());
        m_brush.Assign(canvas->Brush());
        m_font.Assign(canvas->Font());
    }
    ~BarCodeCanvasState()
    {
        m_canvas->Pen()->Assign(&m_pen);
        m_canvas->Brush()->Assign(&m_brush);
        m_canvas->Font()->Assign(&m_font);
    }
    BarCodeCanvasState(const BarCodeCanvasState &) = delete;
    BarCodeCanvasState &operator=(const BarCodeCanvasState &) = delete;

private:
    DrawingCanvas *m_canvas;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
};

int bcClampToInt(long double value)
{
    // Clamping before the cast keeps it defined for huge values and leaves room to add left or top
    // afterwards. The limit is 1073741824 either way.
    return int(std::clamp<long double>(std::nearbyint(value), -(1 << 30), 1 << 30));
}

// "0" repeated the usual length of the symbology, so the design view has
// the size of a real value. Where a check digit is appended, one less.
int bcSampleLength(TRGBarCodeType type, bool checksum)
{
    switch (type) {
    case rgbctCodeMSI:
    case rgbctCodePostNet:
    case rgbctCodeCodabar: return 0;
    case rgbctCode93:
    case rgbctCode93Extended: return 93;
    case rgbctCodeEAN8: return checksum ? 7 : 8;
    case rgbctCodeEAN13: return checksum ? 12 : 13;
    case rgbctCodeUPC_A: return checksum ? 11 : 12;
    case rgbctCodeUPC_E0:
    case rgbctCodeUPC_E1: return 6;
    case rgbctCodeUPC_Supp2: return 2;
    case rgbctCodeUPC_Supp5: return 5;
    default: return 40;
    }
}

} // namespace

void TRGBarCode::PublishProperties(TPropertyPublisher<TRGBarCode> &p)
{
    p.enumeration("Alignment", &TRGBarCode::Alignment, &TRGBarCode::SetAlignment,
                  {"taLeftJustify", "taRightJustify", "taCenter"})
        .byDefault(taLeftJustify);
    p.integer("Angle", &TRGBarCode::Angle, &TRGBarCode::SetAngle).byDefault(0);
    p.boolean("Checksum", &TRGBarCode::Checksum, &TRGBarCode::SetChecksum).byDefault(false);
    p.enumeration("CheckSumMethod", &TRGBarCode::CheckSumMethod, &TRGBarCode::SetCheckSumMethod,
                  {"rgcsmNone", "rgcsmModulo10"})
        .byDefault(rgcsmModulo10);
    p.integer("Color", &TRGBarCode::Color, &TRGBarCode::SetColor).byDefault(clWhite).writtenByName(ColorIdents());
    p.integer("ColorBar", &TRGBarCode::ColorBar, &TRGBarCode::SetColorBar)
        .byDefault(clBlack)
        .writtenByName(ColorIdents());
    p.integer("Modul", &TRGBarCode::Modul, &TRGBarCode::SetModul).byDefault(1);
    p.floating("Ratio", &TRGBarCode::Ratio, &TRGBarCode::SetRatio, TFloatType::Double);
    p.enumeration("ShowText", &TRGBarCode::ShowText, &TRGBarCode::SetShowText, {"rgbcteNone", "rgbcteCode"})
        .byDefault(rgbcteNone);
    p.enumeration("Typ", &TRGBarCode::Typ, &TRGBarCode::SetTyp,
                  {"rgbctCodeMSI",      "rgbctCodePostNet",  "rgbctCodeCodabar",   "rgbctCode_2_5_interleaved",
                   "rgbctCode_2_5_industrial", "rgbctCode_2_5_matrix", "rgbctCode39", "rgbctCode39Extended",
                   "rgbctCode93",       "rgbctCode93Extended", "rgbctCode128A",  "rgbctCode128B",
                   "rgbctCode128C",     "rgbctCodeEAN8",     "rgbctCodeEAN13",     "rgbctCodeEAN128A",
                   "rgbctCodeEAN128B",  "rgbctCodeEAN128C",  "rgbctCodeUPC_A",     "rgbctCodeUPC_E0",
                   "rgbctCodeUPC_E1",   "rgbctCodeUPC_Supp2", "rgbctCodeUPC_Supp5"})
        .byDefault(rgbctCodeEAN13);
}

TRGBarCode::TRGBarCode(TComponent *owner) : TRGCustomFieldExportControl(owner)
{
    // Only the height is changed; the position and width stay as the base class set them.
    SetBounds(Left(), Top(), Width(), 60);
}

TRGBarCode::~TRGBarCode() = default;

void TRGBarCode::SetModul(int value)
{
    // A value outside 1 to 49 is ignored and the previous one stays: 0 or 50 changes nothing.
    if (value >= 1 && value <= 49)
        m_modul = value;
}

void TRGBarCode::SetTyp(TRGBarCodeType value)
{
    // The type has to be stored before the size is adjusted, because the sample that is measured
    // depends on it.
    m_typ = value;
    AdjustBounds(Canvas());
    Invalidate();
}

void TRGBarCode::SetCustomField(TRGCustomField *Field)
{
    // Both checks come before the field is stored, so a refused field leaves the present one in
    // place. Null passes and detaches the field.
    if (Field && Field->DataType() == rgdtImage)
        throw ERGFieldError(QStringLiteral("Le champ choisi ne doit pas être du type image"));
    if (Field && Field->DataType() == rgdtListBox)
        throw ERGFieldError(QStringLiteral("Le champ choisi ne doit pas être du type boîte de liste"));
    TRGCustomFieldExportControl::SetCustomField(Field);
    AdjustBounds(Canvas());
    Invalidate();
}

// --- the value ----------------------------------------------------------------

void TRGBarCode::GetExportText(QString &Text)
{
    // The field is not read at design time, so the size does not depend on whether it has a value.
    if (IsDesignTime()) {
        Text = QString(bcSampleLength(m_typ, m_checksum), QLatin1Char('0'));
        return;
    }
    Text.clear();
    const TRGCustomField *field = CustomField();
    if (!field)
        return;
    switch (field->DataType()) {
    case rgdtAlphanumeric: Text = field->GetText(); break;
    case rgdtNumeric:
    case rgdtCurrency: {
        const long double value = field->DataType() == rgdtNumeric ? field->GetAsNumeric() : field->GetAsCurrency();
        // A null number has no digits to encode.
        if (!rgIsNullExtended(value))
            Text = FloatToStr(value);
        break;
    }
    // Other data types leave the text empty.
    default: break;
    }
}

void TRGBarCode::FormatExportText(const TRGExport *, QString &Text)
{
    GetExportText(Text);
}

RGBarCodeWidths TRGBarCode::ComputeWidths()
{
    // The limited ratio is written back to m_ratio, so a value outside the limits of one type does
    // not come back when the type changes later.
    m_ratio = RGBarCodeModules::LimitedRatio(m_typ, m_ratio);
    m_widths = RGBarCodeWidths::Of(m_modul, m_ratio);
    return m_widths;
}

void TRGBarCode::GetBarcodeModules(QString &Modules)
{
    // Refreshes m_widths, which GetModuleProps and TotalWidth use, even if the encoding below
    // fails.
    ComputeWidths();
    Modules.clear();
    // A value the field fails to give is a value that cannot be encoded;
    // an abort still ends the generation.
    try {
        QString value;
        GetExportText(value);
        Modules = RGBarCodeEncoder::Encode(m_typ, value, m_checksum, m_checkSumMethod);
    } catch (const EAbort &) {
        // EAbort is itself an Exception, so its handler must stand first, or the one below would
        // swallow the abort.
        throw;
    } catch (const Exception &) {
        // Callers see a failure only as an empty string; no exception other than an abort tells
        // them.
        Modules.clear();
    }
}

bool TRGBarCode::GetModuleProps(QChar Module, int &Width, long double Zoom, RGBarCodeModuleKind &Kind) const
{
    // Relies on m_widths from the last ComputeWidths; a change of Modul or Ratio counts only once
    // that has run again.
    return RGBarCodeModules::ModuleProps(Module, m_widths, Zoom, Width, Kind);
}

// --- size and drawing -----------------------------------------------------------

bool TRGBarCode::AdjustBounds(TRGCustomCanvas *)
{
    // False means that the size was left alone. While loading, the settings may still be
    // incomplete, and a size computed from them would replace the one being read.
    if (!IsDesignTime() || IsLoading())
        return false;
    QString modules;
    GetBarcodeModules(modules);
    // A sample the settings cannot encode (a check digit without a method)
    // leaves the size alone rather than shrink the control to nothing.
    if (modules.isEmpty())
        return false;
    // The zoom of the last drawing is used, so a change of type or field between two drawings
    // gives a size that fits the view. The total is 64 bits wide and is capped before it becomes
    // an int.
    const qint64 width = RGBarCodeModules::TotalWidth(modules, m_widths, m_lastZoom);
    SetBounds(Left(), Top(), int(std::min<qint64>(width, 1 << 30)), Height());
    return true;
}

int TRGBarCode::TextLineHeight()
{
    // Measures on the control's own canvas, not on the one being drawn to, and leaves the
    // control's font selected there.
    Canvas()->Font()->Assign(Font());
    return Canvas()->TextHeight(QStringLiteral("W"));
}

void TRGBarCode::Draw(TRGCustomCanvas *canvas, const TControl *, int left, int top, int width, int height,
                      long double zoom)
{
    if (!canvas)
        return;
    // Must be set before AdjustBounds, which sizes the control with it.
    m_lastZoom = zoom;
    if (!IsDesignTime()) {
        DrawBarCode(canvas, left, top, width, height, zoom);
        return;
    }
    // The frame takes the size just adjusted, not the one asked for.
    AdjustBounds(Canvas());
    BarCodeCanvasState state(canvas);
    canvas->Pen()->SetStyle(psDash);
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(left, top, left + Width() - 1, top + Height() - 1);
    // Without a field, the dashed frame is all that is drawn.
    if (!CustomField())
        return;
    canvas->Font()->Assign(Font());
    const int lineHeight = canvas->TextHeight(QStringLiteral("W")) + 2;
    canvas->TextOut(left, top, QStringLiteral("Code à barres"));
    canvas->TextOut(left, top + lineHeight, CustomField()->GetReferenceName());
}

void TRGBarCode::DrawBarCode(TRGCustomCanvas *canvas, int left, int top, int width, int height, long double zoom)
{
    // In this mode the name of the field stands in for its value, so nothing is encoded.
    if (const IRGPrintContext *print = PrintContext(); print && print->FieldNameMode()) {
        DrawPlaceholder(canvas, left, top, height, QStringLiteral("Code à barres"), FieldNameText());
        return;
    }
    QString modules;
    GetBarcodeModules(modules);
    if (modules.isEmpty()) {
        DrawPlaceholder(canvas, left, top, height, QString(), QStringLiteral("Erreur sur la valeur du code à barres"));
        return;
    }
    BarCodeCanvasState state(canvas);
    const int textHeight = TextLineHeight();
    // Room for the text line is kept even when no text is shown. With a height of 60 and a text
    // height of 13, full bars get 43 and half bars 24 - 13 - 4 = 7. A height too small gives 0,
    // never a negative upper limit for the clamp below.
    const int fullHeight = std::max(0, height - textHeight - 4);
    // Half bars (POSTNET) are two fifths of the height less the text line;
    // they stand on the base line of the full bars, as the standard has them.
    const int halfHeight = std::clamp(2 * height / 5 - textHeight - 4, 0, fullHeight);
    DrawModules(canvas, modules, left, top, fullHeight, halfHeight, zoom);
    if (m_showText != rgbcteCode)
        return;
    // The text printed is the field's value and not the encoded modules, so a check digit added by
    // the encoder does not appear in it.
    QString text;
    GetExportText(text);
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWhite);
    const int textWidth = canvas->TextWidth(text);
    // For a width of 200 and a text of 80, the text starts 120 from the left when right justified
    // and 60 when centred. A text wider than the control starts before its left edge in both
    // cases.
    int x = left;
    if (m_alignment == taRightJustify)
        x = left + width - textWidth;
    else if (m_alignment == taCenter)
        x = left + (width - textWidth) / 2;
    // The bars end 4 above the space of the text line, so this leaves 2 between bars and text and
    // 2 below.
    canvas->TextOut(x, top + height - textHeight - 2, text);
}

void TRGBarCode::DrawModules(TRGCustomCanvas *canvas, const QString &modules, int left, int top, int fullHeight,
                             int halfHeight, long double zoom)
{
    const long double angle = m_angle * std::numbers::pi_v<long double> / 180;
    const long double cosA = std::cos(angle);
    const long double sinA = std::sin(angle);
    // Turns a point about (left, top), anticlockwise on screen as y grows downwards. At 90 degrees
    // the point (10, 0) lands 10 above the corner, so the bars follow one another upwards.
    auto turned = [&](qint64 x, int y) {
        return QPoint(left + bcClampToInt(x * cosA + y * sinA), top + bcClampToInt(-x * sinA + y * cosA));
    };
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Brush()->SetStyle(bsSolid);
    qint64 x = 0;
    for (QChar module : modules) {
        int width = 0;
        RGBarCodeModuleKind kind;
        // A skipped module does not move x, so it leaves no gap.
        if (!GetModuleProps(module, width, zoom, kind) || width <= 0)
            continue;
        // Spaces are painted too, in the background colour, so what lies under the bar code does
        // not show through.
        const TColor color = kind == RGBarCodeModuleKind::Space ? m_color : m_colorBar;
        canvas->Pen()->SetColor(color);
        canvas->Brush()->SetColor(color);
        // With the heights 43 and 7 above, a half bar runs from 36 to 43, ending level with the
        // full bars.
        const int y0 = kind == RGBarCodeModuleKind::HalfBar ? fullHeight - halfHeight : 0;
        // The outline is drawn as well, hence the - 1: a module 3 wide at x = 10 covers 10 to 12
        // and the next starts at 13. A module 1 wide shrinks to a line, which only the pen draws.
        canvas->Polygon({turned(x, y0), turned(x, fullHeight), turned(x + width - 1, fullHeight),
                         turned(x + width - 1, y0)});
        x += width;
        if (x > bcFarthestModule)
            break;
    }
}

void TRGBarCode::DrawPlaceholder(TRGCustomCanvas *canvas, int left, int top, int height, const QString &caption,
                                 const QString &text)
{
    BarCodeCanvasState state(canvas);
    canvas->Pen()->SetStyle(psDash);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetColor(clBlack);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clWhite);
    canvas->Rectangle(left, top, left + bcPlaceholderWidth - 1, top + height - 1);
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(clBlack);
    const int lineHeight = canvas->TextHeight(QStringLiteral("W"));
    // A negative height would make an inverted rectangle, so it counts as 0.
    const QRect inside(left, top, bcPlaceholderWidth, std::max(0, height));
    QStringList lines;
    if (!caption.isEmpty())
        lines << caption;
    // The text is broken at 76, which leaves a margin of 2 on each side. The caption is not
    // broken.
    lines << RGLineBreaker::Break(text, bcPlaceholderWidth - 4, true, false,
                                  [canvas](const QString &s) { return s.isEmpty() ? 0 : canvas->TextWidth(s); });
    int y = top + 2;
    for (const QString &line : lines) {
        // A line that starts inside the box is still drawn when its lower part does not fit; the
        // rectangle passed to TextRect bounds it.
        if (y >= top + height)
            break;
        canvas->TextRect(inside, left + 2, y, line);
        y += lineHeight;
    }
}

// --- copies -----------------------------------------------------------------------

void TRGBarCode::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *barCode = rgOfClass<TRGBarCode>(source);
    if (!barCode) {
        Assign(source);
        return;
    }
    TRGCustomFieldExportControl::AssignPublishedProperties(source);
    SetShowText(barCode->ShowText());
    SetAlignment(barCode->Alignment());
    // Set before the font, since taking over the parent's font afterwards could replace the copied
    // one.
    SetParentFont(barCode->ParentFont());
    Font()->Assign(barCode->Font());
    SetColor(barCode->Color());
    SetColorBar(barCode->ColorBar());
    SetModul(barCode->Modul());
    SetRatio(barCode->Ratio());
    // Comes last because it measures the sample and repaints: by then the module size and ratio
    // copied above are in place.
    SetTyp(barCode->Typ());
}

bool TRGBarCode::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *barCode = rgOfClass<TRGBarCode>(other);
    // RaiseNotSameClass has to leave by an exception, because barCode is dereferenced right after
    // it.
    if (!barCode)
        RaiseNotSameClass();
    // Covers the properties copied above except ParentFont: two controls with equal fonts are
    // equal, wherever those fonts come from.
    return TRGCustomFieldExportControl::IsEqualPublishedProperties(other) && ShowText() == barCode->ShowText()
           && Alignment() == barCode->Alignment() && rgSameFont(*Font(), *barCode->Font())
           && Color() == barCode->Color() && ColorBar() == barCode->ColorBar() && Modul() == barCode->Modul()
           && Ratio() == barCode->Ratio() && Typ() == barCode->Typ();
}
