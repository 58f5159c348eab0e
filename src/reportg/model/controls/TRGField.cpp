/*
 * Shows one value of a report as text: a bound field's value, a fixed text or the control's own
 * name. ValueText picks and formats it, GetExportText puts in the link caption, and BuildLines
 * splits it into m_lines, which LineRoutine draws and FormatExportText exports. AdjustBounds runs
 * the drawing routines in measuring mode to fit the control to its text. RTF goes through a cached
 * rich document, and turned text through RotatedRoutine. A turned text excludes word wrap and any
 * alignment but left, so the order in which these are set matters.
 */
#include "TRGField.h"

#include "reportg/model/base/RGValueKindIdents.h"
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/text/IRGRichTextDocument.h"
#include "reportg/model/text/RGCaseConversion.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/text/RGDisplayFormatDecimals.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/export/RGExportTextFormat.h"
#include "reportg/model/text/RGLineBreaker.h"
#include "reportg/model/text/RGNumberFormat.h"
#include "reportg/model/text/RGRichTextFactory.h"
#include "RGRotatedTextBox.h"
#include "RGIsTrueTypeFont.h"
#include "RGSameFont.h"
#include "reportg/model/text/RGTextTools.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGDetailField.h"
#include "platform/rtf/RtfError.h"
#include "reportg/model/export/TRGExport.h"
#include "TRGFieldDetail.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/fields/TRGRefCustomField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "reportg/model/expr/TTagParser.h"
#include "kordan/utils/kdDateUtils.h"
#include "platform/graphics/TBrush.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Widths taken on a reference device are brought to this resolution, the one the control's bounds
// are compared in.
constexpr int rgfScreenPixelsPerInch = 96;

// The null numbers lie in (4e-301, 6e-301).
bool rgfIsNullNumber(long double value)
{
    // A band instead of an equality still recognises the marker after a conversion between double
    // and long double. Zero lies outside it and prints as a number.
    return value > 4e-301L && value < 6e-301L;
}

int rgfRound(long double value)
{
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(double(value)));
}

} // namespace

void TRGField::PublishProperties(TPropertyPublisher<TRGField> &p)
{
    p.boolean("AdjustDecimal", &TRGField::AdjustDecimal, &TRGField::SetAdjustDecimal).byDefault(false);
    p.enumeration("Alignment", &TRGField::Alignment, &TRGField::SetAlignment,
                  {"taLeftJustify", "taRightJustify", "taCenter"})
        .byDefault(taLeftJustify);
    p.integer("Angle", &TRGField::Angle, &TRGField::SetAngle).byDefault(0);
    // The two offsets describe where a turned text starts in its box, so they mean nothing at
    // angle 0.
    p.integer("XAngle", &TRGField::XAngle, &TRGField::SetXAngle)
        .storedWhen([](const TRGField *f) { return f->Angle() != 0; });
    p.integer("YAngle", &TRGField::YAngle, &TRGField::SetYAngle)
        .storedWhen([](const TRGField *f) { return f->Angle() != 0; });
    p.boolean("AutoSize", &TRGField::AutoSize, &TRGField::SetAutoSize).byDefault(true);
    p.string("CurrencyEuroDisplayFormat", &TRGField::CurrencyEuroDisplayFormat,
             &TRGField::SetCurrencyEuroDisplayFormat);
    p.enumeration("CurrencyGeneration", &TRGField::CurrencyGeneration, &TRGField::SetCurrencyGeneration,
                  rgFieldCurrencyIdents())
        .byDefault(rgfcReportCurrency);
    // SetDataType returns at once while loading, so a type read from the stream has no effect: the
    // type follows from the bound field or the fixed text.
    p.enumeration("DataType", &TRGField::GetDataType, &TRGField::SetDataType,
                  rgDataTypeIdents())
        .byDefault(rgdtNone);
    p.string("DisplayFormat", &TRGField::DisplayFormat, &TRGField::SetDisplayFormat);
    p.integer("DisplayFormatStyleIndex", &TRGField::DisplayFormatStyleIndex, &TRGField::SetDisplayFormatStyleIndex)
        .byDefault(0);
    p.boolean("Edit", &TRGField::Edit, &TRGField::SetEdit).byDefault(false);
    p.boolean("ExportAllLines", &TRGField::ExportAllLines, &TRGField::SetExportAllLines).byDefault(false);
    p.string("FixedText", &TRGField::FixedText, &TRGField::SetFixedText);
    p.boolean("IsJustify", &TRGField::IsJustify, &TRGField::SetIsJustify).byDefault(false);
    p.boolean("KeepSize", &TRGField::KeepSize, &TRGField::SetKeepSize).byDefault(false);
    // Passes through a 64-bit integer because the count is unsigned and may exceed a signed 32-bit
    // value.
    p.integer("MaxLines", [](const TRGField *f) { return qint64(f->MaxLines()); },
              [](TRGField *f, qint64 v) { f->SetMaxLines(std::uint32_t(v)); })
        .byDefault(0);
    p.enumeration("RoundKind", &TRGField::RoundKind, &TRGField::SetRoundKind,
                  {"rgrkRoundOff", "rgrkRoundUp", "rgrkRoundDown"})
        .byDefault(rgrkRoundOff);
    p.boolean("UseGlobalAlign", &TRGField::UseGlobalAlign, &TRGField::SetUseGlobalAlign).byDefault(false);
    p.boolean("WordWrap", &TRGField::WordWrap, &TRGField::SetWordWrap).byDefault(false);
}

TRGField::TRGField(TComponent *owner) : TRGCustomFieldExportControl(owner) {}

TRGField::~TRGField() = default;

// --- the page generator -------------------------------------------------------

TRGField::Measure TRGField::TextMeasure() const
{
    // While printing with a reference measurer, widths come from that device, so that line breaks
    // do not depend on the screen; otherwise the control's own canvas measures. The returned
    // function refers to the control's font or canvas, so it must be used before the control goes,
    // and on the canvas path before another font is put on that canvas.
    const IRGPrintContext *print = PrintContext();
    std::shared_ptr<const TextMeasurer> device = print ? print->ReferenceMeasurer() : nullptr;
    if (device) {
        const int ppi = device->pixelsPerInch();
        const TFont *font = Font();
        return [device, ppi, font](const QString &text) {
            if (ppi <= 0 || text.isEmpty())
                return 0;
            // The product is made in 64 bits before dividing: 1250 units at 600 per inch give 1250
            // * 96 / 600 = 200.
            return int(qint64(device->textWidth(*font, text)) * rgfScreenPixelsPerInch / ppi);
        };
    }
    TRGCustomCanvas *canvas = Canvas();
    canvas->Font()->Assign(Font());
    return [canvas](const QString &text) { return text.isEmpty() ? 0 : canvas->TextWidth(text); };
}

// --- properties -----------------------------------------------------------------

void TRGField::SetAlignment(TAlignment value)
{
    m_alignment = value;
    // A turned text is left-aligned, so another alignment gives up the angle. SetAngle does the
    // reverse: of the two, the one set last wins.
    if (value != taLeftJustify)
        m_angle = 0;
    AdjustBounds(Canvas());
    Invalidate();
}

void TRGField::SetIsJustify(bool value)
{
    m_isJustify = value;
    AdjustBounds(Canvas());
    Invalidate();
}

void TRGField::SetUseGlobalAlign(bool value)
{
    m_useGlobalAlign = value;
    AdjustBounds(Canvas());
    Invalidate();
}

void TRGField::SetMaxLines(std::uint32_t value)
{
    m_maxLines = value;
    AdjustBounds(Canvas());
    Invalidate();
}

void TRGField::SetWordWrap(bool value)
{
    m_wordWrap = value;
    // Rich text is converted in a document made with the wrap setting, so the stored result goes
    // with it.
    InvalidateCaseCache();
    // Wrapping and turning exclude each other; here the wrap wins.
    if (value && m_angle != 0)
        m_angle = 0;
    AdjustBounds(Canvas());
    Invalidate();
}

// Stores the angle in degrees from 0 to 359, or drops it. RTF is not turned. While loading the
// value is taken as it stands, because neither the parent nor the font can be relied on yet.
void TRGField::SetAngle(int value)
{
    if (rgIsRTF(m_fixedText))
        value = 0;
    if (IsLoading()) {
        m_angle = value;
        return;
    }
    // The remainder keeps the sign of the value, hence the correction: -90 becomes 270, and 450
    // becomes 90.
    value %= 360;
    if (value < 0)
        value += 360;
    // Without a parent the font is not tested on a canvas; SetParent does that later and clears
    // the angle if the font does not suit.
    if (!Parent()) {
        m_angle = value;
        return;
    }
    if (value == m_angle)
        return;
    if (value != 0) {
        // Turned text needs a TrueType font. With another font the call is dropped and the former
        // angle stays. Going back to 0 needs no test.
        Canvas()->Font()->Assign(Font());
        if (!rgIsTrueTypeFont(*Canvas()))
            return;
    }
    m_angle = value;
    if (value != 0) {
        m_alignment = taLeftJustify;
        m_wordWrap = false;
    }
    AdjustBounds(Canvas());
    Invalidate();
}

TRGDataType TRGField::GetDataType() const
{
    if (CustomField())
        return CustomField()->DataType();
    return m_fixedText.isEmpty() ? rgdtNone : rgdtAlphanumeric;
}

// Stores no type: it chooses the display format that goes with the current one. rgdtNone clears
// the format. With the report's default formats in use, the choice goes by GetDataType, so a new
// field must be bound before the call. Otherwise the bound field supplies its own format, and
// without a field the format stays as it is.
void TRGField::SetDataType(TRGDataType Type)
{
    if (IsLoading())
        return;
    if (Type == rgdtNone) {
        SetDisplayFormat(QString());
        return;
    }
    const TRGReport *report = ParentReport();
    if (report && report->UseDefaultDisplayFormat()) {
        switch (GetDataType()) {
        case rgdtAlphanumeric: SetDisplayFormat(report->AlphanumDisplayFormat()); break;
        case rgdtNumeric: SetDisplayFormat(report->NumericDisplayFormat()); break;
        case rgdtDateTime: SetDisplayFormat(report->DateTimeDisplayFormat()); break;
        case rgdtCurrency:
            // A currency has two formats, one for each side of the conversion; the euro one is set
            // directly, before the next drawing asks for it.
            SetDisplayFormat(report->CurrencyNationalDisplayFormat());
            m_currencyEuroDisplayFormat = report->CurrencyEuroDisplayFormat();
            break;
        default: break;
        }
    } else if (CustomField()) {
        SetDisplayFormat(CustomField()->GetDisplayFormat());
    }
}

QString TRGField::GetDisplayFormat() const
{
    // A format supplied by the host wins over the one set on the control, which stays stored in
    // m_displayFormat.
    const auto *application = CustomField() ? CustomField()->AsApplicationField() : nullptr;
    if (application && application->DisplayFormatFromHost())
        return application->GetDisplayFormat();
    return m_displayFormat;
}

void TRGField::SetDisplayFormat(const QString &value)
{
    if (value == m_displayFormat)
        return;
    m_displayFormat = value;
    InvalidateCaseCache();
    const TRGReport *report = ParentReport();
    // In name mode the control shows the field's name, which no format changes, so there is
    // nothing to measure or repaint. Text fields and fixed texts are still shown as text and go
    // on.
    if (report && report->DisplayField() == rgdfName) {
        if (CustomField() ? !CustomField()->IsTextField() : m_fixedText.isEmpty())
            return;
    }
    // AdjustBounds answers false when it has measured nothing; the lines must then be rebuilt
    // here, or the old text would be drawn.
    if (!AdjustBounds(Canvas()))
        BuildLines();
    Invalidate();
}

void TRGField::SetFixedText(const QString &value)
{
    if (value == m_fixedText)
        return;
    m_fixedText = value;
    InvalidateCaseCache();
    // Turning works on plain text only. With a field bound the fixed text is not what is shown, so
    // the angle is left alone.
    if (!CustomField() && rgIsRTF(value))
        m_angle = 0;
    if (!AdjustBounds(Canvas()))
        BuildLines();
    Invalidate();
}

// Binds a field and brings format, alignment and edit flag in line with it. Image and list box
// fields are refused before anything changes, so the former field stays bound after the exception.
void TRGField::SetCustomField(TRGCustomField *Field)
{
    if (Field && Field->DataType() == rgdtImage)
        throw ERGFieldError(QStringLiteral("Le champ choisi ne doit pas être du type image"));
    if (Field && Field->DataType() == rgdtListBox)
        throw ERGFieldError(QStringLiteral("Le champ choisi ne doit pas être du type boîte de liste"));
    const TRGDataType former = GetDataType();
    TRGCustomFieldExportControl::SetCustomField(Field);
    // Compared with the type before the binding: replacing one numeric field by another keeps the
    // format and alignment chosen for the control. A change of type to a number or a currency also
    // moves the text to the right, which clears any angle.
    if (GetDataType() != former) {
        SetDataType(Field ? Field->DataType() : rgdtNone);
        if (!IsLoading() && (GetDataType() == rgdtNumeric || GetDataType() == rgdtCurrency))
            SetAlignment(taRightJustify);
    }
    AdjustBounds(Canvas());
    Invalidate();
    // Done after the base call, which clears the flag for these kinds of field. SetEdit accepts
    // True for them.
    if (!IsLoading() && Field && (Field->IsUniqueField() || Field->IsArrayField()))
        SetEdit(true);
}

void TRGField::CustomFieldRemoved()
{
    TRGCustomFieldExportControl::CustomFieldRemoved();
    if (IsLoadingOrDestroying())
        return;
    // The binding is already empty, so the type read here is none, or alphanumeric when a fixed
    // text takes over, and the format follows it.
    SetDataType(GetDataType());
}

void TRGField::FieldDataTypeChanged(TRGDataType type)
{
    SetDataType(type);
}

void TRGField::RefreshFromField()
{
    if (IsLoadingOrDestroying())
        return;
    if (!AdjustBounds(Canvas()))
        BuildLines();
    Invalidate();
}

void TRGField::FontHandling()
{
    // Sets the line height that SetBounds and IsSingleLine rely on. Without a parent it is taken
    // from the font alone: a negative font height is a character height, so -13 gives 13.
    if (Parent()) {
        Canvas()->Font()->Assign(Font());
        m_lineHeight = Canvas()->TextHeight(QStringLiteral("W"));
    } else {
        m_lineHeight = -Font()->Height();
    }
    // A wrapping field of fixed size is kept at least one line high. The base method is called to
    // pass by the line limit and angle handling of SetBounds.
    if (!AutoSize() && m_wordWrap && !(CustomField() && CustomField()->IsTextField()) && Height() < m_lineHeight)
        TRGCustomFieldExportControl::SetBounds(Left(), Top(), Width(), m_lineHeight);
}

void TRGField::FontChanged()
{
    InvalidateCaseCache();
    FontHandling();
    TRGCustomFieldExportControl::FontChanged();
    // The angle was accepted for the former font; the new one may be unable to turn.
    if (!IsLoading() && m_angle != 0) {
        Canvas()->Font()->Assign(Font());
        if (!rgIsTrueTypeFont(*Canvas()))
            m_angle = 0;
    }
}

void TRGField::ParentFontChanged()
{
    TRGCustomFieldExportControl::ParentFontChanged();
}

void TRGField::SetParent(TWinControl *parent)
{
    TRGCustomFieldExportControl::SetParent(parent);
    if (ComponentState() & csDestroying)
        return;
    FontHandling();
    // An angle set without a parent has not been tested against the font yet.
    if (!IsLoading() && m_angle != 0 && Parent()) {
        Canvas()->Font()->Assign(Font());
        if (!rgIsTrueTypeFont(*Canvas()))
            m_angle = 0;
    }
}

void TRGField::SetName(const QString &newName)
{
    TRGCustomFieldExportControl::SetName(newName);
    // The name is the text shown when there is neither a field nor a fixed text, so a new name
    // changes the size and the drawing.
    if (m_fixedText.isEmpty() && !CustomField() && !IsLoadingOrDestroying()) {
        AdjustBounds(Canvas());
        Invalidate();
    }
}

void TRGField::SetBounds(int left, int top, int width, int height)
{
    // A turned text of fixed size keeps its start point in step with the box. At 90 degrees a
    // height going from 50 to 60 adds 10 to m_yAngle; between 91 and 180 both offsets move,
    // between 181 and 269 the horizontal one. With AutoSize the offsets are worked out anew by
    // RotatedRoutine. A negative width keeps the current one and so counts as no change.
    if (m_angle != 0 && !AutoSize()) {
        const int dw = (width < 0 ? Width() : width) - Width();
        const int dh = height - Height();
        if (m_angle > 0 && m_angle <= 90) {
            m_yAngle += dh;
        } else if (m_angle > 90 && m_angle <= 180) {
            m_xAngle += dw;
            m_yAngle += dh;
        } else if (m_angle > 180 && m_angle < 270) {
            m_xAngle += dw;
        }
    } else if (m_angle == 0 && m_maxLines > 0 && !rgIsRTF(m_fixedText)) {
        // Caps the height at MaxLines lines: 3 lines of 16 bring a height of 100 down to 48. The
        // product is made in 64 bits because the unsigned line count could overflow an int. RTF
        // has lines of varying height and applies the limit in RichTextRoutine.
        const qint64 limit = qint64(m_maxLines) * m_lineHeight;
        if (limit >= 0 && limit < height)
            height = int(limit);
    }
    TRGCustomFieldExportControl::SetBounds(left, top, width, height);
}

void TRGField::Loaded()
{
    TRGCustomFieldExportControl::Loaded();
    // During loading the setters could not measure, as AdjustBounds declines then, so the lines
    // are built once all properties are in.
    BuildLines();
    InvalidateCaseCache();
}

// --- the value text ----------------------------------------------------------

QString TRGField::ValueText()
{
    // The text before its link is replaced. Without a field it is the fixed text, or the control's
    // name when that is empty. With one it is a sample in the designer, the field's name in
    // field-name mode, and otherwise the value formatted by its type; a type not listed gives an
    // empty text.
    TRGCustomField *field = CustomField();
    if (!field)
        return m_fixedText.isEmpty() ? Name() : FormatAlphanumeric(m_fixedText);
    if (IsDesignTime()) {
        QString result;
        // The designer has no values. A text field shows its text, an alphanumeric one as many W
        // as its size, up to 100000, and the others their display format as a sample. In name
        // mode, or when the sample is empty, the field's name is shown.
        if (field && field->IsTextField()) {
            result = FormatAlphanumeric(field->GetText());
        } else if (!(ParentReport() && ParentReport()->DisplayField() == rgdfName)) {
            if (field->DataType() == rgdtAlphanumeric)
                result = QString(qsizetype(std::min<std::uint32_t>(field->Size(), 100000)), QLatin1Char('W'));
            else
                result = GetDisplayFormat();
        }
        return result.isEmpty() ? FieldNameText() : result;
    }
    if (const IRGPrintContext *print = PrintContext(); print && print->FieldNameMode())
        return FieldNameText();
    switch (field->DataType()) {
    case rgdtAlphanumeric: return FormatAlphanumeric(field->GetText());
    case rgdtNumeric: return NumericText(field->GetAsNumeric());
    case rgdtDateTime: return DateTimeText(field->GetAsDateTime());
    case rgdtCurrency: return CurrencyText();
    default: return QString();
    }
}

QString TRGField::NumericText(long double value) const
{
    if (rgfIsNullNumber(value))
        return QString();
    QString format = GetDisplayFormat();
    const TRGCustomField *field = CustomField();
    // A calculated field or a total with the plain "$" format takes the currency format in force
    // in the print, if there is one.
    if (format == QLatin1String("$") && (dynamic_cast<const TRGCalculField *>(field)
                                         || dynamic_cast<const TRGTotalField *>(field))) {
        if (const IRGPrintContext *print = PrintContext()) {
            const QString inForce = print->GetCurrencyFormat();
            if (!inForce.isEmpty())
                format = inForce;
        }
    }
    const TRGReportCurrency currency = ParentReport() ? ParentReport()->GetCurrency() : rgrcNational;
    return FormattedNumber(format, currency, value);
}

QString TRGField::FormattedNumber(const QString &format, TRGReportCurrency currency, long double value) const
{
    // A field's value is asked for to lay it out, to size it and to draw
    // it: it is formatted once. Amounts in words are not kept.
    const TFormatSettings &fs = FormatSettings();
    // Remembers the last number only. The key holds each input of rgFormatFloat used here and the
    // global separators and currency settings; an input added to the formatting must be added to
    // the key too, or an outdated text would be returned.
    NumberTextMemo &memo = m_numberText;
    const bool kept = format != QLatin1String("$$");
    // Zero and minus zero compare equal, so the sign bit is compared as well, as the two may print
    // differently.
    if (kept && memo.valid && memo.value == value && std::signbit(memo.value) == std::signbit(value)
        && memo.roundKind == m_roundKind && memo.currency == currency && memo.format == format
        && memo.decimalSeparator == fs.DecimalSeparator && memo.thousandSeparator == fs.ThousandSeparator
        && memo.currencyFormat == fs.CurrencyFormat && memo.negCurrFormat == fs.NegCurrFormat
        && memo.currencyDecimals == fs.CurrencyDecimals && memo.currencyString == fs.CurrencyString)
        return memo.text;
    QString text = rgFormatFloat(format, m_roundKind, currency, value);
    if (kept) {
        memo.valid = true;
        memo.value = value;
        memo.roundKind = m_roundKind;
        memo.currency = currency;
        memo.format = format;
        memo.decimalSeparator = fs.DecimalSeparator;
        memo.thousandSeparator = fs.ThousandSeparator;
        memo.currencyFormat = fs.CurrencyFormat;
        memo.negCurrFormat = fs.NegCurrFormat;
        memo.currencyDecimals = fs.CurrencyDecimals;
        memo.currencyString = fs.CurrencyString;
        memo.text = text;
    }
    return text;
}

QString TRGField::DateTimeText(double value) const
{
    // Kept as it always was: every date up to 6e-301 (the base date
    // included) prints nothing.
    if (value <= 6e-301)
        return QString();
    return FormatDateTime(kdNormalizeDateFormat(GetDisplayFormat()), value);
}

QString TRGField::CurrencyText() const
{
    const TRGCustomField *field = CustomField();
    // Tested before the conversion, because rounding to two decimals would turn the null marker
    // into 0 and print it. A field must be bound here; ValueText sees to that.
    if (rgfIsNullNumber(field->GetAsCurrency()))
        return QString();
    QString format;
    const long double amount = GetCurrencyValue(format);
    // GetCurrencyValue has chosen the format for the target currency. "$$" is left out because it
    // writes the amount in words and has no decimal places to adjust.
    if (m_adjustDecimal && format != QLatin1String("$$"))
        format = AdjustDisplayFormatDecimals(format);
    return FormattedNumber(format, IsEuroCurrency(m_currencyGeneration) ? rgrcEuro : rgrcNational, amount);
}

QString TRGField::FormatAlphanumeric(const QString &text)
{
    QString result = text;
    // Placeholders are filled in while running with a field bound. In the designer, and in a fixed
    // text, they stay visible as typed.
    if (CustomField() && !IsDesignTime())
        result = ReplacePlaceholders(result);
    if (result.isEmpty() || GetDisplayFormat().isEmpty())
        return result;
    return ConvertCase(result);
}

QString TRGField::ReplacePlaceholders(const QString &text)
{
    if (!text.contains(QLatin1String("<|")))
        return text;
    // Tells BuildLines that a replacement took place, so that it asks for the export text again
    // instead of reusing the value.
    m_placeholdersReplaced = true;
    QString result = text;
    TTagParser parser(QStringLiteral("<|"), QStringLiteral("|>"));
    parser.OnTag = [this](TTagParser *, const QString &name, QString &replacement, bool &done) {
        replacement = PlaceholderText(name);
        done = true;
    };
    parser.Execute(result);
    return result;
}

// The text put in place of one placeholder. The name is looked up among the fields the bound field
// refers to; one not found there prints between question marks, so that "Total" gives "?Total?".
// The field found is shown through a helper control, except a list box, which gives its wording.
QString TRGField::PlaceholderText(const QString &name)
{
    TRGCustomField *field = nullptr;
    if (TRGRefCustomFields *referenced = CustomField()->GetReferencedFields()) {
        const int index = referenced->IndexOfName(name);
        if (index >= 0)
            field = referenced->GetItem(index)->Field();
    }
    if (!field)
        return QLatin1Char('?') + name + QLatin1Char('?');
    QString text;
    if (field && field->IsDetailField()) {
        // A passing control is enough here; the report is set before the field so that the field
        // is bound with its report known.
        TRGFieldDetail detail(nullptr);
        detail.SetParentReport(ParentReport());
        detail.SetDetail(false);
        detail.SetCustomField(field);
        detail.GetExportText(text);
        return text;
    }
    if (field->DataType() == rgdtListBox)
        return field->Value().Wording.value_or(QString());
    // The value must be brought up to date first, as the placeholder may be reached before the
    // field's own turn in the print.
    if (field->IsCalculated())
        field->Calculate(PrintContext());
    if (!m_workField)
        m_workField = std::make_unique<TRGField>(nullptr);
    m_workField->SetParentReport(ParentReport());
    // Unbinding first resets the type to none and clears the format. Without it, two numeric
    // fields in a row would count as no change of type, and the second would print with the format
    // of the first. The report is set before both calls because the default formats come from it.
    m_workField->SetCustomField(nullptr);
    m_workField->SetCustomField(field);
    m_workField->GetExportText(text);
    return text;
}

QString TRGField::ConvertCase(const QString &text)
{
    const TRGCaseKind kind = RGCaseConversion::KindOfFormat(GetDisplayFormat());
    if (kind == rgckNone)
        return text;
    // RTF cannot be converted as plain text, since its control words would change case too; the
    // document converts the words alone. The header is looked for in upper case to accept either
    // spelling.
    if (!text.toUpper().contains(QLatin1String("{\\RTF1\\")))
        return RGCaseConversion::Convert(text, kind);
    // The last conversion is kept, keyed by the source text alone. Whatever else changes the
    // result, such as format, font or wrap, has to call InvalidateCaseCache.
    if (m_caseCacheValid && m_caseCacheSource == text)
        return m_caseCacheResult;
    std::unique_ptr<IRGRichTextDocument> document = MakeRichDocument(false);
    loadRichDocument(*document, text);
    m_caseCacheResult = document->ConvertedCase(kind);
    m_caseCacheSource = text;
    m_caseCacheValid = true;
    return m_caseCacheResult;
}

void TRGField::GetExportText(QString &Text)
{
    Text = ValueText();
    ShowLinkCaption(Text);
}

void TRGField::ShowLinkCaption(QString &Text) const
{
    // Replaces the first occurrence of the link's tag by its caption. Both come from the last
    // BuildLines, so the link parts are known once the lines have been built.
    if (!m_linkCaption.isEmpty() && !m_linkTag.isEmpty()) {
        const qsizetype at = Text.indexOf(m_linkTag);
        if (at >= 0)
            Text.replace(at, m_linkTag.size(), m_linkCaption);
    }
}

void TRGField::GetBookmarkText(QString &Text)
{
    if (!Bookmark())
        return;
    GetExportText(Text);
    // A bookmark holds plain text, so RTF is loaded into a document of its own and stripped.
    if (rgIsRTF(Text)) {
        std::unique_ptr<IRGRichTextDocument> document = MakeRichDocument(false);
        loadRichDocument(*document, Text);
        Text = document->PlainText();
    }
}

bool TRGField::IsRichText()
{
    QString text;
    GetExportText(text);
    return rgIsRTF(text);
}

bool TRGField::IsSingleLine() const
{
    return !m_wordWrap && !AutoSize() && Height() <= m_lineHeight;
}

// --- currency -----------------------------------------------------------------

bool TRGField::IsEuroCurrency(TRGFieldCurrency Generation) const
{
    // Without a report the current currency counts as national, so the report currency gives false
    // and its opposite true.
    const TRGReportCurrency current = ParentReport() ? ParentReport()->GetCurrency() : rgrcNational;
    switch (Generation) {
    case rgfcReportCurrency: return current == rgrcEuro;
    case rgfcAntiReportCurrency: return current == rgrcNational;
    case rgfcNational: return false;
    case rgfcEuro: return true;
    }
    return false;
}

// Answers the field's amount in the currency of this control and the format to print it with. The
// format comes from the host if it supplies one, then from "$$", then from the control's own
// format for the target currency, then from the report's, and last is "$". Without a field the
// amount is 0.
long double TRGField::GetCurrencyValue(QString &DisplayFormat) const
{
    const TRGCustomField *field = CustomField();
    const bool targetEuro = IsEuroCurrency(m_currencyGeneration);
    const bool sourceEuro = field && IsEuroCurrency(field->GetCurrencyGeneration());
    const TRGReport *report = ParentReport();
    const auto *application = field ? field->AsApplicationField() : nullptr;
    if (application && application->DisplayFormatFromHost()) {
        DisplayFormat = application->GetDisplayFormat();
    } else if (m_displayFormat == QLatin1String("$$")) {
        DisplayFormat = m_displayFormat;
    } else {
        DisplayFormat = QStringLiteral("$");
        if (targetEuro) {
            if (!m_currencyEuroDisplayFormat.isEmpty())
                DisplayFormat = m_currencyEuroDisplayFormat;
            else if (report && !report->CurrencyEuroDisplayFormat().isEmpty())
                DisplayFormat = report->CurrencyEuroDisplayFormat();
        } else {
            if (!m_displayFormat.isEmpty())
                DisplayFormat = m_displayFormat;
            else if (report && !report->CurrencyNationalDisplayFormat().isEmpty())
                DisplayFormat = report->CurrencyNationalDisplayFormat();
        }
    }
    const long double amount = field ? field->GetAsCurrency() : 0.0L;
    const long double rate = report ? report->CurrencyRate() : 1.0L;
    // Without a rate there is nothing to convert with.
    if (sourceEuro == targetEuro || rate == 0)
        return amount;
    // The rate counts national units for one euro. At 6.55957 an amount of 100 becomes 100 /
    // 6.55957 = 15.24 euro, and 10 euro become 65.60 when rounded off. Equal currencies skip this,
    // so their amounts are not rounded.
    return rgRound(m_roundKind, 2, targetEuro ? amount / rate : amount * rate);
}

long double TRGField::TextToCurrencyValue(const QString &S) const
{
    const long double value = StrToFloat(S);
    const TRGCustomField *field = CustomField();
    const bool controlEuro = IsEuroCurrency(m_currencyGeneration);
    const bool fieldEuro = field && IsEuroCurrency(field->GetCurrencyGeneration());
    const long double rate = ParentReport() ? ParentReport()->CurrencyRate() : 1.0L;
    if (controlEuro == fieldEuro || rate == 0)
        return value;
    return rgRound(m_roundKind, 2, controlEuro ? value * rate : value / rate);
}

QString TRGField::AdjustDisplayFormatDecimals(const QString &Format) const
{
    return RGDisplayFormatDecimals::Adjust(Format, CustomField() ? CustomField()->DecimalNumber() : 0);
}

// --- export -------------------------------------------------------------------

void TRGField::FormatExportText(const TRGExport *Export, QString &Text)
{
    // The built lines replace the text passed in, which remains when there are none. Without
    // ExportAllLines the first line alone goes out.
    if (!m_lines.isEmpty())
        Text = ExportAllLines() ? m_lines.join(QStringLiteral("\r\n")) : m_lines.first();
    if (!Export)
        return;
    const TRGCustomField *field = CustomField();
    switch (GetDataType()) {
    case rgdtAlphanumeric:
        // Filled up to the field's size, placed by the alignment: with a size of 20, a text of 5
        // characters gets 15 more. A text already that long is not cut.
        if (field && field->Size() > std::uint32_t(Text.size()))
            Text = RGExportTextFormat::FillAlphanumeric(Text, int(std::min<std::uint32_t>(field->Size(), INT_MAX)),
                                                        Export->AlphanumericFillChar(), m_alignment);
        break;
    case rgdtNumeric:
    case rgdtCurrency:
        // A text export reworks the printed number with its fill and decimal characters. XML
        // starts from the value itself, as a printed number may hold separators or a currency
        // sign.
        if (Export->FileType() == rgeftText) {
            Text = RGExportTextFormat::NumericForText(Text, GetDisplayFormat(), Export->NumericFillChar(),
                                                      Export->DecimalChar(), m_alignment, FormatSettings());
        } else if (Export->FileType() == rgeftXML && field) {
            // A null is no number: it gives the empty text it prints as,
            // never the marker it is stored as.
            const bool currency = GetDataType() == rgdtCurrency;
            if (rgfIsNullNumber(currency ? field->GetAsCurrency() : field->GetAsNumeric())) {
                Text.clear();
                break;
            }
            QString format;
            // A currency is converted as it is for printing; the format handed back is not needed
            // for XML.
            const long double value = currency ? GetCurrencyValue(format) : field->GetAsNumeric();
            Text = RGExportTextFormat::NumberForXML(value, Export->XMLDecimalChar(), FormatSettings());
        }
        break;
    default:
        break;
    }
}

// --- lines, size and drawing -----------------------------------------------------------

std::unique_ptr<IRGRichTextDocument> TRGField::MakeRichDocument(bool wordProcessing) const
{
    // Uses the measurer of the print when there is one, as TextMeasure does, so that rich and
    // plain texts break on the same device.
    const IRGPrintContext *print = PrintContext();
    std::shared_ptr<const TextMeasurer> measurer = print ? print->ReferenceMeasurer() : nullptr;
    if (!measurer)
        measurer = rgDesignTextMeasurer();
    auto document = RGRichTextFactories::Create(wordProcessing ? rgrtkWordProcessing : rgrtkRichEdit, measurer);
    document->SetDefaultFont(*Font());
    document->SetWordWrap(m_wordWrap);
    return document;
}

void TRGField::loadRichDocument(IRGRichTextDocument &document, const QString &text) const
{
    try {
        document.Load(text);
    } catch (const ERtfError &e) {
        // The RTF layer cannot tell which field of which report it was reading.
        throw ERtfError(QStringLiteral("Texte enrichi illisible dans le champ %1 : %2").arg(Name(), e.Message()));
    }
}

// Keeps the last document loaded, since sizing, line building and drawing ask for the same text in
// turn. It is reused when the text, kind, measurer, wrap and font are all unchanged. The reference
// holds until a call with other input replaces the document.
IRGRichTextDocument &TRGField::RichDocumentFor(const QString &text, bool wordProcessing)
{
    const IRGPrintContext *print = PrintContext();
    std::shared_ptr<const TextMeasurer> measurer = print ? print->ReferenceMeasurer() : nullptr;
    if (!measurer)
        measurer = rgDesignTextMeasurer();
    const bool same = m_richDocument && m_richDocumentSource == text && m_richDocumentWordProcessing == wordProcessing
                      && m_richDocumentMeasurer == measurer.get() && m_richDocumentWordWrap == m_wordWrap
                      && m_richDocumentFont && rgSameFont(*m_richDocumentFont, *Font());
    if (same)
        return *m_richDocument;
    // Dropped before loading: if the load raises, the next call finds no document and loads again,
    // instead of matching a half-updated key.
    m_richDocument.reset();
    std::unique_ptr<IRGRichTextDocument> document = MakeRichDocument(wordProcessing);
    loadRichDocument(*document, text);
    m_richDocument = std::move(document);
    m_richDocumentSource = text;
    m_richDocumentWordProcessing = wordProcessing;
    m_richDocumentMeasurer = measurer.get();
    m_richDocumentWordWrap = m_wordWrap;
    // A copy of the font is kept because the control's font can change in place; comparing with
    // the same object would not show the change.
    if (!m_richDocumentFont)
        m_richDocumentFont = std::make_unique<TFont>();
    m_richDocumentFont->Assign(Font());
    return *m_richDocument;
}

bool TRGField::IsWordProcessingField() const
{
    const auto *application = CustomField() ? CustomField()->AsApplicationField() : nullptr;
    return application && application->RichTextKind() == 1;
}

// Rebuilds m_lines and answers the width of the widest line. Without a parent, or for RTF when the
// run mode is not 2, it answers 0 and leaves the former lines in place.
int TRGField::BuildLines()
{
    m_placeholdersReplaced = false;
    const QString value = ValueText();
    // Comes before the parent test, so that the link parts are current even when no lines are
    // built; ShowLinkCaption below relies on them.
    rgSplitTag(value, m_linkName, m_linkCaption, m_linkTag);
    if (!Parent())
        return 0;
    // The export text is the value with its link shown by its caption;
    // a value whose placeholders were replaced is asked for again, as
    // placeholders may calculate the fields they name.
    QString text;
    if (m_placeholdersReplaced) {
        GetExportText(text);
    } else {
        text = value;
        ShowLinkCaption(text);
    }
    const bool rich = rgIsRTF(text);
    if (rich) {
        const IRGPrintContext *print = PrintContext();
        if (!print || print->RunMode() != 2)
            return 0;
    }
    m_lines.clear();
    const Measure measure = TextMeasure();
    // Lines are broken from the plain text of the document; the formatted drawing is done in
    // RichTextRoutine.
    if (rich)
        text = RichDocumentFor(text, IsWordProcessingField()).PlainText();
    // A text of one paragraph that fits its width is its own line: the
    // breaker would only measure its beginnings, none wider than the whole.
    if (!AutoSize() && !text.contains(QLatin1Char('\r')) && measure(text) <= Width())
        m_lines = QStringList{text};
    else
        m_lines = RGLineBreaker::Break(text, Width(), m_wordWrap, AutoSize(), measure);
    return RGLineBreaker::Widest(m_lines, measure);
}

// Fits the control to its text and answers whether it did. Nothing is done while loading, without
// a parent or a name, or when the size is fixed and nothing wraps. Callers that need fresh lines
// after a false answer call BuildLines themselves.
bool TRGField::AdjustBounds(TRGCustomCanvas *canvas)
{
    if (IsLoading() || !Parent() || Name().isEmpty())
        return false;
    if (!AutoSize() && !m_wordWrap)
        return false;
    if (m_wordWrap && !AutoSize() && (CustomField() || m_fixedText.isEmpty())) {
        // A wrapping field of fixed width grows in height with its text, so the text must be the
        // real one. In the designer a bound field shows a sample, which must not resize it; a text
        // field without placeholders already shows what will be printed and may.
        bool settled = !IsDesignTime();
        if (!settled && CustomField() && CustomField()->IsTextField()) {
            QString text;
            GetExportText(text);
            settled = !text.contains(QLatin1String("<|")) && !text.contains(QLatin1String("|>"));
        }
        if (!settled)
            return false;
    }
    if (!canvas)
        canvas = Canvas();
    QRect rect(0, 0, Width(), Height());
    if (m_angle != 0) {
        RotatedRoutine(canvas, rect, 1.0L, true);
        SetBounds(Left(), Top(), rect.width(), rect.height());
        return true;
    }
    LineRoutine(canvas, rect, 1.0L, true);
    // Right alignment keeps the right edge in place: with left 100 and width 80, a text 60 wide
    // moves left to 120. A centred wrapping text moves by half the difference, to 110.
    int left = Left();
    if (m_alignment == taRightJustify)
        left = Left() + Width() - rect.width();
    else if (m_alignment == taCenter && m_wordWrap && rect.width() < Width())
        left = Left() + (Width() - rect.width()) / 2;
    SetBounds(left, Top(), rect.width(), rect.height());
    return true;
}

void TRGField::Draw(TRGCustomCanvas *canvas, const TControl *, int left, int top, int width, int height,
                    long double zoom)
{
    if (!canvas)
        return;
    // In the designer the text can change between two drawings, so the size is checked again; the
    // drawing still uses the rectangle passed in.
    if (IsDesignTime())
        AdjustBounds(canvas);
    QRect rect(left, top, width, height);
    if (m_angle != 0)
        RotatedRoutine(canvas, rect, zoom, false);
    else
        LineRoutine(canvas, rect, zoom, false);
}

// Measures a plain text into rect, or draws its lines, according to measure; RTF is passed on to
// RichTextRoutine. Drawing uses the m_lines left by the last BuildLines and does not break the
// text again.
void TRGField::LineRoutine(TRGCustomCanvas *canvas, QRect &rect, long double zoom, bool measure)
{
    QString text;
    GetExportText(text);
    if (rgIsRTF(text)) {
        RichTextRoutine(canvas, rect, zoom, measure, IsWordProcessingField());
        return;
    }
    // The line height is taken on the control's own canvas, unzoomed, so that it agrees with the
    // bounds; the drawing canvas may have another resolution.
    Canvas()->Font()->Assign(Font());
    const int lineHeight = Canvas()->TextHeight(QStringLiteral("W"));
    if (measure) {
        if (!canvas->Font()->isSameAs(*Font()))
            canvas->Font()->Assign(Font());
        const int widest = BuildLines();
        // Without AutoSize the width stays the control's and the height alone follows the number
        // of lines.
        if (AutoSize())
            rect.setWidth(widest);
        rect.setHeight(int(std::min<qint64>(qint64(m_lines.size()) * lineHeight, INT_MAX)));
        return;
    }
    if (!canvas->Font()->isSameAs(*Font()))
        canvas->Font()->Assign(Font());
    canvas->Brush()->SetStyle(bsClear);
    const auto *application = CustomField() ? CustomField()->AsApplicationField() : nullptr;
    // The field's permission to hold rich text makes plain values go left as well, unless the
    // control imposes its own alignment.
    const TAlignment alignment =
        application && application->AllowRichText() && !m_useGlobalAlign ? taLeftJustify : m_alignment;
    const int count = int(m_lines.size());
    int first = 0;
    int bound = count;
    if (lineHeight > 0 && zoom > 0) {
        // Skips the lines printed by earlier passes: with 48 already printed and lines of 16,
        // drawing resumes at index 3, placed at the top of the rectangle.
        first = rgfRound((long double)(PrintedHeight()) / lineHeight);
        bound = std::min(count, rgfRound(rect.height() / (zoom * lineHeight)));
    }
    const int step = rgfRound(zoom * lineHeight);
    for (int line = std::max(first, 0); line < bound; ++line) {
        const QString &lineText = m_lines.at(line);
        int x = rect.left();
        if (alignment == taRightJustify)
            x = rect.left() + rect.width() - canvas->TextWidth(lineText);
        else if (alignment == taCenter)
            x = rect.left() + (rect.width() - canvas->TextWidth(lineText)) / 2;
        canvas->TextRect(rect, x, rect.top() + step * (line - first), lineText);
    }
    // The last line has been reached, so a field spread over several passes is finished. Otherwise
    // the state stays rgsContinues.
    if (GenerationState() == rgsContinues && bound == count)
        SetGenerationState(rgsGenerated);
}

void TRGField::RotatedRoutine(TRGCustomCanvas *canvas, QRect &rect, long double zoom, bool measure)
{
    QString text;
    GetExportText(text);
    // A turned text is a single line. The pair is replaced before its single characters, or each
    // line break would leave two blanks.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (measure) {
        if (!canvas->Font()->isSameAs(*Font()))
            canvas->Font()->Assign(Font());
        // Besides the size of the box, measuring sets the start point of the text. Drawing and
        // SetBounds both start from these offsets.
        const RGRotatedTextBox box =
            RGRotatedTextBox::Compute(canvas->TextWidth(text), canvas->TextHeight(text),
                                      canvas->TextWidth(text + QStringLiteral("   ")), m_angle, rect.left(), rect.top());
        rect.setWidth(box.width);
        rect.setHeight(box.height);
        m_xAngle = box.xAngle;
        m_yAngle = box.yAngle;
        return;
    }
    if (!canvas->Font()->isSameAs(*Font()))
        canvas->Font()->Assign(Font());
    canvas->Brush()->SetStyle(bsClear);
    canvas->RotatedTextRect(rect, rect.left() + m_xAngle, rect.top() + rgfRound(zoom * m_yAngle), text, m_angle * 10);
}

// Measures or draws RTF. A word-processing document is drawn in one go from its start and is not
// measured, so rect comes back unchanged. Others can be spread over several passes, with
// m_richTextPosition holding the place where the next one starts.
void TRGField::RichTextRoutine(TRGCustomCanvas *canvas, QRect &rect, long double zoom, bool measure,
                               bool wordProcessing)
{
    QString text;
    GetExportText(text);
    IRGRichTextDocument *document = &RichDocumentFor(text, wordProcessing);
    if (m_useGlobalAlign)
        document->SetAlignment(m_alignment, m_isJustify);
    if (wordProcessing) {
        if (!measure) {
            if (!document->PlainText().isEmpty())
                document->DrawFrom(*canvas, rect, 0, zoom);
            SetGenerationState(rgsGenerated);
            m_richTextPosition = 0;
        }
        return;
    }
    BuildLines();
    // The text may have become shorter since the position was stored, so it is brought back into
    // range.
    const int position = std::clamp(m_richTextPosition, 0, document->Length());
    if (measure) {
        const int width = AutoSize() ? document->IdealWidth() : Width();
        int height = document->HeightAt(width, position);
        // The height of what lies beyond the last allowed line is taken off: if 300 remain to be
        // shown and 220 of them follow line MaxLines, 80 are left.
        if (m_maxLines > 0 && qint64(m_maxLines) < document->LineCount(width, position)) {
            const int end = document->PositionAfterLines(width, position, int(std::min<std::uint32_t>(m_maxLines, INT_MAX)));
            height -= document->HeightAt(width, end);
        }
        rect.setWidth(width);
        // The height measured covers the part from the current position on; what was printed
        // before is added to give the height of the whole field.
        rect.setHeight(height + PrintedHeight());
        return;
    }
    int reached = document->DrawFrom(*canvas, rect, position, zoom);
    // An answer of 0 or less is taken as the end of the text, which also ends the field instead of
    // starting it over in each pass.
    if (reached <= 0)
        reached = document->Length();
    if (reached >= document->Length()) {
        SetGenerationState(rgsGenerated);
        // Back to the start, so that the next value shown by this control is drawn from its
        // beginning.
        m_richTextPosition = 0;
    } else {
        m_richTextPosition = reached;
    }
}

// --- copying ------------------------------------------------------------------

void TRGField::AssignPublishedProperties(const TRGGraphicControl *source)
{
    // A control of another class is handed to Assign, which ends the copy here.
    const auto *field = rgOfClass<TRGField>(source);
    if (!field) {
        Assign(source);
        return;
    }
    TRGCustomFieldExportControl::AssignPublishedProperties(source);
    SetParentFont(field->ParentFont());
    Font()->Assign(field->Font());
    SetAutoSize(field->AutoSize());
    SetAlignment(field->Alignment());
    SetIsJustify(field->IsJustify());
    SetUseGlobalAlign(field->UseGlobalAlign());
    SetWordWrap(field->WordWrap());
    SetRoundKind(field->RoundKind());
    SetMaxLines(field->MaxLines());
    SetFixedText(field->FixedText());
    SetDisplayFormat(field->DisplayFormat());
    // Comes after the alignment, the wrap and the fixed text: a wrap or an alignment other than
    // left would clear the angle again, and RTF in the fixed text forces it to 0.
    SetAngle(field->Angle());
    SetCurrencyGeneration(field->CurrencyGeneration());
    SetAdjustDecimal(field->AdjustDecimal());
    SetExportAllLines(field->ExportAllLines());
    SetKeepSize(field->KeepSize());
    SetDisplayFormatStyleIndex(field->DisplayFormatStyleIndex());
}

bool TRGField::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *field = rgOfClass<TRGField>(other);
    // A control of another class is a mistake of the caller and raises, where TRGCustomShape
    // answers false.
    if (!field)
        RaiseNotSameClass();
    // Fonts are compared by content, as each control has a font object of its own.
    return TRGCustomFieldExportControl::IsEqualPublishedProperties(other) && ParentFont() == field->ParentFont()
           && rgSameFont(*Font(), *field->Font()) && AutoSize() == field->AutoSize()
           && Alignment() == field->Alignment() && IsJustify() == field->IsJustify()
           && UseGlobalAlign() == field->UseGlobalAlign() && WordWrap() == field->WordWrap()
           && RoundKind() == field->RoundKind() && MaxLines() == field->MaxLines()
           && FixedText() == field->FixedText() && DisplayFormat() == field->DisplayFormat()
           && Angle() == field->Angle() && CurrencyGeneration() == field->CurrencyGeneration()
           && AdjustDecimal() == field->AdjustDecimal() && ExportAllLines() == field->ExportAllLines()
           && KeepSize() == field->KeepSize() && DisplayFormatStyleIndex() == field->DisplayFormatStyleIndex();
}
