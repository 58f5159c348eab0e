/*
 * Draws and exports a two-state box whose state is worked out from the linked field each time it
 * is needed. IsChecked alone decides; the drawing and both export texts go through it, so they
 * agree. The state is not cached, so a changed field value shows at the next drawing or export.
 */
#include "TRGCheckBox.h"
#include "platform/graphics/TPen.h"
#include "platform/graphics/TBrush.h"

#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <algorithm>
#include <cmath>

void TRGCheckBox::PublishProperties(TPropertyPublisher<TRGCheckBox> &p)
{
    p.boolean("Edit", &TRGCheckBox::Edit, &TRGCheckBox::SetEdit).byDefault(false);
    p.boolean("KeepSize", &TRGCheckBox::KeepSize, &TRGCheckBox::SetKeepSize).byDefault(false);
}

TRGCheckBox::TRGCheckBox(TComponent *owner) : TRGCustomFieldExportControl(owner)
{
    SetBounds(Left(), Top(), 13, 13);
}

bool TRGCheckBox::IsChecked() const
{
    // Comes before the field lookup, so the box counts as checked in these modes even with no
    // field linked.
    if (IsDesignTime() || IsFieldNameMode())
        return true;
    const TRGCustomField *field = CustomField();
    if (!field)
        return false;
    switch (field->DataType()) {
    case rgdtAlphanumeric: {
        const QString text = field->GetText();
        if (text.isEmpty())
            return false;
        // Only the first character counts, and the text is not trimmed: "Non" and "false" give
        // unchecked, "0" and " N" give checked.
        const QChar first = text.at(0);
        return !(first == QLatin1Char('F') || first == QLatin1Char('N') || first == QLatin1Char('f')
                 || first == QLatin1Char('n'));
    }
    case rgdtNumeric: return field->GetAsNumeric() != 0;
    case rgdtDateTime: return field->GetAsDateTime() != 0;
    case rgdtCurrency: return field->GetAsCurrency() != 0;
    default: return true;
    }
}

void TRGCheckBox::SetCustomField(TRGCustomField *Field)
{
    // Both refusals come before the inherited call, so a refused field leaves the present link as
    // it was; null passes both.
    if (Field && Field->DataType() == rgdtImage)
        throw ERGFieldError(QStringLiteral("Le champ choisi ne doit pas être du type image"));
    if (Field && Field->DataType() == rgdtListBox)
        throw ERGFieldError(QStringLiteral("Le champ choisi ne doit pas être du type boîte de liste"));
    TRGCustomFieldExportControl::SetCustomField(Field);
}

bool TRGCheckBox::AdjustBounds(TRGCustomCanvas *)
{
    if (!Parent())
        return false;
    SetBounds(Left(), Top(), 13, 13);
    return true;
}

void TRGCheckBox::GetExportText(QString &Text)
{
    Text = IsChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void TRGCheckBox::FormatExportText(const TRGExport *, QString &Text)
{
    GetExportText(Text);
}

void TRGCheckBox::Draw(TRGCustomCanvas *canvas, const TControl *, int left, int top, int, int, long double zoom)
{
    int n = std::min(Width(), Height());
    // An even side is raised by one: a 14 x 20 control gives 15.
    if (n % 2 == 0)
        ++n;
    if (IsDesignTime())
        AdjustBounds(canvas);

    TPen savedPen;
    savedPen.Assign(canvas->Pen());
    TBrush savedBrush;
    savedBrush.Assign(canvas->Brush());

    canvas->Pen()->SetWidth(2);
    canvas->Pen()->SetColor(clBlack);
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsClear);
    // With n = 13, side and diagonal are both 12 at zoom 1; at zoom 2 side is 25 and diagonal 24,
    // because side takes its 1 off after scaling.
    const int side = int(std::llround(zoom * n - 1));
    canvas->Rectangle(left, top, left + side, top + side);
    if (IsChecked()) {
        const int diagonal = int(std::llround(zoom * (n - 1)));
        canvas->MoveTo(left, top + diagonal);
        canvas->LineTo(left + diagonal, top);
        canvas->MoveTo(left, top);
        canvas->LineTo(left + diagonal, top + diagonal);
    }

    canvas->Pen()->Assign(&savedPen);
    canvas->Brush()->Assign(&savedBrush);
}
