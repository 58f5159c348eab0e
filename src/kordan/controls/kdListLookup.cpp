#include "kdListLookup.h"

TKDListLookup::TKDListLookup(QWidget *parent) : TKDCustomLookup(parent)
{
    SetLinkActive(false);
    SetDropDown(false);
}

Variant TKDListLookup::GetValue() const
{
    const QString text = Text();
    return text.isEmpty() ? Variant::Null() : Variant(text);
}
