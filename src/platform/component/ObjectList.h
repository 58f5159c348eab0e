#pragma once
// The platform's object list: a list of pointers that, while OwnsObjects is
// set (the default), deletes each item it drops: Delete, Remove, Clear and its
// own destruction. Extract takes an item out without deleting it. An item is
// always out of the list before it is deleted, so a destructor that looks for
// itself in the list finds nothing.
#include "platform/rtl/Exceptions.h"

#include <QList>

template <class T>
class TObjectList
{
public:
    explicit TObjectList(bool ownsObjects = true) : m_ownsObjects(ownsObjects) {}
    ~TObjectList() { Clear(); }
    TObjectList(const TObjectList &) = delete;
    TObjectList &operator=(const TObjectList &) = delete;

    bool OwnsObjects() const { return m_ownsObjects; }
    void SetOwnsObjects(bool owns) { m_ownsObjects = owns; }

    int Count() const { return int(m_items.size()); }
    // Raise EListError "Index de liste hors limites (%d)" out of range.
    T *Items(int index) const
    {
        check(index);
        return m_items.at(index);
    }
    T *operator[](int index) const { return Items(index); }
    T *First() const { return Items(0); }
    T *Last() const { return Items(Count() - 1); }
    int IndexOf(const T *item) const { return int(m_items.indexOf(item)); }

    int Add(T *item)
    {
        m_items.append(item);
        return Count() - 1;
    }
    // index may equal Count (append).
    void Insert(int index, T *item)
    {
        if (index != Count())
            check(index);
        m_items.insert(index, item);
    }
    void Delete(int index)
    {
        check(index);
        drop(m_items.takeAt(index));
    }
    // Index the item had, -1 when absent.
    int Remove(T *item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }
    // Null when absent; the caller owns the item.
    T *Extract(T *item)
    {
        const int index = IndexOf(item);
        return index >= 0 ? m_items.takeAt(index) : nullptr;
    }
    void Clear()
    {
        while (!m_items.isEmpty())
            drop(m_items.takeLast());
    }
    void Exchange(int index1, int index2)
    {
        check(index1);
        check(index2);
        m_items.swapItemsAt(index1, index2);
    }
    void Move(int from, int to)
    {
        check(from);
        check(to);
        m_items.move(from, to);
    }

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    void check(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    }
    void drop(T *item)
    {
        if (m_ownsObjects)
            delete item;
    }

    QList<T *> m_items;
    bool m_ownsObjects;
};
