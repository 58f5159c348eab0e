// A report of three pages in the standard preview, paged with the keys and
// printed to the built-in "PDF" printer; the file is read back with the
// system's PDF tools.
#include "fixtures/reportg/ReportBuilder.h"
#include "platform/print/ProgramPrinterBackend.h"
#include "platform/print/support/ScriptedPrinterBackend.h"
#include "reportg/engine/TRGPrinter.h"
#include "reportg/preview/TRGPreviewToolBar.h"
#include "reportg/preview/TRGStandardPreview.h"
#include "support/PreviewFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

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

TEST(PreviewEndToEnd, ThreePagesPagedWithKeysThenPrintedToThePDFPrinter)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    QTemporaryDir folder;
    ScriptedReportUi ui;
    ui.fileName = folder.filePath(QStringLiteral("etat.pdf"));
    // The program's printers on a machine without any queue: the built-in
    // PDF printer alone.
    rgSetPrinterFactory([] {
        return std::make_unique<TRGPrinter>(
            std::make_unique<ProgramPrinterBackend>(
                std::make_unique<ScriptedPrinterBackend>(QStringList(), QString()), true),
            QStringList());
    });
    {
        auto &printer = dynamic_cast<TRGPrinter &>(rgPrinter());
        ASSERT_TRUE(printer.GetPrinters().contains(QStringLiteral("PDF")));
        printer.SetPrinter(QStringLiteral("PDF"));

        rgfixtures::ReportBuilder builder;
        builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 100);
        TRGPrint print(&builder.report(), TRGGenerateParams());
        print.SetLayoutControls(PagedReport::pagedLayout(3));
        print.Start(0);

        auto *form = new TRGStandardPreview;
        form->Preview()->LinkPrint(&print);
        form->Show();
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
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

} // namespace
