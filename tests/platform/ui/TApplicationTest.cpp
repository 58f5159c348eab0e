/*
 * Exercises the application-wide hooks: the exception handler, fed by exceptions thrown and caught
 * on the spot, and the pair of notices around modal loops. The hooks are static, so they outlast a
 * test; each test sets its own and puts back an empty one before the locals they capture are gone.
 * Dialogs that block are closed by zero-delay timers queued beforehand, which run once the
 * dialog's own event loop turns.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

TEST(TApplication, SilentAbortNeverReachesTheHandler)
{
    QStringList seen;
    TApplication::SetOnException(
        [&](QObject *, const Exception &e) { seen << QStringLiteral("%1:%2").arg(e.ClassName(), e.Message()); });
    // Exceptions of the platform, a standard one and a thrown int all arrive as an Exception. The
    // int has no message of its own, so a fixed text stands in; both EAbort forms, with and
    // without text, leave no entry.
    const std::function<void()> raisers[] = {
        [] { throw EAbort(QStringLiteral("quiet")); },
        [] { throw EConvertError(QStringLiteral("bad")); },
        [] { throw std::runtime_error("std"); },
        [] { throw 42; },
        [] { throw EAbort(); },
    };
    for (const auto &raise : raisers) {
        try {
            raise();
        } catch (...) {
            // No exception is passed, so the call has to be made inside the catch block, where the
            // one being handled is still current.
            TApplication::HandleException(nullptr);
        }
    }
    TApplication::SetOnException({});
    EXPECT_EQ(seen, QStringList({"EConvertError:bad", "Exception:std", "Exception:Exception inconnue"}));
}

TEST(TApplication, HandlerThatRaisesDoesNotEscape)
{
    TApplication::SetOnException([](QObject *, const Exception &) { throw std::runtime_error("again"); });
    EXPECT_NO_THROW({
        try {
            throw EConvertError(QStringLiteral("x"));
        } catch (...) {
            TApplication::HandleException(nullptr);
        }
    });
    TApplication::SetOnException({});
}

namespace {

// The modal notices as they come: "[" at the start, "]" at the end.
struct ModalNotices
{
    QString seen;
    ModalNotices()
    {
        TApplication::SetOnModalBegin([this] { seen += u'['; });
        TApplication::SetOnModalEnd([this] { seen += u']'; });
    }
    ~ModalNotices()
    {
        TApplication::SetOnModalBegin({});
        TApplication::SetOnModalEnd({});
    }
};

// Ends the modal dialog on top, as its user would.
void closeTopDialog()
{
    // With no modal widget, or one that is not a QDialog, the cast gives null and nothing is
    // closed.
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
}

void closeTopDialogLater()
{
    // Must be queued before the blocking call: exec() does not return until the dialog closes, so
    // a later line would never be reached.
    QTimer::singleShot(0, qApp, closeTopDialog);
}

} // namespace

TEST(TApplication, ModalNoticesBracketTheOutermostLoopOfDialogsAndMessageBoxesOnce)
{
    struct Case
    {
        const char *name;
        std::function<void()> run;
        QString notices;
    };
    const std::vector<Case> cases = {
        {"a message box", [] {
             closeTopDialogLater();
             QMessageBox::information(nullptr, QStringLiteral("Titre"), QStringLiteral("Texte"));
         }, "[]"},
        {"a dialog run by exec", [] {
             QDialog dialog;
             closeTopDialogLater();
             dialog.exec();
         }, "[]"},
        {"a message box over a message box", [] {
             // Runs inside the lower box's loop. The upper box blocks here until its timer rejects
             // it; the lower one is then on top and closeTopDialog ends it. Two loops were
             // entered, yet one pair of notices is expected.
             QTimer::singleShot(0, qApp, [] {
                 closeTopDialogLater();
                 QMessageBox::warning(nullptr, QStringLiteral("Dessus"), QStringLiteral("Texte"));
                 closeTopDialog();
             });
             QMessageBox::information(nullptr, QStringLiteral("Dessous"), QStringLiteral("Texte"));
         }, "[]"},
        {"a message box inside a form's modal loop", [] {
             TForm form;
             QTimer::singleShot(0, &form, [&form] {
                 closeTopDialogLater();
                 QMessageBox::question(&form, QStringLiteral("Titre"), QStringLiteral("Texte"));
                 form.SetModalResult(mrOk);
             });
             form.ShowModal();
         }, "[]"},
        {"a dialog shown without modality", [] {
             QDialog dialog;
             dialog.show();
             dialog.hide();
         }, ""},
        {"a modal dialog freed while shown", [] {
             auto *dialog = new QDialog;
             dialog->setModal(true);
             dialog->show();
             delete dialog;
         }, "[]"},
        {"a modal dialog shown, hidden and shown again", [] {
             QDialog dialog;
             dialog.setModal(true);
             dialog.show();
             // Showing a dialog that is already visible adds no "[": the expected text has one
             // pair for each time it really appears.
             dialog.show();
             dialog.hide();
             dialog.show();
             dialog.hide();
         }, "[][]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so seen starts empty and the hooks are removed before the next
        // case installs its own.
        ModalNotices notices;
        c.run();
        EXPECT_EQ(notices.seen, c.notices);
        // A level left above 0 would make the next case look nested and lose its notices.
        EXPECT_EQ(TApplication::ModalLevel(), 0);
    }
}
