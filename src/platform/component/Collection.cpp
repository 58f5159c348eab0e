#include "Collection.h"

#include "platform/rtl/Exceptions.h"

TCollectionItem::TCollectionItem(TCollection *collection)
{
    SetCollection(collection);
}

TCollectionItem::~TCollectionItem()
{
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection *collection)
{
    if (collection == m_collection)
        return;
    if (m_collection)
        m_collection->m_items.removeOne(this);
    m_collection = collection;
    if (m_collection)
        m_collection->m_items.append(this);
}

int TCollectionItem::Index() const
{
    return m_collection ? int(m_collection->m_items.indexOf(this)) : -1;
}

TCollection::TCollection(const TClass *itemClass) : m_itemClass(itemClass)
{
}

TCollection::~TCollection()
{
    Clear();
}

TCollectionItem *TCollection::Items(int index) const
{
    if (index < 0 || index >= m_items.size())
        throw EListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
    return m_items.at(index);
}

TCollectionItem *TCollection::Add()
{
    if (!m_itemClass->InheritsFrom(TCollectionItem::StaticClass()))
        throw EInvalidCast(QStringLiteral("Transtypage de classe incorrect"));
    auto *item = static_cast<TCollectionItem *>(m_itemClass->Create());
    item->SetCollection(this);
    return item;
}

void TCollection::Delete(int index)
{
    delete Items(index);
}

void TCollection::Clear()
{
    while (!m_items.isEmpty())
        delete m_items.last();
}
