#pragma once
// A watched reference to a form or control: it reads null once the object
// it watches is freed, so a holder never reaches a freed window.
#include "platform/component/Component.h"

#include <QMetaObject>

class QObject;

class TSafeReference : public TComponent
{
    DECLARE_CLASS(TSafeReference, TComponent)
public:
    explicit TSafeReference(TComponent *owner);
    ~TSafeReference() override;

    // Null when none, or once it was freed.
    QObject *Component() const { return m_component; }
    // Stops watching the former object and watches the new one (null: none).
    void SetComponent(QObject *component);

private:
    void unwatch();

    QObject *m_component = nullptr;
    QMetaObject::Connection m_watch;
};
