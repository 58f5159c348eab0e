#pragma once
// Owning lists of copies of field and iteration descriptions: Add stores a
// copy, GetItem copies one out, Clear frees them all.
#include "reportg/model/base/TRGInterfaceField.h"

#include "platform/rtl/SysUtils.h"

#include <QList>

// Raise Exception errorText for an index not below count, EListError for a
// negative one.
void rgCheckInterfaceListIndex(int index, int count, const char *errorText);

// Items found by the member Key, ignoring case.
template <class Item, QString Item::*Key>
class TRGInterfaceList
{
public:
    void Add(const Item &item) { m_items.append(item); }
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    void GetItem(int Index, Item &item) const
    {
        rgCheckInterfaceListIndex(Index, Count(), m_getItemError);
        item = m_items.at(Index);
    }
    int IndexOf(const QString &Name) const
    {
        for (int i = 0; i < Count(); ++i)
            if (AnsiCompareText(m_items.at(i).*Key, Name) == 0)
                return i;
        return -1;
    }

protected:
    explicit TRGInterfaceList(const char *getItemError) : m_getItemError(getItemError) {}

private:
    const char *m_getItemError;
    QList<Item> m_items;
};

// GetItem past the end raises "TRGInterfaceFields.GetItem error"; IndexOf
// looks at Name.
class TRGInterfaceFields : public TRGInterfaceList<TRGInterfaceField, &TRGInterfaceField::Name>
{
public:
    TRGInterfaceFields() : TRGInterfaceList("TRGInterfaceFields.GetItem error") {}
};

// GetItem past the end raises "TRGInterfaceIterations.GetItem error";
// IndexOf looks at IterationName.
class TRGInterfaceIterations : public TRGInterfaceList<TRGInterfaceIteration, &TRGInterfaceIteration::IterationName>
{
public:
    TRGInterfaceIterations() : TRGInterfaceList("TRGInterfaceIterations.GetItem error") {}
};
