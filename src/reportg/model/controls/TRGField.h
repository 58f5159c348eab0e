#pragma once
// The printable text field: the value of its field (or its own fixed text)
// formatted by type, display format and currency, broken into lines at its
// width, measured, drawn level, turned or as rich text, and exported.
//
// Lengths are screen pixels (96 per inch). Outside a preview generation the
// control measures on its own canvas; in one, on the page generator's
// reference device, converted to screen pixels.
#include "TRGCustomFieldExportControl.h"
#include "platform/controls/TAlignment.h"
#include "reportg/model/base/RGValueKinds.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class IRGPrintContext;
class TextMeasurer;
class IRGRichTextDocument;

class TRGField : public TRGCustomFieldExportControl
{
    DECLARE_CLASS(TRGField, TRGCustomFieldExportControl)
public:
    static void PublishProperties(TPropertyPublisher<TRGField> &p);

    explicit TRGField(TComponent *owner);
    ~TRGField() override;

    // --- properties ---------------------------------------------------------
    bool AdjustDecimal() const { return m_adjustDecimal; }
    void SetAdjustDecimal(bool value) { m_adjustDecimal = value; }
    TAlignment Alignment() const { return m_alignment; }
    // A non-left alignment sets Angle to 0.
    void SetAlignment(TAlignment value);
    bool IsJustify() const { return m_isJustify; }
    void SetIsJustify(bool value);
    bool UseGlobalAlign() const { return m_useGlobalAlign; }
    void SetUseGlobalAlign(bool value);
    // Degrees, 0 to 359. Taken mod 360; an angle other than 0 needs a
    // scalable font (refused silently otherwise) and turns the alignment
    // left and word wrap off. A rich fixed text forces 0.
    int Angle() const { return m_angle; }
    void SetAngle(int value);
    int XAngle() const { return m_xAngle; }
    void SetXAngle(int value) { m_xAngle = value; }
    int YAngle() const { return m_yAngle; }
    void SetYAngle(int value) { m_yAngle = value; }
    const QString &CurrencyEuroDisplayFormat() const { return m_currencyEuroDisplayFormat; }
    void SetCurrencyEuroDisplayFormat(const QString &value) { m_currencyEuroDisplayFormat = value; }
    TRGFieldCurrency CurrencyGeneration() const { return m_currencyGeneration; }
    void SetCurrencyGeneration(TRGFieldCurrency value) { m_currencyGeneration = value; }
    // Without a field: alphanumeric with a fixed text, else none.
    TRGDataType GetDataType() const override;
    // Outside loading: the display format of the new type (the report's
    // default formats when it uses them, else the field's).
    void SetDataType(TRGDataType Type);
    // The host's format for an application field that takes it from the
    // host; the control's own otherwise.
    QString GetDisplayFormat() const;
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &value);
    int DisplayFormatStyleIndex() const { return m_displayFormatStyleIndex; }
    void SetDisplayFormatStyleIndex(int value) { m_displayFormatStyleIndex = value; }
    const QString &FixedText() const { return m_fixedText; }
    void SetFixedText(const QString &value);
    // 0: no limit.
    std::uint32_t MaxLines() const { return m_maxLines; }
    void SetMaxLines(std::uint32_t value);
    TRGRoundKind RoundKind() const { return m_roundKind; }
    void SetRoundKind(TRGRoundKind value) { m_roundKind = value; }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);

    // --- text ---------------------------------------------------------------
    // The value text: what GetExportText starts from.
    QString ValueText();
    // The value text with a link tag ("<<name|caption>>") shown by its caption.
    void GetExportText(QString &Text) override;
    void FormatExportText(const TRGExport *Export, QString &Text) override;
    // The export text made plain, when Bookmark is set.
    void GetBookmarkText(QString &Text) override;
    bool IsSingleLine() const;
    bool IsRichText();
    bool IsEuroCurrency(TRGFieldCurrency Generation) const;
    // The field's amount in the control's currency (rounded to 2 decimals
    // when converted), and the format it is shown with.
    long double GetCurrencyValue(QString &DisplayFormat) const;
    // An amount typed in the control's currency, in the field's.
    long double TextToCurrencyValue(const QString &S) const override;
    // The field areas check what is typed in a report field only.
    bool IsField() const override { return true; }
    QString FieldDisplayFormat() const override { return GetDisplayFormat(); }
    // The display format fitted to the field's DecimalNumber.
    QString AdjustDisplayFormatDecimals(const QString &Format) const;

    // --- layout -------------------------------------------------------------
    // Breaks the export text into Lines; the widest line, 0 when nothing
    // was built.
    int BuildLines();
    const QStringList &Lines() const { return m_lines; }
    // Font height of one line.
    int LineHeight() const { return m_lineHeight; }
    // The three parts of the link tag the last BuildLines found.
    const QString &LinkName() const { return m_linkName; }
    const QString &LinkCaption() const { return m_linkCaption; }
    // Character of the rich text the next page goes on from.
    int RichTextPosition() const { return m_richTextPosition; }
    void SetRichTextPosition(int value) { m_richTextPosition = value; }

    bool AdjustBounds(TRGCustomCanvas *canvas) override;
    void Draw(TRGCustomCanvas *canvas, const TControl *reserved, int left, int top, int width, int height,
              long double zoom) override;

    void SetParent(TWinControl *parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetName(const QString &newName) override;
    void SetCustomField(TRGCustomField *Field) override;
    void Loaded() override;

    void AssignPublishedProperties(const TRGGraphicControl *source) override;
    bool IsEqualPublishedProperties(const TRGGraphicControl *other) const override;

    void RefreshFromField() override;
    void FieldDataTypeChanged(TRGDataType type) override;

protected:
    void FontChanged() override;
    void ParentFontChanged() override;
    void CustomFieldRemoved() override;

private:
    using Measure = std::function<int(const QString &)>;
    Measure TextMeasure() const;
    QString FormatAlphanumeric(const QString &text);
    QString ReplacePlaceholders(const QString &text);
    QString PlaceholderText(const QString &name);
    QString ConvertCase(const QString &text);
    QString NumericText(long double value) const;
    QString DateTimeText(double value) const;
    QString CurrencyText() const;
    // rgFormatFloat with the control's rounding, the last result kept.
    QString FormattedNumber(const QString &format, TRGReportCurrency currency, long double value) const;
    // The export text's link tag shown by its caption.
    void ShowLinkCaption(QString &Text) const;
    void FontHandling();
    void InvalidateCaseCache() { m_caseCacheValid = false; }
    // The three drawing routines; measure: only size rect.
    void LineRoutine(TRGCustomCanvas *canvas, QRect &rect, long double zoom, bool measure);
    void RotatedRoutine(TRGCustomCanvas *canvas, QRect &rect, long double zoom, bool measure);
    void RichTextRoutine(TRGCustomCanvas *canvas, QRect &rect, long double zoom, bool measure, bool wordProcessing);
    // Loads text into document; RTF the RTF layer refuses raises ERtfError
    // naming this field.
    void loadRichDocument(IRGRichTextDocument &document, const QString &text) const;
    std::unique_ptr<IRGRichTextDocument> MakeRichDocument(bool wordProcessing) const;
    // The document of text for drawing, kept while text, kind, measurer,
    // font and wrapping stay the same: a text drawn page by page is then
    // laid out once, not again from its start for each page.
    IRGRichTextDocument &RichDocumentFor(const QString &text, bool wordProcessing);
    bool IsWordProcessingField() const;

    bool m_adjustDecimal = false;
    TAlignment m_alignment = taLeftJustify;
    bool m_isJustify = false;
    bool m_useGlobalAlign = false;
    int m_angle = 0;
    int m_xAngle = 0;
    int m_yAngle = 0;
    QString m_currencyEuroDisplayFormat;
    TRGFieldCurrency m_currencyGeneration = rgfcReportCurrency;
    QString m_displayFormat;
    int m_displayFormatStyleIndex = 0;
    QString m_fixedText;
    std::uint32_t m_maxLines = 0;
    TRGRoundKind m_roundKind = rgrkRoundOff;
    bool m_wordWrap = false;

    int m_lineHeight = 13;
    QStringList m_lines;
    int m_richTextPosition = 0;
    std::unique_ptr<TRGField> m_workField;
    QString m_linkName;
    QString m_linkCaption;
    QString m_linkTag;
    // Set when ValueText replaced placeholders: their fields may be
    // calculated again, so the value is not reused.
    bool m_placeholdersReplaced = false;
    struct NumberTextMemo
    {
        bool valid = false;
        long double value = 0;
        TRGRoundKind roundKind = rgrkRoundOff;
        TRGReportCurrency currency = rgrcNational;
        QString format;
        QChar decimalSeparator;
        QChar thousandSeparator;
        int currencyFormat = 0;
        int negCurrFormat = 0;
        int currencyDecimals = 0;
        QString currencyString;
        QString text;
    };
    mutable NumberTextMemo m_numberText;
    bool m_caseCacheValid = false;
    QString m_caseCacheSource;
    QString m_caseCacheResult;
    std::unique_ptr<IRGRichTextDocument> m_richDocument;
    QString m_richDocumentSource;
    bool m_richDocumentWordProcessing = false;
    const TextMeasurer *m_richDocumentMeasurer = nullptr;
    bool m_richDocumentWordWrap = false;
    std::unique_ptr<TFont> m_richDocumentFont;
};
