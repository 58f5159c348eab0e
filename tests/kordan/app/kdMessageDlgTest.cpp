// The application object's message dialogs, shown for real and answered with
// keys: which button Enter and Escape press, where the dialog stands, and what
// AskYesNo and ShowWarning make of the answer.
#include "kordan/app/IKDAppliUi.h"
#include "kordan/app/kdAppli.h"
#include "platform/ui/MessageDialog.h"
#include "platform/ui/TButton.h"
#include "platform/ui/testing/UiTesting.h"
#include "kordan/TestAppli.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

using UiTesting::Key;

namespace {

const Key Enter{Qt::Key_Return, Qt::NoModifier, "\r"};
const Key Escape{Qt::Key_Escape, Qt::NoModifier, "\x1b"};
const Key Tab{Qt::Key_Tab, Qt::NoModifier, "\t"};

// Shows each dialog modally, notes how it opened, then types the keys to
// whatever holds the focus. A dialog the keys did not end is ended with mrAbort.
class KeyedUi : public IKDAppliUi
{
public:
    std::vector<Key> keys;
    QPoint position;
    QString focusedButton;
    QString caption;

    TModalResult ExecuteMessageDialog(TMessageForm &dialog) override
    {
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            UiTesting::activate(&dialog);
            position = dialog.pos();
            caption = dialog.windowTitle();
            if (QWidget *f = QApplication::focusWidget())
                focusedButton = f->objectName();
            typeNext(dialog, 0);
        });
        return dialog.ShowModal();
    }
    void ShowErrorForm(const TKDErrorFormData &) override {}
    void QuitApplication() override {}

private:
    void typeNext(TMessageForm &dialog, size_t i)
    {
        if (i == keys.size()) {
            if (dialog.ModalResult() == mrNone)
                dialog.SetModalResult(mrAbort);
            return;
        }
        UiTesting::typeKey(keys[i]);
        QTimer::singleShot(0, &dialog, [this, &dialog, i] { typeNext(dialog, i + 1); });
    }
};

class MessageDlg : public ::testing::Test, protected kdtest::TestAppli<KeyedUi>
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
};

} // namespace

TEST_F(MessageDlg, EnterPressesTheButtonOfTheDefaultResultAndEscapeTheCancelButton)
{
    struct Case {
        const char *what;
        TMsgDlgButtons buttons;
        TModalResult defaultResult;
        std::vector<Key> keys;
        const char *focused;
        TModalResult result;
    };
    const Case cases[] = {
        {"Yes by default", {mbYes, mbNo}, mrYes, {Enter}, "Yes", mrYes},
        {"No by default", {mbYes, mbNo}, mrNo, {Enter}, "No", mrNo},
        {"Escape is No when there is no Cancel", {mbYes, mbNo}, mrYes, {Escape}, "Yes", mrNo},
        // The default button is never the cancel button: Escape then finds none.
        {"No by default is not the cancel button", {mbYes, mbNo}, mrNo, {Escape}, "No", mrAbort},
        {"Cancel cancels whatever the default", {mbYes, mbNo, mbCancel}, mrNo, {Escape}, "No", mrCancel},
        {"Tab goes from the default to the next", {mbYes, mbNo, mbCancel}, mrNo, {Tab, Enter}, "No", mrCancel},
        {"A result no button has: Enter presses the first, focused button", {mbOK, mbCancel}, mrRetry, {Enter}, "OK", mrOk},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ui.keys = c.keys;
        ui.focusedButton.clear();
        const int result = appli->ShowMessageDlg(QStringLiteral("Question ?"), mtConfirmation, c.buttons, 0, -1, -1,
                                                 c.defaultResult);
        EXPECT_EQ(result, c.result);
        if (c.defaultResult != mrRetry) {
            EXPECT_EQ(ui.focusedButton, QString::fromLatin1(c.focused));
        }
    }
}

TEST_F(MessageDlg, AskYesNoAndShowWarningAnswerFromTheKeys)
{
    ui.keys = {Enter};
    EXPECT_TRUE(appli->Confirm(QStringLiteral("Continuer ?")));
    EXPECT_EQ(ui.caption, QStringLiteral("Confirmation"));
    EXPECT_FALSE(appli->ConfirmDefaultNo(QStringLiteral("Avez-vous une sauvegarde ?")));
    ui.keys = {Escape};
    EXPECT_FALSE(appli->Confirm(QStringLiteral("Continuer ?")));
    ui.keys = {Enter};
    appli->ShowWarning(QStringLiteral("Attention"));
    EXPECT_EQ(ui.caption, QStringLiteral("Avertissement"));
    EXPECT_EQ(ui.focusedButton, QStringLiteral("OK"));
}

TEST_F(MessageDlg, PlacedAtLeftAndTopWhenGiven)
{
    ui.keys = {Enter};
    appli->ShowMessageDlg(QStringLiteral("Ici"), mtInformation, {mbOK}, 0, 40, 60, mrOk);
    EXPECT_EQ(ui.position, QPoint(40, 60));

    appli->DialogLeft = 25;
    appli->DialogTop = 35;
    appli->ShowWarning(QStringLiteral("Là"));
    EXPECT_EQ(ui.position, QPoint(25, 35));
}

TEST_F(MessageDlg, TheDialogKeepsItsHelpContextAndText)
{
    std::optional<int> context;
    QString message;
    struct Reader : IKDAppliUi {
        std::optional<int> *context;
        QString *message;
        TModalResult ExecuteMessageDialog(TMessageForm &dialog) override
        {
            *context = dialog.HelpContext;
            *message = dialog.Message();
            return mrOk;
        }
        void ShowErrorForm(const TKDErrorFormData &) override {}
        void QuitApplication() override {}
    } reader;
    reader.context = &context;
    reader.message = &message;
    appli->SetUi(&reader);
    EXPECT_EQ(appli->ShowMessageDlg(QStringLiteral("Ligne 1\r\nLigne 2"), mtError, {mbOK, mbHelp}, 1204, -1, -1, mrOk),
              mrOk);
    EXPECT_EQ(context, 1204);
    EXPECT_EQ(message, QStringLiteral("Ligne 1\r\nLigne 2"));
}

TEST(HelpFile, EmptyUntilTheApplicationRegistersAViewer)
{
    kdtest::BareAppli application;
    TKDAppli &appli = application.appli;
    QString file = QStringLiteral("x");
    appli.GetHelpFile(file);
    EXPECT_TRUE(file.isEmpty());
    appli.RegisterHtmlHelp(QStringLiteral("C:\\Aide\\QUENOR.CHM"));
    appli.GetHelpFile(file);
    EXPECT_EQ(file, QStringLiteral("C:\\Aide\\QUENOR.CHM"));
}
