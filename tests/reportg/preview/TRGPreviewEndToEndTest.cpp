// A report of three pages in the standard preview, paged with the keys and
// printed to the built-in "PDF" printer; the file is read back with the
// system's PDF tools. The same printer asking its file in the program's real
// save dialog, answered by keys.
#include "fixtures/reportg/ReportBuilder.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "platform/ui/ToolkitTranslation.h"
#include "platform/ui/testing/UiTesting.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/design/ui/TRGDialogUserInterface.h"
#include "reportg/preview/TRGPreviewToolBar.h"
#include "reportg/preview/TRGStandardPreview.h"
#include "support/PreviewFixture.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>

using namespace previewtest;

namespace {

QString toolOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The program's printers on a machine without any queue: the built-in PDF
// printer alone, selected.
void installThePdfPrinterAlone()
{
    rgSetPrinterFactory([] {
        return std::make_unique<TRGPrinter>(
            std::make_unique<ProgramPrinterBackend>(
                std::make_unique<ScriptedPrinterBackend>(QStringList(), QString()), true),
            QStringList());
    });
    auto &printer = dynamic_cast<TRGPrinter &>(rgPrinter());
    EXPECT_TRUE(printer.GetPrinters().contains(QStringLiteral("PDF")));
    printer.SetPrinter(QStringLiteral("PDF"));
}

// A report of three pages, page n titled "Page n", shown in the standard
// preview (freed with its window).
struct ThreePagesInThePreview
{
    ThreePagesInThePreview()
    {
        builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 100);
        print = std::make_unique<TRGPrint>(&builder.report(), TRGGenerateParams());
        print->SetLayoutControls(PagedReport::pagedLayout(3));
        print->Start(0);
        form->Preview()->LinkPrint(print.get());
        form->Show();
    }
    ~ThreePagesInThePreview()
    {
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ThreePagesInThePreview(const ThreePagesInThePreview &) = delete;
    ThreePagesInThePreview &operator=(const ThreePagesInThePreview &) = delete;

    rgfixtures::ReportBuilder builder;
    std::unique_ptr<TRGPrint> print;
    TRGStandardPreview *form = new TRGStandardPreview;
};

TEST(PreviewEndToEnd, ThreePagesPagedWithKeysThenPrintedToThePDFPrinter)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    QTemporaryDir folder;
    ScriptedReportUi ui;
    ui.fileName = folder.filePath(QStringLiteral("etat.pdf"));
    installThePdfPrinterAlone();
    {
        ThreePagesInThePreview shown;
        TRGStandardPreview *form = shown.form;
        QWidget *window = form;
        auto press = [window](int key) {
            QWidget *target = QApplication::focusWidget();
            if (!target || target->window() != window)
                target = window;
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        EXPECT_EQ(form->Preview()->AbsolutePage(), 1);
        press(Qt::Key_PageDown);
        press(Qt::Key_PageDown);
        EXPECT_EQ(form->Preview()->AbsolutePage(), 3);
        press(Qt::Key_PageUp);
        EXPECT_EQ(form->Preview()->AbsolutePage(), 2);
        EXPECT_EQ(form->ToolBar()->PageNumberLabel->text(), QStringLiteral("Page : 2"));

        form->ToolBar()->PrintReportSpeedButton->click();
        EXPECT_EQ(form->Preview()->AbsolutePage(), 2) << "printing does not move the preview";
    }
    rgSetPrinterFactory(nullptr);

    ASSERT_TRUE(QFile::exists(ui.fileName)) << ui.messages.join(QLatin1Char('\n')).toStdString();
    const QString info = toolOutput(QStringLiteral("pdfinfo"), {ui.fileName});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842")) || info.contains(QStringLiteral("595.2")))
        << "an A4 sheet: " << info.toStdString();
    const QString text = toolOutput(QStringLiteral("pdftotext"), {ui.fileName, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3) << text.toStdString();
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(pages.at(page - 1).contains(QStringLiteral("Page %1").arg(page))) << text.toStdString();
}

// The user in front of the save dialog and of its replace question, acting
// on the real widgets as each opens. Each step acts once, on the kind of
// window it is for; a window met with no step for it is closed after a
// while, as a failure.
class SaveDialogUser
{
public:
    struct Step
    {
        enum Kind { TypeName, AnswerReplace, Escape } kind;
        // TypeName: the name typed (no folder), and the folder the dialog is
        // first moved to through its own API (empty: where it opened).
        QString name;
        QString folder;
        // AnswerReplace: the button clicked.
        QMessageBox::StandardButton answer = QMessageBox::No;
    };

    std::deque<Step> steps;
    // What was seen: each save dialog's folder and filters, each question.
    QStringList folders;
    QStringList filters;
    QStringList questions;

    SaveDialogUser()
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (m_acting || !modal || !modal->isVisible())
            return;
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        auto *question = qobject_cast<QMessageBox *>(modal);
        if (steps.empty()) {
            if ((dialog || question) && ++m_idleTicks > 500) {
                ADD_FAILURE() << "left open: " << modal->windowTitle().toStdString();
                static_cast<QDialog *>(modal)->reject();
            }
            return;
        }
        m_idleTicks = 0;
        const Step step = steps.front();
        if (!(step.kind == Step::AnswerReplace ? question != nullptr : dialog != nullptr))
            return;
        steps.pop_front();
        m_acting = true;
        // Acted on from a slot of its own: accepting may open the question,
        // whose modal loop this poll must be free to answer.
        QPointer<QWidget> window(modal);
        QTimer::singleShot(0, &m_poll, [this, window, step] {
            m_acting = false;
            if (window)
                act(window, step);
        });
    }

    void act(QWidget *window, const Step &step)
    {
        if (step.kind == Step::AnswerReplace) {
            auto *question = static_cast<QMessageBox *>(window);
            questions << question->text();
            UiTesting::mouseClick(question->button(step.answer));
            return;
        }
        auto *dialog = static_cast<QFileDialog *>(window);
        UiTesting::activate(dialog);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        if (step.kind == Step::Escape) {
            UiTesting::typeKey(UiTesting::Key{Qt::Key_Escape}, edit);
            return;
        }
        folders << QDir(dialog->directory()).absolutePath();
        filters << dialog->nameFilters().join(QStringLiteral(";;"));
        if (!step.folder.isEmpty())
            dialog->setDirectory(step.folder);
        UiTesting::typeKey(UiTesting::Key{Qt::Key_A, Qt::ControlModifier}, edit);
        UiTesting::typeText(step.name);
        UiTesting::typeKey(UiTesting::Key{Qt::Key_Return}, edit);
    }

    QTimer m_poll;
    bool m_acting = false;
    int m_idleTicks = 0;
};

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray contentsOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's save dialog asks the built-in "PDF" printer's file: a name
// typed in it is written, the folder is kept for the next question, an
// existing file is replaced only when the user says so, Escape writes
// nothing.
TEST(PreviewEndToEnd, ThePDFPrinterAsksItsFileInTheSaveDialog)
{
    ToolkitTranslation::Install();
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("etat.pdf"));
    const QString kept = folder.filePath(QStringLiteral("ancien.pdf"));
    TRGDialogUserInterface dialogs;
    IRGReportUserInterface *previousUi = rgSetUserInterface(&dialogs);
    installThePdfPrinterAlone();
    SaveDialogUser user;
    {
        ThreePagesInThePreview shown;
        QToolButton *printAll = shown.form->ToolBar()->PrintReportSpeedButton;
        // What the button runs, called straight for a cancel: the user's
        // abort it raises is taken silently by the program's event loop, and
        // must not be thrown through Qt's frames here.
        TRGPreviewToolBar *bar = shown.form->ToolBar();
        auto printAllCancelled = [&] {
            shown.form->Preview()->PrintReport(bar->PrintPDFReportSpeedButton->isHidden());
        };

        // The name typed without its extension, in the folder chosen.
        user.steps = {{SaveDialogUser::Step::TypeName, QStringLiteral("etat"), folder.path()}};
        printAll->click();
        EXPECT_TRUE(user.steps.empty()) << "no save dialog was seen";
        ASSERT_EQ(user.filters.size(), 1);
        EXPECT_TRUE(user.filters.at(0).contains(QStringLiteral("(*.pdf)"))) << user.filters.at(0).toStdString();
        ASSERT_TRUE(QFile::exists(target)) << filesIn(folder.path()).join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(contentsOf(target).startsWith("%PDF"));
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            const QString text = toolOutput(QStringLiteral("pdftotext"), {target, QStringLiteral("-")});
            for (int page = 1; page <= 3; ++page)
                EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page))) << text.toStdString();
        }

        // An existing file, kept when the replace question is answered
        // "Non"; the dialog opens where the last file was saved.
        QFile old(kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("ancien");
        old.close();
        const QStringList before = filesIn(folder.path());
        user.steps = {{SaveDialogUser::Step::TypeName, QStringLiteral("ancien.pdf"), QString()},
                      {SaveDialogUser::Step::AnswerReplace, {}, {}, QMessageBox::No},
                      {SaveDialogUser::Step::Escape, {}, {}}};
        EXPECT_THROW(printAllCancelled(), ERGPrintingAborted);
        EXPECT_TRUE(user.steps.empty());
        ASSERT_EQ(user.folders.size(), 2);
        EXPECT_EQ(user.folders.at(1), QDir(folder.path()).absolutePath());
        ASSERT_EQ(user.questions.size(), 1);
        EXPECT_TRUE(user.questions.at(0).contains(QStringLiteral("ancien.pdf"))) << user.questions.at(0).toStdString();
        EXPECT_EQ(contentsOf(kept), QByteArray("ancien"));
        EXPECT_EQ(filesIn(folder.path()), before);

        // Escape: nothing written.
        user.steps = {{SaveDialogUser::Step::Escape, {}, {}}};
        EXPECT_THROW(printAllCancelled(), ERGPrintingAborted);
        EXPECT_TRUE(user.steps.empty());
        EXPECT_EQ(filesIn(folder.path()), before);
        EXPECT_EQ(contentsOf(kept), QByteArray("ancien"));
    }
    rgSetPrinterFactory(nullptr);
    rgSetUserInterface(previousUi);
}

} // namespace
