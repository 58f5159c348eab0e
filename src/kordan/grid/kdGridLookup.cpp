#include "kdGridLookup.h"

#include "kdGrid.h"
#include "kordan/controls/kdLookup.h"

#include "platform/data/TField.h"

TKDGridLookup::TKDGridLookup(TKDCustomGrid *grid) : TKDCustomGridEdit(grid)
{
    init();
}

TKDCustomEdit *TKDGridLookup::CreateEdit(QWidget *parent)
{
    auto *lookup = new TKDGridInnerEdit<TKDLookup>(parent);
    lookup->DropOnEnter = false;
    lookup->AlwaysBrowse = false;
    return lookup;
}

TKDLookup *TKDGridLookup::GetLookup() const
{
    return static_cast<TKDLookup *>(Edit());
}

void TKDGridLookup::UpdateDataField()
{
    TField *field = Grid() ? Grid()->SelectedField() : nullptr;
    if (!field || field->FieldName() != GetLookup()->DataField()) {
        GetLookup()->SetKeyField(QString());
        GetLookup()->SetListField(QString());
    }
    TKDCustomGridEdit::UpdateDataField();
}
