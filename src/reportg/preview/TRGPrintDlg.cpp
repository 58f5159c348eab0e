/*
 * Runs page generation step by step inside a modal dialog. The constructor queues work() on a zero
 * timer, so the caller sets the fields before Run, whose event loop starts it. Buttons, keys and
 * closing only raise the print's Aborted flag, which the loops in work() test after each step. An
 * exception is kept in m_failure until Run can raise it.
 */
#include "TRGPrintDlg.h"

#include "RGDialogInputGuard.h"
#include "TRGPreviewScrollBox.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/core/TRGReport.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

bool rgIsReportComplete(const TRGPrint &print)
{
    // A print without a report is never complete, nor is one with a custom page still pending.
    return print.Report() && print.Report()->GetReportGenerated() && !print.CustomPagePending;
}

namespace {

QString pageLabel(const QString &format, int page)
{
    QString text = format;
    // Works on a copy because replace() changes the text in place: "Page %d" with 3 gives "Page
    // 3".
    return text.replace(QLatin1String("%d"), QString::number(page));
}

} // namespace

TRGPrintDlg::TRGPrintDlg(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(424, 80);
    m_label = new QLabel(this);
    m_label->setGeometry(0, 16, 425, 13);
    m_label->setAlignment(Qt::AlignCenter);
    auto *cancel = new QPushButton(QStringLiteral("&Annuler"), this);
    cancel->setGeometry(174, 48, 75, 25);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { stop(); });
    // The work starts once the dialog runs its own loop.
    QTimer::singleShot(0, this, [this] { work(); });
}

QString TRGPrintDlg::LabelText() const
{
    return m_label->text();
}

void TRGPrintDlg::Run()
{
    exec();
    // The exchange empties m_failure, so the same failure is not raised twice.
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void TRGPrintDlg::stop()
{
    // With a preview the print is asked for again, as a step may have replaced the one stored in
    // Print.
    TRGPrint *print = Preview ? Preview->CurrentPrint() : Print;
    if (print)
        print->Aborted = true;
}

void TRGPrintDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Escape must not reach QDialog, which would close the dialog while work() is still
        // running.
        stop();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRGPrintDlg::closeEvent(QCloseEvent *event)
{
    // Closing while working stops the work, which then closes the dialog.
    if (m_working) {
        stop();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TRGPrintDlg::work()
{
    m_working = true;
    try {
        RGDialogInputGuard guard(this);
        bool go = true;
        if (Preview) {
            do {
                Print = Preview->CurrentPrint();
                if (!Print)
                    break;
                const TRGRun *run = rgRunOf(Print->Report());
                // With a target of 2, a finished report 1 goes on and a finished report 2 stops
                // here, before another step.
                if (run && !Print->InputGridMode() && TargetReport != -1 && run->ReportNumber() >= TargetReport
                    && rgIsReportComplete(*Print))
                    break;
                m_label->setText(pageLabel(FormatText, qMax(1, Print->GetAbsolutePageNumber())));
                guard.pump();
                go = !ContinueCheck || ContinueCheck();
                // A step may switch reports, freeing the print it began with.
                Print = Preview->CurrentPrint();
                go = go && Print && !Print->Aborted;
            } while (go);
        } else if (Print) {
            m_label->setText(pageLabel(FormatText, 1));
            do {
                guard.pump();
                // The flag is read last, so after a cancel taken by pump() GeneratePage is still
                // called once.
                go = Print->GeneratePage() != 0 && (!ContinueCheck || ContinueCheck()) && !Print->Aborted;
                m_label->setText(pageLabel(FormatText, qMax(1, Print->GetAbsolutePageNumber())));
            } while (go);
        }
    } catch (...) {
        // The exception is held because it must not travel through the Qt event loop that called
        // this method.
        m_failure = std::current_exception();
    }
    // Cleared before done(), since closeEvent refuses to close while it is set.
    m_working = false;
    done(QDialog::Accepted);
}
