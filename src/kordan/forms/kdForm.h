#pragma once
// The framework's base form. Forms are built in code: a descendant's
// constructor makes its controls, and the form is "created" (DoCreate, then
// OnCreate) once, when it is first polished, which Qt does before the first
// show (ensurePolished() does it at once). Creation gives a form whose colour
// is the button face the colour $F8F8F8, which its listed children follow
// (ApplyParentColor). Stand-alone there is no managed host: the form behaves
// as the platform's form plus the colour, the help keyword and kdm.
//
// Hosted (the bridge's native form manager exists), an MDI child becomes a
// borderless, scrolling form that the host places in a window of its own
// (smaller than 636 x 400, or its own minimum size, it scrolls): it asks the
// host for that window when it is created ("CreateHost"), tells it its
// caption ("SetText"), its stacking ("SetZOrder") and its first close
// ("DestroyHost"); a second close is refused.
#include "kdHostableForm.h"
#include "kdManager.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TForm.h"

#include <memory>

constexpr TColor kdFormColor = 0xF8F8F8;

class IKDNativeFormManager;

// The platform's release request: posted to a form, it frees the form.
constexpr unsigned CM_RELEASE = 0xB000 + 33;
// Posted to a framework form while hosted: send its main menu to the host
// again (forced), describe the active control's pop-up menu again, describe
// the tool bar again. Several posted in a row give one refresh.
constexpr unsigned kdHostMenuMessage = 1384;
constexpr unsigned kdHostPopupMenuMessage = 1385;
constexpr unsigned kdHostToolBarMessage = 1386;
// Smallest size a hosted form keeps before it scrolls, when its own
// constraints give none (pixels).
constexpr int kdHostedMinWidth = 636;
constexpr int kdHostedMinHeight = 400;

class TKDForm : public TForm, public IKDHostableForm
{
    Q_OBJECT

public:
    explicit TKDForm(QWidget *parent = nullptr);
    // params: what the application object hands to the form it opens;
    // swapper: where the host puts it.
    TKDForm(QWidget *parent, const Variant &params,
            TKDInteropDestinationSwapper swapper = TKDInteropDestinationSwapper::Current);
    // A hosted form that never closed tells the host its window goes
    // ("DestroyHost"); a failure there is dropped.
    ~TKDForm() override;

    TKDInteropDestinationSwapper Swapper() const { return m_swapper; }

    TKDManager *kdm() const { return m_kdm.get(); }
    const Variant &Params() const { return m_params; }
    // Replaces Params and fires kdm's OnWindowParmChange.
    void SetParams(const Variant &params);
    bool isCreated() const { return m_created; }

    // The platform's selection of the next control, callable from outside
    // (the grid leaves itself with Tab through it).
    bool SelectNextControl(QWidget *curControl, bool goForward, bool checkTabStop)
    {
        return SelectNext(curControl, goForward, checkTabStop);
    }

    // The keyword F1 uses when the form has neither keyword nor context: the
    // form's Name (objectName).
    virtual void GetHelpKeyword(QString &s) const { s = objectName(); }
    const QString &HelpKeyword() const { return m_helpKeyword; }
    void SetHelpKeyword(const QString &value) { m_helpKeyword = value; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int value) { m_helpContext = value; }
    // F1: takes the default keyword when needed; with Ctrl or Shift held
    // nothing happens (answers False).
    bool WMHelp(TShiftState shift);

    // IKDHostableForm.
    bool IsHosted() const override { return m_hosted; }
    bool IsStayOnTopHosted() const override { return m_stayOnTopHosted; }
    bool MustReparent() const override { return m_waitingForHost; }
    void BeginReparent() override { m_reparenting = true; }
    void EndReparent() override { m_reparenting = false; }
    void SetHostWindow(std::uintptr_t parentWnd) override;
    bool GetCloseResult() const override { return m_closeResult; }
    TKDReleaseMessage GetReleaseLaterMessage() const override { return m_releaseLater; }
    void SetReleaseLaterMessage(const TKDReleaseMessage &message) override { m_releaseLater = message; }

    // The minimum-size query, a registered message ("Velmor.IdMessageForManageConstraint")
    // that a scrolling form performs on itself for its scroll ranges: a
    // hosted form answers its minimum height for a non-zero wParam, else its
    // minimum width; a form not hosted 0.
    static unsigned GetConstraintMessage();
    int ConstraintAnswer(int wParam) const;
    // How many times DoClose ran.
    int CloseCount() const { return m_closeCount; }
    bool IsHostDestroyed() const { return m_hostDestroyed; }

    // Shows the form as a child of the application: an MDI child
    // stand-alone, a form in a window of its own in the host.
    virtual void ShowChild();
    // Moves the form to the top or the bottom: in the host's stacking while
    // hosted, among the windows otherwise.
    void SetZOrder(bool topMost);

    void DoShow() override;
    void DoHide() override;
    // Hosted: the window menu, the tool bar and the menus go to the host
    // (the menus by posted messages, after the activation).
    void Activate() override;
    // A hosted form with a window menu: the main form's window menu becomes
    // its own, and the menu goes to the host.
    void UpdateWindowMenu();
    // False while a hosted form is being shown; a hosted MDI main form asks
    // each hosted child first. The answer is kept for GetCloseResult.
    bool CloseQuery() override;
    // A hosted form closes once: later closes are refused (caNone).
    void DoClose(TCloseAction &Action) override;
    // With a manager the request is posted (CM_RELEASE), so that the host may
    // have it deferred; without one the platform's release.
    void Release() override;
    void WndProc(TMessage &Message) override;
    // In the host, Ctrl+Tab is not a dialog key of the form: it goes on to
    // the focused control as any key.
    bool DialogKey(Word Key, TShiftState Shift) override;
    // Empty hook run after OnShow.
    virtual void AfterShow() {}

    // Fired by DoCreate (after the colour); FormCreate is the framework's own
    // handler, which tells kdm.
    TNotifyEvent OnCreate;

protected:
    // Hosted, the host's window first; then the colour rule, OnCreate, and
    // kdm's Loaded (the window context); once per form.
    virtual void DoCreate();
    virtual void FormCreate() { m_kdm->DoWindowParmChange(); }
    // Run before DoCreate: a hosted MDI child waits for a host window, a
    // stay-on-top form in a host becomes a normal form.
    virtual void AdaptToHost();
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool handleEvent(QEvent *event);
    // Messages 1384 to 1386; True when the message is done with.
    bool handleHostMessage(IKDNativeFormManager *manager, TMessage &Message);
    // Asks the host for the form's window and binds the connector to it.
    void createHost(IKDNativeFormManager *manager);
    // Run before the form's window goes: a hosted form being released leaves
    // the stacking and the application forgets it, so that nothing
    // activated while the window goes finds the form half freed.
    void DestroyWindowHandle();
    // Sends the caption to the host while hosted.
    void sendText();
    // "SetText", "SetZOrder", "DestroyHost" to the host (answers dropped).
    void callHost(const QString &command, const QString &argument);

    std::unique_ptr<TKDManager> m_kdm;
    Variant m_params;
    QString m_helpKeyword;
    int m_helpContext = 0;
    bool m_created = false;
    bool m_inDoShow = false;
    bool m_shownOnce = false;
    bool m_hosted = false;
    // The host's answer to "CreateHost" failed (and was reported).
    bool m_hostRefused = false;
    bool m_reparenting = false;
    bool m_settingHost = false;
    bool m_waitingForHost = false;
    bool m_closeResult = false;
    int m_closeCount = 0;
    // While set, focus given to the form waits until it is shown.
    bool m_focusDeferred = false;
    bool m_focusKept = false;
    bool m_hostDestroyed = false;
    bool m_releaseSeen = false;
    bool m_stayOnTopHosted = false;
    TKDInteropDestinationSwapper m_swapper = TKDInteropDestinationSwapper::Current;
    int m_minWidth = 0;
    int m_minHeight = 0;
    TKDReleaseMessage m_releaseLater;
};

class QTabWidget;

// The form whose page control Ctrl+F11 and Ctrl+F12 switch. Hosted: the
// active form, else the topmost hosted TKDForm of the host's stacking; null
// when none. Without a host there is no MDI child form: null.
TKDForm *kdGetActiveChildForm();
// Hosted: the manager's hosted child forms; none without a managed host.
int kdGetChildFormCount();
// control itself when it is a page control, else the nearest page control
// among its parents below root; nullptr when control is nullptr or the walk
// reaches root.
QTabWidget *kdFindPageControl(const QWidget *root, QWidget *control);
