/*
 * Shows a coded value as its code, its wording or both, on screen and in exports. GetCode and
 * GetWording read the two parts from the bound field; GetExportText joins them for display, while
 * FormatExportText builds a separate form with its own separator. Draw gets its text through
 * displayText, where field-name mode takes precedence over the value. Setters that change the look
 * reapply the bounds and then invalidate.
 */
#include "TRGListBox.h"
#include "platform/graphics/TPen.h"

#include "RGSameFont.h"
#include "platform/graphics/TBrush.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/base/RGOfClass.h"

#include <cmath>

void TRGListBox::PublishProperties(TPropertyPublisher<TRGListBox> &p)
{
    p.enumeration("Alignment", &TRGListBox::Alignment, &TRGListBox::SetAlignment,
                  {"taLeftJustify", "taRightJustify", "taCenter"});
    p.enumeration("DisplayGeneration", &TRGListBox::DisplayGeneration, &TRGListBox::SetDisplayGeneration,
                  {"rgdgAll", "rgdgCode", "rgdgWording"});
    p.boolean("Edit", &TRGListBox::Edit, &TRGListBox::SetEdit).byDefault(false);
    p.boolean("KeepSize", &TRGListBox::KeepSize, &TRGListBox::SetKeepSize).byDefault(false);
}

TRGListBox::TRGListBox(TComponent *owner) : TRGCustomFieldExportControl(owner)
{
    SetBounds(Left(), Top(), 40, 13);
}

void TRGListBox::SetAlignment(TAlignment value)
{
    m_alignment = value;
    AdjustBounds(Canvas());
    Invalidate();
}

void TRGListBox::SetDisplayGeneration(TRGDisplayGeneration value)
{
    m_displayGeneration = value;
    AdjustBounds(Canvas());
    Invalidate();
}

void TRGListBox::GetCode(QString &Text) const
{
    if (IsDesignTime()) {
        Text = QStringLiteral("Code");
        return;
    }
    // Text is written only when the field holds a code, so a caller must pass in a string whose
    // content may stay.
    if (const TRGCustomField *field = CustomField(); field && field->Value().Code)
        Text = *field->Value().Code;
}

void TRGListBox::GetWording(QString &Text) const
{
    if (IsDesignTime()) {
        Text = QStringLiteral("Libellé");
        return;
    }
    if (const TRGCustomField *field = CustomField(); field && field->Value().Wording)
        Text = *field->Value().Wording;
}

void TRGListBox::SetCustomField(TRGCustomField *Field)
{
    // The type is checked before the base class is called, so a refused field leaves the current
    // binding as it was. A null field skips the check and is passed on.
    if (Field && Field->DataType() != rgdtListBox)
        throw ERGFieldError(QStringLiteral("Le champ choisi doit être du type boîte de liste"));
    TRGCustomFieldExportControl::SetCustomField(Field);
}

bool TRGListBox::AdjustBounds(TRGCustomCanvas *)
{
    if (!Parent())
        return false;
    // Nothing is measured from the text or the canvas: the current bounds are passed through
    // SetBounds once more.
    SetBounds(Left(), Top(), Width(), Height());
    return true;
}

void TRGListBox::GetExportText(QString &Text)
{
    // Fresh strings are needed because GetCode and GetWording leave their argument alone when the
    // value is missing; a missing part then counts as empty.
    QString code;
    QString wording;
    switch (m_displayGeneration) {
    case rgdgCode:
        GetCode(code);
        Text = code;
        break;
    case rgdgWording:
        GetWording(wording);
        Text = wording;
        break;
    case rgdgAll:
        GetCode(code);
        GetWording(wording);
        // Code "12" and wording "Paid" give "12 Paid"; two empty parts give a null string instead
        // of a lone space.
        Text = code.isEmpty() && wording.isEmpty() ? QString() : code + QLatin1Char(' ') + wording;
        break;
    }
}

void TRGListBox::FormatExportText(const TRGExport *, QString &Text)
{
    if (IsFieldNameMode()) {
        Text = FieldNameText();
        return;
    }
    QString code;
    QString wording;
    switch (m_displayGeneration) {
    case rgdgCode:
        GetCode(code);
        Text = code;
        break;
    case rgdgWording:
        GetWording(wording);
        Text = wording;
        break;
    case rgdgAll:
        GetCode(code);
        GetWording(wording);
        // The bar is written even when a part is empty: no code with wording "Paid" gives "|Paid".
        Text = code.left(255) + QLatin1Char('|') + wording;
        break;
    }
}

QString TRGListBox::displayText()
{
    if (IsFieldNameMode())
        return FieldNameText();
    QString text;
    GetExportText(text);
    return text;
}

void TRGListBox::Draw(TRGCustomCanvas *canvas, const TControl *, int left, int top, int width, int height,
                      long double zoom)
{
    // The canvas's own pen, brush and font are modified in place below, so copies are kept and put
    // back at the end. An early return added in between would have to restore them too.
    TPen savedPen;
    savedPen.Assign(canvas->Pen());
    TBrush savedBrush;
    savedBrush.Assign(canvas->Brush());
    TFont savedFont;
    savedFont.Assign(canvas->Font());

    const bool designTime = IsDesignTime();
    if (designTime) {
        AdjustBounds(canvas);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Rectangle(0, 0, Width() - 1, Height() - 1);
    }

    canvas->Font()->Assign(Font());
    canvas->Brush()->SetStyle(bsClear);
    const QString text = displayText();
    const int margin = designTime ? 2 : 0;
    const int textWidth = canvas->TextWidth(text);
    // With left 0, width 100, a text 30 wide and no margin, x is 0 for left, 66 for right (4
    // pixels stay free) and 35 for centred.
    int x = left + margin;
    if (m_alignment == taRightJustify)
        x = left + width + margin - textWidth - 4;
    else if (m_alignment == taCenter)
        x = left + margin + (width - textWidth) / 2;
    Canvas()->Font()->Assign(Font());
    // The height is measured on the control's own canvas and then scaled by zoom. A letter 10 high
    // at zoom 2 counts as 20, so in a height of 26 the text starts 3 below top.
    const long double letterHeight = std::nearbyint(zoom * Canvas()->TextHeight(QStringLiteral("W")));
    const int y = top + int(std::llround((height - letterHeight) / 2));
    canvas->TextRect(QRect(left, top, width, height), x, y, text);

    canvas->Font()->Assign(&savedFont);
    canvas->Pen()->Assign(&savedPen);
    canvas->Brush()->Assign(&savedBrush);
}

void TRGListBox::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *listBox = rgOfClass<TRGListBox>(source);
    if (!listBox) {
        Assign(source);
        return;
    }
    TRGCustomFieldExportControl::AssignPublishedProperties(source);
    SetFont(listBox->Font());
    SetParentFont(listBox->ParentFont());
    SetDisplayGeneration(listBox->DisplayGeneration());
    SetEdit(listBox->Edit());
    SetKeepSize(listBox->KeepSize());
}

bool TRGListBox::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *listBox = rgOfClass<TRGListBox>(other);
    // RaiseNotSameClass must not return, since listBox is dereferenced right after it.
    if (!listBox)
        RaiseNotSameClass();
    return TRGCustomFieldExportControl::IsEqualPublishedProperties(other) && rgSameFont(*Font(), *listBox->Font())
           && ParentFont() == listBox->ParentFont() && m_displayGeneration == listBox->DisplayGeneration()
           && Edit() == listBox->Edit() && KeepSize() == listBox->KeepSize();
}
