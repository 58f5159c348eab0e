#include "Class.h"

#include "PropertyInfo.h"
#include "platform/rtl/Exceptions.h"

TClass::TClass(const QString &name, const TClass *parent, Factory factory, Publisher publisher)
    : m_name(name), m_parent(parent), m_factory(factory), m_publisher(publisher)
{
}

TClass::~TClass() = default;

bool TClass::InheritsFrom(const TClass *ancestor) const
{
    for (const TClass *c = this; c; c = c->m_parent)
        if (c == ancestor)
            return true;
    return false;
}

bool TClass::InheritsFrom(const QString &ancestorName) const
{
    for (const TClass *c = this; c; c = c->m_parent)
        if (c->m_name.compare(ancestorName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TObject *TClass::Create(TComponent *owner) const
{
    if (!m_factory)
        throw EInvalidOperation(QStringLiteral("Impossible de créer un objet de la classe %1").arg(m_name));
    return m_factory(owner);
}

void TClass::publish() const
{
    if (Publisher publisher = m_publisher) {
        m_publisher = nullptr;
        publisher(const_cast<TClass &>(*this));
    }
}

QList<const TPropInfo *> TClass::Properties() const
{
    QList<const TPropInfo *> result = m_parent ? m_parent->Properties() : QList<const TPropInfo *>();
    publish();
    for (const auto &property : m_properties) {
        auto same = std::find_if(result.begin(), result.end(), [&](const TPropInfo *p) {
            return p->Name().compare(property->Name(), Qt::CaseInsensitive) == 0;
        });
        if (same != result.end())
            *same = property.get();
        else
            result.append(property.get());
    }
    return result;
}

const TPropInfo *TClass::FindProperty(const QString &name) const
{
    for (const TClass *c = this; c; c = c->m_parent) {
        c->publish();
        for (const auto &property : c->m_properties)
            if (property->Name().compare(name, Qt::CaseInsensitive) == 0)
                return property.get();
    }
    return nullptr;
}

QList<const TNamedEntry *> TClass::NamedEntries() const
{
    QList<const TNamedEntry *> result = m_parent ? m_parent->NamedEntries() : QList<const TNamedEntry *>();
    publish();
    for (const auto &entry : m_entries)
        result.append(entry.get());
    return result;
}

const TNamedEntry *TClass::FindNamedEntry(const QString &name) const
{
    for (const TClass *c = this; c; c = c->m_parent) {
        c->publish();
        for (const auto &entry : c->m_entries)
            if (entry->Name().compare(name, Qt::CaseInsensitive) == 0)
                return entry.get();
    }
    return nullptr;
}

TPropInfo &TClass::addProperty(std::unique_ptr<TPropInfo> property)
{
    m_properties.push_back(std::move(property));
    return *m_properties.back();
}

void TClass::addNamedEntry(std::unique_ptr<TNamedEntry> entry)
{
    m_entries.push_back(std::move(entry));
}
