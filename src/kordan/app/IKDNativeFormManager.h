#pragma once
// The bridge's native form manager as the framework's forms and application
// object ask it (the manager lives in the bridge, above the framework; the
// bridge answers NativeFormManager in kdHostedMode.h with it while it
// exists). Forms are known by pointer here; the host knows them by id.
#include "kordan/interop/kdManagedWorldConnector.h"

class QMetaObject;
class TForm;

class IKDNativeFormManager
{
public:
    virtual ~IKDNativeFormManager() = default;

    // Asks the host for a window for form ("CreateHost") and answers the
    // host's id of it; -1 for a form that is not hostable.
    virtual std::int32_t CreateHost(TForm *form, TKDManagedWorldConnector *connector) = 0;
    // The host's callback, copied into a hosted form's connector.
    virtual TManagedCallback GetManagedCallback() const = 0;
    // The manager's own connector (the application object's way to the host).
    virtual TKDManagedWorldConnector *Connector() const = 0;
    // While True a hosted form keeps a release request instead of acting.
    virtual bool ReleaseLater() const = 0;

    // Hosted child forms, in the order they were registered.
    virtual int GetChildCount() const = 0;
    // Null when index is out of range.
    virtual TForm *GetChild(int index) const = 0;
    // The first child whose class is exactly meta, null when none.
    virtual TForm *FindChildByClass(const QMetaObject *meta) const = 0;

    // Hosted forms from the bottom (0) to the top (last).
    virtual void AddZOrderForm(TForm *form) = 0;
    virtual void RemoveZOrderForm(TForm *form) = 0;
    virtual void SetFormZOrder(TForm *form, bool topMost) = 0;
    virtual int GetZOrderCount() const = 0;
    virtual TForm *GetZOrderForm(int index) const = 0;
};
