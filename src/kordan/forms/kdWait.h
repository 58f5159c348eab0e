#pragma once
// A wait service: a long task reports its progress and checks whether the
// user asked to stop. The operations are the descendant's.
#include "platform/component/Component.h"

#include <QString>

class TkdWait : public TComponent
{
    DECLARE_CLASS(TkdWait, TComponent)
public:
    explicit TkdWait(TComponent *owner) : TComponent(owner) {}

    virtual int GetMaximum() const = 0;
    virtual int GetPosition() const = 0;
    virtual int GetStep() const = 0;
    virtual QString GetMessage() const = 0;
    virtual void SetMaximum(int value) = 0;
    virtual void SetPosition(int value) = 0;
    virtual void SetStep(int value) = 0;
    virtual void SetMessage(const QString &value) = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void StepBy(int count) = 0;
    virtual void StepIt() = 0;
    virtual void CheckCancel() = 0;
};
