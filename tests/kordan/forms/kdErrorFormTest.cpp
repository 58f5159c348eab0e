#include "kordan/QStringPrint.h"
#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdButton.h"
#include "kordan/forms/kdErrorForm.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/testing/UiTesting.h"
#include "kordan/TestAppli.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const QStringList logLines = {QString(), QStringLiteral("Division par zéro."),
                              QStringLiteral("quenor - Adresse : 00000000 / EDivByZero"),
                              QStringLiteral(" - 14/12/2026 10:00")};
const QString faultReport = QStringLiteral("Fault : Division par zéro.\r\nClassName : EDivByZero\r\nMessage : \r\n"
                                           "Date/time : 14/12/2026 10:00\r\nStack dump\r\n----------\r\n00001234\r\n");

// Shows the form modally, focuses focus and types key once the loop runs.
TModalResult typeIntoModal(TKDErrorForm &form, QWidget *focus, const UiTesting::Key &key)
{
    QTimer::singleShot(0, &form, [&form, focus, key] {
        UiTesting::activate(&form);
        focus->setFocus();
        UiTesting::typeKey(key);
        // A key that ended nothing leaves the form waiting.
        QTimer::singleShot(0, &form, [&form] {
            if (form.ModalResult() == mrNone)
                form.SetModalResult(mrAbort);
        });
    });
    return form.ShowModal();
}

} // namespace

TEST(TKDErrorForm, BuiltAsTheProgramShowsIt)
{
    TKDErrorForm form(TKDErrorFormData(logLines, faultReport));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Problème d'exécution"));
    EXPECT_EQ(form.size(), QSize(463, 288));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.mTitle->toPlainText(),
              QStringLiteral("Un problème a été détecté dans votre application. Si le problème se reproduit, \n"
                             "veuillez noter les informations ci-dessous et contacter votre support logiciel."));
    EXPECT_TRUE(form.mTitle->font().bold());
    EXPECT_TRUE(form.mErrMess->isReadOnly());
    EXPECT_EQ(form.mErrMess->toPlainText(), logLines.join(QLatin1Char('\n')));
    EXPECT_EQ(form.Report(), faultReport);
    EXPECT_EQ(form.bbQuit->text(), QStringLiteral("&Quitter"));
    EXPECT_TRUE(form.bbQuit->Default());
    EXPECT_EQ(form.bbQuit->Glyph()->BitmapName(), QStringLiteral("I_OK"));
    EXPECT_EQ(form.bbPrint->text(), QStringLiteral("&Imprimer"));
    EXPECT_EQ(form.bbPrint->Glyph()->BitmapName(), QStringLiteral("I_IMPRIMER"));

    UiTesting::activate(&form);
    EXPECT_FALSE(form.bbEMail->isVisible());
    EXPECT_TRUE(form.bbPrint->isVisible());
    EXPECT_GE(form.pTitle->height(), 33);
    EXPECT_EQ(form.pButtons->height(), 37);
    const QImage shot = form.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    form.hide();
}

TEST(TKDErrorForm, EnterInTheMemoAndAClickOnQuitCloseWithOk)
{
    {
        TKDErrorForm form(TKDErrorFormData(logLines, faultReport));
        EXPECT_EQ(typeIntoModal(form, form.mErrMess, {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}), mrOk);
        // Enter went to the default button, not into the memo.
        EXPECT_EQ(form.mErrMess->toPlainText(), logLines.join(QLatin1Char('\n')));
    }
    {
        TKDErrorForm form(TKDErrorFormData(logLines, QString()));
        QTimer::singleShot(0, &form, [&form] {
            UiTesting::activate(&form);
            UiTesting::mouseClick(form.bbQuit);
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
    }
}

TEST(TKDErrorForm, PrintsTheLinesThenTheReport)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("erreur.pdf")));
    TKDErrorForm form(TKDErrorFormData(logLines, faultReport));
    form.SetPrinter(&printer);
    UiTesting::activate(&form);
    UiTesting::mouseClick(form.bbPrint);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    form.hide();

    EXPECT_EQ(TKDErrorFormData(logLines, faultReport).PrintLines(),
              QStringList(logLines) << QString() << QString() << QStringLiteral("Fault : Division par zéro.")
                                    << QStringLiteral("ClassName : EDivByZero") << QStringLiteral("Message : ")
                                    << QStringLiteral("Date/time : 14/12/2026 10:00") << QStringLiteral("Stack dump")
                                    << QStringLiteral("----------") << QStringLiteral("00001234") << QString());
    EXPECT_EQ(TKDErrorFormData(logLines, QString()).PrintLines(), logLines);
}

TEST(TKDErrorForm, APrinterThatCannotOpenRaisesAnOutputError)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/erreur.pdf"));
    TKDErrorForm form(TKDErrorFormData(logLines, faultReport));
    form.SetPrinter(&printer);
    EXPECT_THROW(form.bbPrintClick(), EInOutError);
}

// The whole path of a fault: the handler logs the exception, shows its lines
// in the error form, which Enter closes, and then the program ends.
TEST(TKDErrorForm, ShownByTheHandlerThenTheProgramEnds)
{
    kdtest::BareAppli application;
    ASSERT_TRUE(application.dir.isValid());
    TKDAppli &appli = application.appli;
    appli.DisableExceptionTrace();
    struct ErrorFormUi : ScriptedAppliUi
    {
        void ShowErrorForm(const TKDErrorFormData &data) override
        {
            ScriptedAppliUi::ShowErrorForm(data);
            QTimer::singleShot(0, [this] {
                shown = qobject_cast<TKDErrorForm *>(QApplication::activeModalWidget());
                if (!shown)
                    return;
                caption = shown->windowTitle();
                text = shown->mErrMess->toPlainText();
                UiTesting::activate(shown);
                UiTesting::typeKey({Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")});
            });
            TKDErrorForm::Execute(data);
        }
        TKDErrorForm *shown = nullptr;
        QString caption;
        QString text;
    } ui;
    appli.SetUi(&ui);

    appli.HandleException(EDivByZero(QStringLiteral("Division par zéro")));
    ASSERT_NE(ui.shown, nullptr);
    EXPECT_EQ(ui.caption, QStringLiteral("Problème d'exécution"));
    EXPECT_TRUE(ui.text.contains(QStringLiteral("Division par zéro")));
    EXPECT_TRUE(ui.text.contains(QStringLiteral("EDivByZero")));
    EXPECT_TRUE(QFile::exists(appli.ErrLogFileName()));
    EXPECT_TRUE(appli.Terminating());
    EXPECT_EQ(ui.quits, 1);
    appli.SetUi(nullptr);
}

// The two header lines wrap at the form's width: the header grows so that
// none of them is cut, and the button shows its whole caption.
TEST(TKDErrorForm, TheHeaderShowsItsWholeTextAndTheButtonItsCaption)
{
    TKDErrorForm form(TKDErrorFormData(logLines, faultReport));
    for (const QSize taille : {QSize(463, 288), QSize(300, 288)}) {
        SCOPED_TRACE(taille.width());
        form.resize(taille);
        UiTesting::activate(&form);
        QApplication::processEvents();
        EXPECT_EQ(form.mTitle->verticalScrollBar()->maximum(), 0);
        EXPECT_GE(form.bbQuit->width(), form.bbQuit->sizeHint().width());
        EXPECT_EQ(form.bbQuit->text(), QStringLiteral("&Quitter"));
    }
    form.hide();
}
