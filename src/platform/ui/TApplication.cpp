#include "platform/ui/TApplication.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/HintController.h"
#include "platform/ui/ModalDialogLoops.h"
#include "platform/ui/ToolkitTranslation.h"

#include "platform/ui/TForm.h"

#include <QMessageBox>
#include <QPointer>

namespace {
TApplication::TExceptionEvent onException;
QString title;
std::uintptr_t handle = 0;
TApplication::TModalEvent onModalBegin;
TApplication::TModalEvent onModalEnd;
int modalLevel = 0;
QPointer<TForm> mainForm;
TApplication::TIdleEvent onIdle;
TApplication::TMessageEvent onMessage;

void fireModalEvent(const TApplication::TModalEvent &handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (...) {
        TApplication::HandleException(nullptr);
    }
}
} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    ToolkitTranslation::Install();
    ModalDialogLoops::install();
}

TApplication::~TApplication()
{
    HintController::ReleaseHintWindow();
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(receiver);
        return true;
    }
}

QString TApplication::Title()
{
    return title;
}

void TApplication::SetTitle(const QString &value)
{
    title = value;
}

std::uintptr_t TApplication::Handle()
{
    return handle;
}

void TApplication::SetHandle(std::uintptr_t value)
{
    handle = value;
}

void TApplication::SetOnException(TExceptionEvent handler)
{
    onException = std::move(handler);
}

void TApplication::HandleException(QObject *Sender)
{
    const auto report = [Sender](const Exception &e) {
        if (onException) {
            onException(Sender, e);
        } else if (qApp) {
            QMessageBox::critical(nullptr, title.isEmpty() ? QApplication::applicationName() : title, e.Message());
        }
    };
    // The handler itself must not let anything out: this is the last stop.
    try {
        try {
            throw;
        } catch (const EAbort &) {
        } catch (const Exception &e) {
            report(e);
        } catch (const std::exception &e) {
            report(Exception(QString::fromUtf8(e.what())));
        } catch (...) {
            report(Exception(QStringLiteral("Exception inconnue")));
        }
    } catch (...) {
        qWarning("Exception raised while handling an exception");
    }
}

TApplication::TModalEvent TApplication::OnModalBegin()
{
    return onModalBegin;
}

void TApplication::SetOnModalBegin(TModalEvent handler)
{
    ModalDialogLoops::install();
    onModalBegin = std::move(handler);
}

TApplication::TModalEvent TApplication::OnModalEnd()
{
    return onModalEnd;
}

void TApplication::SetOnModalEnd(TModalEvent handler)
{
    ModalDialogLoops::install();
    onModalEnd = std::move(handler);
}

void TApplication::SetOnIdle(TIdleEvent handler)
{
    onIdle = std::move(handler);
}

const TApplication::TIdleEvent &TApplication::OnIdle()
{
    return onIdle;
}

void TApplication::SetOnMessage(TMessageEvent handler)
{
    onMessage = std::move(handler);
}

const TApplication::TMessageEvent &TApplication::OnMessage()
{
    return onMessage;
}

TForm *TApplication::MainForm()
{
    return mainForm;
}

void TApplication::SetMainForm(TForm *form)
{
    mainForm = form;
}

void TApplication::ControlDestroyed(QWidget *control)
{
    if (control && mainForm.data() == control)
        mainForm = nullptr;
}

int TApplication::ModalLevel()
{
    return modalLevel;
}

TApplication::ModalLoopScope::ModalLoopScope()
{
    if (modalLevel++ == 0)
        fireModalEvent(onModalBegin);
}

TApplication::ModalLoopScope::~ModalLoopScope()
{
    if (--modalLevel == 0)
        fireModalEvent(onModalEnd);
}
