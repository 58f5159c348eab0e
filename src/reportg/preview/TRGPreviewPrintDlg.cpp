/*
 * Runs a print job behind a small modal window of fixed size. A zero-delay timer set in the
 * constructor starts the job from the event loop that exec runs, so the public fields must be
 * filled in before Run is called. The job sets the label before a page and, after it, lets the
 * dialog's waiting input through and reads Cancelled. An exception is held until exec has returned
 * and then goes on to Run's caller.
 */
#include "TRGPreviewPrintDlg.h"

#include "RGDialogInputGuard.h"
#include "TRGPreviewPrinting.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TRGPreviewPrintDlg::TRGPreviewPrintDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Impression en cours ...."));
    setFixedSize(354, 103);
    m_label = new QLabel(this);
    m_label->setGeometry(36, 20, 305, 13);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setGeometry(128, 48, 75, 21);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { Cancelled = true; });
    // The work starts once the dialog runs its own loop.
    QTimer::singleShot(0, this, [this] { work(); });
}

QString TRGPreviewPrintDlg::LabelText() const
{
    return m_label->text();
}

void TRGPreviewPrintDlg::Run()
{
    exec();
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void TRGPreviewPrintDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Just raises the flag: the dialog stays open until work has finished the page in hand and
        // calls done.
        Cancelled = true;
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TRGPreviewPrintDlg::closeEvent(QCloseEvent *event)
{
    // Closing in mid-job counts as a cancel; the window must outlive work, which still uses its
    // label.
    if (m_working) {
        Cancelled = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TRGPreviewPrintDlg::work()
{
    m_working = true;
    try {
        RGDialogInputGuard guard(this);
        if (Preview) {
            TRGPreviewPrintSteps steps;
            steps.Starting = [this](int index) {
                QString text = FormatText;
                // FormatText is copied first, so its %d is there again for the next page; index 0
                // shows as 1.
                m_label->setText(text.replace(QLatin1String("%d"), QString::number(index + 1)));
            };
            steps.Printed = [&](int index) {
                if (OnPagePrinted)
                    OnPagePrinted(index);
                guard.pump();
                return !Cancelled;
            };
            TRGPreviewPrinting::PrintPages(*Preview, steps);
        }
    } catch (...) {
        // An exception must not travel through Qt's event loop, so Run raises it later.
        m_failure = std::current_exception();
    }
    m_working = false;
    done(QDialog::Accepted);
}
