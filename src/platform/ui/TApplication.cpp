#include "platform/ui/TApplication.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/HintController.h"
#include "platform/ui/ToolkitTranslation.h"

#include <QMessageBox>
#include <QPointer>

namespace {
TApplication::TExceptionEvent onException;
QString title;
std::uintptr_t handle = 0;
QPointer<QWidget> mainForm;
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    ToolkitTranslation::Install();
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

QWidget *TApplication::MainForm()
{
    return mainForm;
}

void TApplication::SetMainForm(QWidget *form)
{
    mainForm = form;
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
