#pragma once
// The bridge's native form manager as the framework's forms and application
// object ask it (the manager lives in the bridge, above the framework; the
// bridge answers NativeFormManager in kdHostedMode.h with it while it
// exists). Forms are known by pointer here; the host knows them by id.
#include "kordan/interop/kdManagedWorldConnector.h"

class QMenu;
class QMetaObject;
class QWidget;
class TForm;
class TKDToolBar;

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

    // The host's copy of a form's main menu (the menu bar; null: none):
    // sent when its description changed, or always with mode "ForceUpdate".
    virtual void SetMenu(QWidget *menu, const QString &mode) = 0;
    // The host's copy of control's pop-up menu (either may be null); the
    // menu's changes are followed until the next call.
    virtual void SetPopupMenu(QWidget *control, QMenu *popupMenu) = 0;
    // The pop-up menu that applies to the active control, null when none.
    virtual QMenu *FindPopupMenu() = 0;
    // The host's copy of toolBar, unless tool-bar descriptions are held.
    virtual void SetToolBar(TKDToolBar *toolBar) = 0;
    // SetToolBar with the main form's tool bar.
    virtual void UpdateToolBar() = 0;
    // Asks for a refresh by a posted message (1386, 1385); several asks in
    // a row give one refresh.
    virtual void PostToolBarUpdate() = 0;
    virtual void PostPopupMenuUpdate() = 0;
    // Hold and release tool-bar descriptions (the calculator while shown).
    virtual void BeginToolBarUpdate() = 0;
    virtual void EndToolBarUpdate() = 0;
};
