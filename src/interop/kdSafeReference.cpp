#include "kdSafeReference.h"

#include <QObject>

TSafeReference::TSafeReference(TComponent *owner)
    : TComponent(owner)
{
}

TSafeReference::~TSafeReference()
{
    unwatch();
}

void TSafeReference::SetComponent(QObject *component)
{
    unwatch();
    m_component = component;
    if (component)
        m_watch = QObject::connect(component, &QObject::destroyed, [this] {
            m_component = nullptr;
            unwatch();
        });
}

void TSafeReference::unwatch()
{
    if (m_watch)
        QObject::disconnect(m_watch);
    m_watch = {};
}
