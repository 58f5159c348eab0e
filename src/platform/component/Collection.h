#pragma once
// The platform's collection: an owned, ordered list of items of one class.
// Items are created by the collection (Add), and an item leaves its
// collection when it is deleted. Streams write a collection property as a
// list of items, each with its own published properties.
#include "Persistent.h"

#include <QList>

class TCollection;

class TCollectionItem : public TPersistent
{
    DECLARE_CLASS(TCollectionItem, TPersistent)
public:
    // Derived items keep this constructor form: a stream creates them by
    // class, then hands them to the collection.
    explicit TCollectionItem(TCollection *collection = nullptr);
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem &) = delete;
    TCollectionItem &operator=(const TCollectionItem &) = delete;

    TCollection *Collection() const { return m_collection; }
    // Moves the item to another collection, or out of any with null.
    void SetCollection(TCollection *collection);
    // Position in the collection, -1 outside any.
    int Index() const;

private:
    TCollection *m_collection = nullptr;
};

class TCollection : public TPersistent
{
    DECLARE_CLASS(TCollection, TPersistent)
public:
    // itemClass derives from TCollectionItem and can be created by class.
    explicit TCollection(const TClass *itemClass = TCollectionItem::StaticClass());
    ~TCollection() override;
    TCollection(const TCollection &) = delete;
    TCollection &operator=(const TCollection &) = delete;

    const TClass *ItemClass() const { return m_itemClass; }
    int Count() const { return int(m_items.size()); }
    // Raise EListError out of range.
    TCollectionItem *Items(int index) const;
    TCollectionItem *Add();
    void Delete(int index);
    void Clear();

private:
    friend class TCollectionItem;

    const TClass *m_itemClass;
    QList<TCollectionItem *> m_items;
};
