#include "Class.h"

#include "platform/rtl/Exceptions.h"

TClass::TClass(const QString &name, const TClass *parent, Factory factory)
    : m_name(name), m_parent(parent), m_factory(factory)
{
}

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
