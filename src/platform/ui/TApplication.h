#pragma once
// The platform application: the one place where an exception that leaves an
// event handler is caught (notify), so that none crosses Qt's event loop. The
// silent abort (EAbort) ends there without a word; any other exception goes to
// OnException (the framework installs its own handler there), or is shown in a
// message box when none is set. It loads the toolkit's French texts when it
// starts.
#include <QApplication>
#include <QString>
#include <cstdint>
#include <functional>

class Exception;
class TForm;

class TApplication : public QApplication
{
public:
    using TExceptionEvent = std::function<void(QObject *Sender, const Exception &E)>;

    TApplication(int &argc, char **argv);
    ~TApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // The application's title: the caption of message boxes that have none
    // of their own. It is kept apart from the toolkit's display name, which
    // the window system would append to every window's own caption.
    static QString Title();
    static void SetTitle(const QString &title);

    // The application's window handle: 0 in a program (Qt gives the
    // application no window of its own); inside a managed host, the host's
    // window that the application was handed, which the application must
    // never destroy.
    static std::uintptr_t Handle();
    static void SetHandle(std::uintptr_t handle);

    // The handler of every exception caught; empty shows a message box.
    static void SetOnException(TExceptionEvent handler);
    // Called inside a catch block: handles the exception being caught. An
    // exception that is not one of ours reaches the handler as an Exception
    // holding its text.
    static void HandleException(QObject *Sender);

    // Fired when the outermost modal loop starts and when it ends (nested
    // loops fire nothing). A dialog shown modally (QDialog::exec, message
    // boxes) counts as a loop until it is hidden or freed. The one handler of each replaces the former; a
    // handler that raises goes to HandleException.
    using TModalEvent = std::function<void()>;
    static TModalEvent OnModalBegin();
    static void SetOnModalBegin(TModalEvent handler);
    static TModalEvent OnModalEnd();
    static void SetOnModalEnd(TModalEvent handler);
    // The application's idle work (the host's idle notice runs it when the
    // library is hosted); empty: none.
    using TIdleEvent = std::function<void()>;
    static void SetOnIdle(TIdleEvent handler);
    static const TIdleEvent &OnIdle();
    // Offered each window message of a host's loop first; sets Handled when
    // it takes it. Empty: none taken.
    using TMessageEvent = std::function<void(unsigned Msg, std::intptr_t WParam, std::intptr_t LParam, bool &Handled)>;
    static void SetOnMessage(TMessageEvent handler);
    static const TMessageEvent &OnMessage();

    // The application's main form, null when none (a library in a host
    // usually has none); forgotten when the form is freed.
    static TForm *MainForm();
    static void SetMainForm(TForm *form);
    // A control whose window goes: the application forgets it at once, not
    // only once it is freed.
    static void ControlDestroyed(QWidget *control);

    // The modal loops running now, the outermost included.
    static int ModalLevel();
    // Every modal loop of a form runs inside one of these.
    class ModalLoopScope
    {
    public:
        ModalLoopScope();
        ~ModalLoopScope();
        ModalLoopScope(const ModalLoopScope &) = delete;
        ModalLoopScope &operator=(const ModalLoopScope &) = delete;
    };
};
