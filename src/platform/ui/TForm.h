#pragma once
// The platform's form: a top-level window that previews keys (KeyPreview), takes
// the special keys its controls do not keep (Tab and arrows move the focus,
// Enter clicks the default button, Escape the cancel button) and runs modally
// until its ModalResult is set.
#include "platform/ui/KeyControl.h"
#include "platform/ui/MessageTarget.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TControlScrollBar.h"

#include <QWidget>
#include <functional>
#include <memory>

class FormAutoScroll;
class QEventLoop;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
// Stored for the managed host, which reads it when it places a form; only
// fsStayOnTop changes the window (it stays above the others).
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };

class TForm : public QWidget, public KeyControl, public MessageTarget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // The form a control stands on: the top-level TForm of its window.
    static TForm *GetParentForm(const QWidget *control);

    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool value) { m_keyPreview = value; }

    TModalResult ModalResult() const { return m_modalResult; }
    // While the form is shown modally, anything but mrNone ends ShowModal
    // once the event being handled is finished.
    void SetModalResult(TModalResult value);
    bool isShownModal() const { return m_loop != nullptr; }
    // Shows the form application-modal and returns the ModalResult that ended
    // it. Raises EInvalidOperation for a form already visible.
    TModalResult ShowModal();
    // Modal: ModalResult := mrCancel. Otherwise CloseQuery, then DoClose with
    // caHide, and the action chosen.
    void Close();
    // Frees the form once the event being handled is finished.
    virtual void Release();

    TFormStyle FormStyle() const { return m_formStyle; }
    void SetFormStyle(TFormStyle value);
    // Without border and caption (the border style "none"). Safe while the
    // form is being polished or shown, unlike a change of Qt's window flags
    // (which re-parents, hence hides, the window).
    void SetBorderless(bool value);

    // With AutoScroll the form shows scroll bars while what it holds does not
    // fit, instead of squeezing it (see FormAutoScroll). Off by default: forms
    // here are sized to their content.
    bool AutoScroll() const { return m_autoScroll != nullptr; }
    void SetAutoScroll(bool value);
    TControlScrollBar *HorzScrollBar() { return &m_horzScrollBar; }
    TControlScrollBar *VertScrollBar() { return &m_vertScrollBar; }

    // The focused control of the form.
    QWidget *ActiveControl() const;
    void SetActiveControl(QWidget *control);
    // Focuses the next (or previous) control after current in tab order,
    // wrapping; with checkTabStop only controls that take the focus by Tab.
    // within, when given, limits the search to its children. False when no
    // other control can take the focus.
    bool SelectNext(QWidget *current, bool goForward, bool checkTabStop, QWidget *within = nullptr);

    // A special key that the focused control does not keep: Tab and the arrows
    // move the focus; the other keys, and these with Alt, are offered to every
    // control of the form in order (BroadcastDialogKey).
    bool DialogKey(Word Key, TShiftState Shift) override;
    // Offers the key to each control under parent, depth first in child order,
    // until one uses it. Forms placed inside are walked, not asked.
    static bool BroadcastDialogKey(QWidget *parent, Word Key, TShiftState Shift);
    virtual bool CloseQuery();
    virtual void DoClose(TCloseAction &Action);
    virtual void DoShow();
    virtual void DoHide();
    // The form's window became (stopped being) the active window.
    virtual void Activate();
    virtual void Deactivate();

    int DialogCode() const override { return 0; }
    // The help topic of the form; 0 for none.
    int HelpContext = 0;
    void WndProc(TMessage &Message) override;

    std::function<void(QObject *Sender, bool &CanClose)> OnCloseQuery;
    std::function<void(QObject *Sender, TCloseAction &Action)> OnClose;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setWindowFlagInPlace(Qt::WindowType flag, bool on);

    bool m_keyPreview = false;
    TFormStyle m_formStyle = fsNormal;
    TModalResult m_modalResult = mrNone;
    QEventLoop *m_loop = nullptr;
    TControlScrollBar m_horzScrollBar{sbHorizontal};
    TControlScrollBar m_vertScrollBar{sbVertical};
    // After the bars, which it works on.
    std::unique_ptr<FormAutoScroll> m_autoScroll;
};
