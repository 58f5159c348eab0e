#pragma once
// Owning lists of copies of field and iteration descriptions: Add stores a
// copy, GetItem copies one out, Clear frees them all.
#include "TRGInterfaceField.h"

#include <QList>

class TRGInterfaceFields
{
public:
    void Add(const TRGInterfaceField &Field) { m_items.append(Field); }
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    // Raise Exception "TRGInterfaceFields.GetItem error" for an index not
    // below Count, EListError for a negative one.
    void GetItem(int Index, TRGInterfaceField &Field) const;
    // The first item whose Name equals Name ignoring case, or -1.
    int IndexOf(const QString &Name) const;

private:
    QList<TRGInterfaceField> m_items;
};

class TRGInterfaceIterations
{
public:
    void Add(const TRGInterfaceIteration &Iteration) { m_items.append(Iteration); }
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    // Raise Exception "TRGInterfaceIterations.GetItem error" for an index not
    // below Count, EListError for a negative one.
    void GetItem(int Index, TRGInterfaceIteration &Iteration) const;
    // The first item whose IterationName equals Name ignoring case, or -1.
    int IndexOf(const QString &Name) const;

private:
    QList<TRGInterfaceIteration> m_items;
};
