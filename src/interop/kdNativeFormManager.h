#pragma once
// The bridge's one object while a managed host drives the module's forms:
// the host creates it by class name after InitializeLibrary. It keeps the
// hosted child forms and their stacking, answers the host's application
// commands, pre-processes the messages of the host's loop, keeps the ghost
// form that anchors the application in the host's window, and asks the host
// for the managed counterparts of other native objects. Forms are watched
// weakly: a freed form leaves the lists by itself.
#include "kdInteropObject.h"
#include "kdToolBarXml.h"

#include "kordan/app/IKDNativeFormManager.h"

#include "platform/ui/PopupMenus.h"

#include <QMetaObject>
#include <QPointer>

#include <vector>

class IKDHostableForm;
class QAbstractItemView;
class TForm;

class TNativeFormManager : public TInteropObject, public IKDNativeFormManager
{
    DECLARE_CLASS(TNativeFormManager, TInteropObject)
public:
    // Raise Exception "TNativeFormManager.Create : Ne doit pas être appelé
    // deux fois" while another manager exists.
    explicit TNativeFormManager(TComponent *owner);
    // Puts back the modal handlers it replaced, so that no later modal loop
    // reaches a freed manager.
    ~TNativeFormManager() override;

    static TNativeFormManager *GetInstance();
    static bool Exists() { return GetInstance() != nullptr; }
    // Nothing sets it.
    static bool ForceCloseQuery() { return false; }
    // The ghost form made by "SetApplicationHandle", null before.
    static TForm *GhostForm();
    static bool IsGhostForm(const QObject *form);
    // Frees the ghost form (the application terminates or the library goes).
    static void FreeGhostForm();

    // Hosted children: RegisterChild appends form to the children and puts it
    // on top of the stacking (once).
    void RegisterChild(TForm *form);
    int GetChildCount() const override;
    TForm *GetChild(int index) const override;
    TForm *FindChildByClass(const QMetaObject *meta) const override;

    void AddZOrderForm(TForm *form) override;
    void RemoveZOrderForm(TForm *form) override;
    void SetFormZOrder(TForm *form, bool topMost) override;
    int GetZOrderCount() const override;
    TForm *GetZOrderForm(int index) const override;

    std::int32_t CreateHost(TForm *form, TKDManagedWorldConnector *connector) override;
    TManagedCallback GetManagedCallback() const override { return Connector()->Callback(); }
    TKDManagedWorldConnector *Connector() const override { return TInteropObject::Connector(); }
    bool ReleaseLater() const override { return m_releaseLater; }

    // Asks the host for the counterpart of interopObject ("CreateManagedObject"
    // with the assembly, the class, the connector's id and the object's id);
    // the answer is "<managed id>;<callback address>". A missing item raises
    // the list's index error, a bad number the conversion error. Always 0.
    std::int32_t CreateManagedObject(const QString &assemblyName, const QString &className,
                                     TInteropObject *interopObject, std::int32_t &managedId,
                                     TManagedCallback &callback);

    // While active, hosted forms keep their release requests; ending it
    // posts them again (hostableForm's, then each child's from the last).
    // Raise EAssertionFailed for a call that does not change the state (a
    // nested call), the state kept.
    void SetReleaseLater(bool active, IKDHostableForm *hostableForm);
    // Performs at once a release request waiting for form.
    void ProcessPendingRelease(TForm *form);
    // Releases every hosted child and returns when none is left. A child
    // that never goes is asked again every 10,000 rounds; after ten such
    // rounds the loop stops with a debugger line naming it.
    void ReleaseAllChildren();

    // Sends "Terminate" to the host the first time only.
    void Terminate();
    void SetHelpFile(const QString &name);
    void SetDefaultHelpPage(const QString &name);

    // A modal loop of the native application runs.
    bool InModal() const { return m_inModal; }
    // Termination waits for the end of the modal loop, or of the next host
    // command.
    bool TerminatePending() const { return m_terminatePending; }
    void SetTerminatePending(bool value) { m_terminatePending = value; }
    // After a host command: the application terminates when termination
    // waits and no modal loop runs.
    static void TerminateIfPending();
    // The platform's terminate: the library's terminate procedures, then
    // the application's quit.
    static void TerminateNativeApplication();

    // The host's application window, 0 until "SetApplicationHandle".
    std::uintptr_t ApplicationHandle() const { return m_applicationHandle; }

    // Menus, pop-up menus and the tool bar as the host draws them. Each
    // description goes to the host only when its text changed (or forced).
    void SetMenu(QWidget *menu, const QString &mode) override;
    void SetPopupMenu(QWidget *control, QMenu *popupMenu) override;
    // Null while the active form is modal; else the pop-up menu of the
    // active control or of its nearest parent that has one, whose invoking
    // component becomes that control.
    QMenu *FindPopupMenu() override;
    void SetToolBar(TKDToolBar *toolBar) override;
    void UpdateToolBar() override;
    // Shows the main form's first tool bar and remembers its name
    // (ToolBarName); done when the manager is created.
    void ShowMainToolBar();
    void PostToolBarUpdate() override;
    void PostPopupMenuUpdate() override;
    void BeginToolBarUpdate() override { m_toolBarHeld = true; }
    void EndToolBarUpdate() override;

    // The name of the main form's tool bar, empty before ShowMainToolBar.
    static const QString &ToolBarName();
    // The descriptions last sent.
    const QString &LastMenuXml() const { return m_lastMenuXml; }
    const QString &LastPopupXml() const { return m_lastPopupXml; }
    const QString &LastToolBarXml() const { return m_lastToolBarXml; }
    std::uint8_t ApplicationModel() const { return m_applicationModel; }
    std::uint8_t CurrentFormType() const { return m_currentFormType; }
    bool ToolBarHeld() const { return m_toolBarHeld; }
    // The safe references named in the last tool-bar description.
    const TToolBarReferences &ToolBarReferences() const { return m_toolBarReferences; }

    void ExecuteCommand(TObject *Sender, const QString &Command, const QString &Argument,
                        QString &Result) override;
    // 1380: the host is idle; 1381: end mouse grabs and pop-ups; others go
    // to the application's message handler (Qt does its own shortcuts and
    // dialog keys). A failure goes to the application's exception handler,
    // Handled as it stood.
    void ProcessHostMessage(TObject *Sender, std::uintptr_t Wnd, std::uint32_t Msg, std::int32_t LParam,
                            std::int32_t WParam, std::int32_t &Handled) override;

private:
    void openChild(const QString &argument);
    void showDialog(const QString &argument, QString &result);
    void setApplicationHandle(const QString &argument);
    void closeMainForm(QString &result);
    void runIdle();
    void clickMenu(const QString &argument);
    void clickToolButton(const QString &argument);
    void setCurrentFormType(const QString &argument);
    // The screen's notices, installed at creation.
    void screenActiveControlChange();
    void screenActiveFormChange();
    // The manager's change handler of the tracked pop-up menu.
    void popupMenuChanged(QMenu *sender);
    // Moves the change hook to the active control when it is a tree or list
    // view.
    void moveViewHook(QWidget *activeControl);
    // Puts back the tracked pop-up menu's own change handler when the
    // manager's is still in place.
    void untrackPopupMenu();
    void callHost(const QString &command, const QString &argument);
    // A new manager starts with no refresh waiting and no tool bar known.
    static void resetDescriptionState();

    using TFormList = std::vector<QPointer<TForm>>;
    // The list without the forms freed since.
    static void prune(TFormList &list);
    void watch(TForm *form);

    mutable TFormList m_childForms;
    mutable TFormList m_zOrderForms;
    bool m_terminateSent = false;
    bool m_releaseLater = false;
    bool m_inModal = false;
    bool m_terminatePending = false;
    std::uintptr_t m_applicationHandle = 0;
    std::function<void()> m_savedModalBegin;
    std::function<void()> m_savedModalEnd;

    QPointer<QWidget> m_lastMenu;
    // LastMenu was set to none (a freed menu reads null but is not none).
    bool m_lastMenuIsNone = true;
    QString m_lastMenuXml;
    QString m_lastPopupXml;
    QString m_lastToolBarXml;
    std::unique_ptr<TSafeReference> m_popupReference;
    PopupMenus::TMenuChangeEvent m_savedPopupChange;
    bool m_popupTrackingSuspended = false;
    bool m_clickingToolButton = false;
    QPointer<QAbstractItemView> m_hookedControl;
    QMetaObject::Connection m_viewHook;
    TToolBarReferences m_toolBarReferences;
    bool m_toolBarHeld = false;
    std::uint8_t m_applicationModel = 1;
    std::uint8_t m_currentFormType = 0;
    std::function<void()> m_savedActiveControlChange;
    std::function<void()> m_savedActiveFormChange;
};

// Rounds of ReleaseAllChildren before a child is asked again, and how many
// times it is asked before the loop gives up.
constexpr int kReleaseRoundsBeforeRepost = 10000;
constexpr int kReleaseRepostsBeforeGivingUp = 10;

// Registers the manager's class by name for CreateNativeObject.
void RegisterNativeFormManagerClass();
