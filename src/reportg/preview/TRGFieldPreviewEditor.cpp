/*
 * Makes the editor that suits a field's data type, reads it back, and decides whether the user
 * changed anything. CreateEditor holds the area's value on the custom field, picks one of the
 * create functions, and has the text shown remembered as the given text. EditedValue compares
 * against that text first and against the stored value second. ValueTaken and RestoreEditor
 * remember the text anew, so later comparisons start from what the editor shows then.
 */
#include "TRGFieldPreviewEditor.h"

#include "RGEditedValue.h"
#include "RGEditorPlacement.h"
#include "RGGivenText.h"
#include "RGHeldFieldValue.h"
#include "kordan/utils/kdDateUtils.h"
#include "platform/print/FontFactory.h"
#include "platform/rtl/Color.h"
#include "reportg/editors/TRGAlphanumericEdit.h"
#include "reportg/editors/TRGMaskEdit.h"
#include "reportg/editors/TRGNumericEdit.h"
#include "reportg/editors/TRGRichEdit.h"
#include "reportg/editors/TRGWPEdit.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/text/RGDateTimeMask.h"
#include "reportg/model/text/RGNumberFormat.h"
#include "reportg/model/text/RGTextTools.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

constexpr int fieldDesignDpi = 96;

QFont fieldFontOf(const TRGField &field)
{
    // A field without a font gets Qt's default font.
    return field.Font() ? FontFactory::create(*field.Font(), fieldDesignDpi) : QFont();
}

Qt::Alignment fieldAlignmentOf(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Only TRGField and its descendants are registered with this answer.
TRGField &fieldOf(TRGCustomFieldControl &control)
{
    return static_cast<TRGField &>(control);
}

// Expects the area's value to be held on the field already, as the text comes from ValueText.
// CreateEditor sees to that and to a custom field that is not null.
QWidget *createAlphanumericEdit(TRGField &field, IRGEditorArea &area)
{
    auto *edit = new TRGAlphanumericEdit(area.EditorParent(), area.FieldHelpWanted());
    area.SetEditor(edit);
    // A field's editor is the field's size: scroll bars would hide its
    // text (and cost each repaint).
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A plain text edit has no alignment setting of its own, so it goes through the document's
    // default text option, which is copied, altered and set again.
    QTextOption option = edit->document()->defaultTextOption();
    option.setAlignment(fieldAlignmentOf(field.Alignment()));
    edit->document()->setDefaultTextOption(option);
    edit->setFont(fieldFontOf(field));
    area.PlaceEditor();
    const QString text = field.ValueText();
    if (field.WordWrap()) {
        edit->SetMaxLines(int(field.MaxLines()));
        edit->setPlainText(text);
    } else {
        // Keeps the first line only, whatever ends it: the text is cut at the first carriage
        // return and then at the first line feed, so "a\nb\rc" gives "a".
        edit->setPlainText(rgGetPiece(text, QLatin1Char('\r'), 0).section(QLatin1Char('\n'), 0, 0));
        edit->SetMaxLines(1);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->WantReturns = false;
    }
    edit->SetMaxLength(int(field.CustomField()->Size()));
    // A frame would take room from the text inside an editor that must keep the field's size.
    if (field.KeepSize())
        edit->setFrameShape(QFrame::NoFrame);
    return edit;
}

QWidget *createNumericEdit(TRGField &field, IRGEditorArea &area)
{
    auto *edit = new TRGNumericEdit(area.EditorParent(), area.FieldHelpWanted());
    area.SetEditor(edit);
    edit->setAlignment(fieldAlignmentOf(field.Alignment()));
    QString format;
    // Comes before SetDisplayFormat because this call also fills format.
    const QString text = TRGFieldPreviewEditor::NumericEditorText(field, area.Currency(), format);
    edit->SetDisplayFormat(format);
    edit->SetText(text);
    const QFont font = fieldFontOf(field);
    edit->setFont(font);
    // The width follows from the format, measured in the same font as the edit uses.
    area.SetWidth(rgNumericEditorWidth(area.Width(), format,
                                       [&area, &font](const QString &t) { return area.TextWidth(font, t); }));
    if (field.KeepSize())
        edit->setFrame(false);
    return edit;
}

QWidget *createDateEdit(TRGField &field, IRGEditorArea &area)
{
    auto *edit = new TRGMaskEdit(area.EditorParent(), area.FieldHelpWanted());
    area.SetEditor(edit);
    // The display format serves twice: turned into a mask it guides the typing, and normalized it
    // formats the date for display. Both are set before the text.
    edit->SetEditMask(rgDateTimeFormatToEditMask(field.DisplayFormat()));
    edit->SetDisplayFormat(kdNormalizeDateFormat(field.DisplayFormat()));
    const QFont font = fieldFontOf(field);
    edit->setFont(font);
    edit->SetText(field.ValueText());
    // Measures the mask as the edit reports it, so SetEditMask has to come first.
    area.SetWidth(rgDateEditorWidth(area.Width(), edit->EditMask(),
                                    [&area, &font](const QString &t) { return area.TextWidth(font, t); }));
    if (field.KeepSize())
        edit->setFrame(false);
    return edit;
}

} // namespace

QWidget *TRGFieldPreviewEditor::CreateEditor(TRGCustomFieldControl &control, IRGEditorArea &area) const
{
    TRGField &field = fieldOf(control);
    TRGCustomField *custom = field.CustomField();
    if (!custom)
        return nullptr;
    // The create functions read the value through the field, so it must stay held until the editor
    // is filled.
    const RGHeldFieldValue value(custom, area.Data());
    QWidget *editor = nullptr;
    switch (custom->DataType()) {
    case rgdtAlphanumeric:
        // Only an application field that allows rich text leaves the plain editor. Its kind 0
        // gives the rich text edit and kind 1 the word-processing edit; another kind gives no
        // editor, and the result is null.
        if (auto *application = dynamic_cast<TRGApplicationField *>(custom); application && application->AllowRichText()) {
            if (application->RichTextKind() == 0)
                editor = CreateRichEdit(field, area);
            else if (application->RichTextKind() == 1)
                editor = CreateWPEdit(field, area);
        } else {
            editor = createAlphanumericEdit(field, area);
        }
        break;
    case rgdtNumeric:
    case rgdtCurrency:
        editor = createNumericEdit(field, area);
        break;
    case rgdtDateTime:
        editor = createDateEdit(field, area);
        break;
    default:
        break;
    }
    // Done last, once the editor shows its final text; EditedValue relies on it to recognise an
    // untouched editor.
    if (editor)
        rgRememberGivenText(editor);
    return editor;
}

// Reads ValueText without holding the area's value itself, so a direct caller has to hold it on
// the field first. The custom field must not be null.
QWidget *TRGFieldPreviewEditor::CreateRichEdit(TRGField &field, IRGEditorArea &area)
{
    auto *edit = new TRGRichEdit(area.EditorParent(), area.FieldHelpWanted());
    area.SetEditor(edit);
    try {
        edit->SetAlignment(fieldAlignmentOf(field.Alignment()));
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->hide();
        const QFont font = fieldFontOf(field);
        edit->setFont(font);
        area.PlaceEditor();
        const QString text = field.ValueText();
        // The text goes in before the line limit, the format and the length are applied, since the
        // steps below work on the filled document.
        edit->SetRichText(text);
        if (field.IsSingleLine()) {
            edit->SetMaxLines(1);
            edit->setLineWrapMode(QTextEdit::NoWrap);
            edit->WantReturns = false;
        } else {
            edit->SetMaxLines(int(field.MaxLines()));
        }
        // Rich text brings its own fonts and colours, which this merge would overwrite.
        if (!rgIsRTF(text)) {
            // Plain text takes the field's font throughout.
            QTextCursor all(edit->document());
            all.select(QTextCursor::Document);
            QTextCharFormat format;
            format.setFont(font);
            // Without a font on the field the text keeps the edit's own colour.
            if (field.Font())
                format.setForeground(ColorToQColor(field.Font()->Color()));
            all.mergeCharFormat(format);
        }
        const int maxLength = int(field.CustomField()->Size());
        edit->SetMaxLength(maxLength);
        if (maxLength > 0 && edit->toPlainText().size() > maxLength) {
            QTextCursor cut(edit->document());
            cut.setPosition(maxLength - 1);
            cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cut.removeSelectedText();
        }
    } catch (...) {
        // The area lets go of the edit before it is deleted, so it is not left with a dangling
        // pointer; the exception then goes on to the caller.
        area.SetEditor(nullptr);
        delete edit;
        throw;
    }
    return edit;
}

QWidget *TRGFieldPreviewEditor::CreateWPEdit(TRGField &field, IRGEditorArea &area)
{
    auto *edit = new TRGWPEdit(area.EditorParent());
    area.SetEditor(edit);
    try {
        area.PlaceEditor();
        // The edit is placed before it is filled. Like CreateRichEdit, this reads the field's text
        // as it stands, so the value must be held by the caller.
        edit->Restore(area.Data(), &field, field.ValueText());
    } catch (...) {
        // Detach first, delete second, as in CreateRichEdit.
        area.SetEditor(nullptr);
        delete edit;
        throw;
    }
    return edit;
}

// Works from the value now on the custom field, which is why callers hold the wanted value there
// first. format is purely a result, and it is set even when the value is null and the text empty.
// The custom field must not be null.
QString TRGFieldPreviewEditor::NumericEditorText(const TRGField &field, TRGReportCurrency currency, QString &format)
{
    TRGCustomField *custom = field.CustomField();
    if (custom->DataType() == rgdtNumeric) {
        // Takes the part before the first semicolon and drops the commas, so "#,##0.00;(#,##0.00)"
        // goes into the trimming as "###0.00".
        format = rgTrimNumericFormat(rgGetPiece(field.DisplayFormat(), QLatin1Char(';'), 0).remove(QLatin1Char(',')));
        const long double value = custom->Value().Extended;
        return rgIsNullExtended(value) ? QString() : rgFormatFloat(format, field.RoundKind(), currency, value);
    }
    // For an amount the field supplies both the number to show and its format; the null test below
    // still looks at the custom field's own value.
    const long double value = field.GetCurrencyValue(format);
    // The format "$$" is kept out of the adjustment of decimals.
    if (field.AdjustDecimal() && format != QStringLiteral("$$"))
        format = field.AdjustDisplayFormatDecimals(format);
    format = rgTrimNumericFormat(format);
    if (rgIsNullExtended(custom->Value().Extended))
        return QString();
    // The currency argument plays no part for amounts: the field itself decides between euro and
    // national, and the rounding is fixed instead of taken from RoundKind.
    return rgFormatFloat(format, rgrkRoundOff, field.IsEuroCurrency(field.CurrencyGeneration()) ? rgrcEuro : rgrcNational,
                         value);
}

TRGData TRGFieldPreviewEditor::EditedValue(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area,
                                           bool &changed) const
{
    TRGField &field = fieldOf(control);
    const TRGData &stored = area.Data();
    const IRGEditorValue *value = rgEditorValue(&editor);
    const TRGData typed = rgEditedValue(TRGEditedControl::Field, stored, stored.text(),
                                        value ? value->Read(stored.DataType, &field, stored.text()) : TRGEditorReading());
    // An untouched editor is unchanged, even if reading its text gives another number: 1.2345
    // shown as 1.23 may read back as 1.23. The value read is still returned, so callers must look
    // at changed.
    if (rgShowsGivenText(&editor)) {
        changed = false;
        return typed;
    }
    switch (stored.DataType) {
    case rgdtNumeric:
    case rgdtCurrency: {
        // The number typed is read at a precision of its own: it differs
        // when it shows as another text in the field's format.
        TRGCustomField *custom = field.CustomField();
        QString format;
        QString storedText;
        {
            // The inner block ends this hold before the typed value is held on the same field.
            const RGHeldFieldValue held(custom, stored);
            storedText = NumericEditorText(field, area.Currency(), format);
        }
        const RGHeldFieldValue held(custom, typed);
        // Both texts are made by the same function. With two decimals, a stored 2.504 and a typed
        // 2.50 both show as "2.50" and count as unchanged.
        changed = NumericEditorText(field, area.Currency(), format) != storedText;
        break;
    }
    case rgdtDateTime:
        // A date counts as changed when either test finds a difference, in the value or in its
        // display.
        changed = rgDataDiffer(stored, typed) || rgDataDisplayDiffer(typed, stored, field.DisplayFormat());
        break;
    default:
        changed = rgDataDiffer(stored, typed);
        break;
    }
    return typed;
}

void TRGFieldPreviewEditor::ValueTaken(TRGCustomFieldControl &control, QWidget &editor, const IRGEditorArea &area) const
{
    TRGField &field = fieldOf(control);
    // BuildLines has to run while the area's value is held, so that the lines are made from the
    // value just taken.
    const RGHeldFieldValue held(field.CustomField(), area.Data());
    field.BuildLines();
    // From here on the text now shown is the given one, and EditedValue reports no change until it
    // is edited again.
    rgRememberGivenText(&editor);
}

void TRGFieldPreviewEditor::RestoreEditor(TRGCustomFieldControl &control, QWidget &editor,
                                          const IRGEditorArea &area) const
{
    TRGField &field = fieldOf(control);
    IRGEditorValue *value = rgEditorValue(&editor);
    // Without the interface nothing is restored, and the remembered text stays as it was.
    if (!value)
        return;
    const TRGDataType type = field.CustomField()->DataType();
    QString format;
    // Numbers and amounts take the same path as when the editor was made, so the restored text has
    // the same form. The format that comes with it is not used here.
    const QString text = type == rgdtNumeric || type == rgdtCurrency
                             ? NumericEditorText(field, area.Currency(), format)
                             : field.ValueText();
    value->Restore(area.Data(), &field, text);
    // Must follow Restore, otherwise the old text would remain the one compared with.
    rgRememberGivenText(&editor);
}
