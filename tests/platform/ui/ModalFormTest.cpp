/*
 * Checks what ends a form and what keeps it open: Enter and Escape through the default and cancel
 * buttons, a refused close, and results set by code. ShowModal does not return until its loop
 * ends, so the tests queue their keys and clicks beforehand with zero timers that fire inside that
 * loop. The remaining tests cover closing a modeless form, keys offered to controls without the
 * focus, the notices around the outermost modal loop, and a border changed during show.
 */
#include "platform/rtl/Exceptions.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TForm.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using UiTesting::Key;

namespace {

const Key Enter{Qt::Key_Return, Qt::NoModifier, "\r"};
const Key Escape{Qt::Key_Escape, Qt::NoModifier, "\x1b"};

// A dialog with an edit, a memo and the usual OK (default) and Cancel buttons.
class OkCancelForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&form);
        edit = new QLineEdit(&form);
        memo = new QPlainTextEdit(&form);
        ok = new TButton(&form);
        ok->SetDefault(true);
        ok->SetModalResult(mrOk);
        cancel = new TButton(&form);
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
        for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(memo), static_cast<QWidget *>(ok),
                           static_cast<QWidget *>(cancel)})
            layout->addWidget(w);
        // Counted apart from the modal result, so a test can also prove that OK was not clicked.
        ok->OnClick = [this](QObject *) { ++okClicks; };
    }

    // Shows the form modally and types the keys once the modal loop runs, one
    // key per turn of the loop, each to the control focused by the one before.
    // A key that ended nothing leaves the form waiting: mrAbort ends it then.
    TModalResult runModal(QWidget *focus, std::vector<Key> keys)
    {
        m_keys = std::move(keys);
        // Must be queued before ShowModal, which blocks; with form as its context the timer dies
        // with the form.
        QTimer::singleShot(0, &form, [this, focus] {
            UiTesting::activate(&form);
            focus->setFocus();
            typeNext(0);
        });
        return form.ShowModal();
    }

    // Types key i and queues the next one with a zero timer instead of looping, so the modal loop
    // can act on a result, or on a refused close, before another key comes.
    void typeNext(size_t i)
    {
        if (i == m_keys.size()) {
            // A result set by the last key is left alone; only a form still waiting is aborted.
            if (form.ModalResult() == mrNone)
                form.SetModalResult(mrAbort);
            return;
        }
        UiTesting::typeKey(m_keys[i]);
        QTimer::singleShot(0, &form, [this, i] { typeNext(i + 1); });
    }

    std::vector<Key> m_keys;
    TForm form;
    QLineEdit *edit = nullptr;
    QPlainTextEdit *memo = nullptr;
    TButton *ok = nullptr;
    TButton *cancel = nullptr;
    int okClicks = 0;
};

} // namespace

TEST_F(OkCancelForm, EnterAndEscapeClickTheDefaultAndCancelButtons)
{
    struct Case {
        const char *what;
        Key key;
        TModalResult result;
    };
    const Case cases[] = {
        {"Enter", Enter, mrOk},
        {"pad Enter", {Qt::Key_Enter, Qt::KeypadModifier, "\r"}, mrOk},
        {"Escape", Escape, mrCancel},
        {"Shift+Enter clicks nothing", {Qt::Key_Return, Qt::ShiftModifier, "\r"}, mrAbort},
    };
    // The same form goes modal four times, so a result left over from one run must not end the
    // next.
    for (const Case &c : cases) {
        EXPECT_EQ(runModal(edit, {c.key}), c.result) << c.what;
        EXPECT_FALSE(form.isVisible()) << c.what;
    }
    // Enter and pad Enter click OK; Escape and Shift+Enter do not.
    EXPECT_EQ(okClicks, 2);
}

TEST_F(OkCancelForm, EnterStaysWithAControlThatKeepsIt)
{
    EXPECT_EQ(runModal(memo, {Enter}), mrAbort);
    // The memo took Enter as a line break, and mrAbort above shows that no button answered it.
    EXPECT_EQ(memo->toPlainText(), "\n");
    EXPECT_EQ(okClicks, 0);
}

TEST_F(OkCancelForm, EnterClicksTheFocusedButtonRatherThanTheDefaultOne)
{
    EXPECT_EQ(runModal(cancel, {Enter}), mrCancel);
    EXPECT_EQ(okClicks, 0);
}

TEST_F(OkCancelForm, HiddenOrDisabledButtonsTakeNoKey)
{
    ok->setEnabled(false);
    cancel->hide();
    // With OK disabled and Cancel hidden, neither key finds a button and the form is still waiting
    // after both.
    EXPECT_EQ(runModal(edit, {Enter, Escape}), mrAbort);
}

TEST_F(OkCancelForm, PreviewingFormCancelsOnEscapeWithoutCancelButton)
{
    // A list form's way: Escape in its KeyPress.
    cancel->SetCancel(false);
    // Preview is what brings the character to the form, since the focus is in the edit; 27 is the
    // character Escape carries.
    form.SetKeyPreview(true);
    form.OnKeyPress = [this](QObject *, QChar &key) {
        if (key == QChar(27))
            form.SetModalResult(mrCancel);
    };
    EXPECT_EQ(runModal(edit, {Escape}), mrCancel);
}

TEST_F(OkCancelForm, RefusedCloseKeepsTheFormModal)
{
    int asked = 0;
    // The first query gives 1 > 1, false, and refuses Escape's mrCancel; the second gives 2 > 1
    // and lets Enter close with mrOk.
    form.OnCloseQuery = [&](QObject *, bool &canClose) { canClose = ++asked > 1; };
    EXPECT_EQ(runModal(edit, {Escape, Enter}), mrOk);
    EXPECT_EQ(asked, 2);
}

TEST_F(OkCancelForm, ButtonsWithoutModalResultLeaveTheFormOpen)
{
    TButton *help = new TButton(&form);
    bool helped = false;
    help->OnClick = [&](QObject *) { helped = true; };
    QTimer::singleShot(0, &form, [&] {
        UiTesting::activate(&form);
        UiTesting::mouseClick(help);
        // Checked inside the loop, before OK is clicked, because the form is hidden once ShowModal
        // returns.
        EXPECT_TRUE(form.isVisible());
        UiTesting::mouseClick(ok);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(helped);
}

TEST_F(OkCancelForm, CodeEndsTheModalLoopAndAVisibleFormCannotGoModal)
{
    // OnShow runs while ShowModal is starting, so the result is put off with a timer and set from
    // within the running loop.
    form.OnShow = [this](QObject *) { QTimer::singleShot(0, &form, [this] { form.SetModalResult(mrYes); }); };
    EXPECT_EQ(form.ShowModal(), mrYes);
    // Otherwise the plain show() below would queue mrYes again.
    form.OnShow = nullptr;
    form.show();
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST(Form, CloseOfAModelessFormHidesOrFreesIt)
{
    auto *form = new TForm;
    // Turns null when the form is deleted, which is how the caFree case is seen.
    QPointer<TForm> alive(form);
    QStringList events;
    form->OnShow = [&](QObject *) { events << "show"; };
    form->OnActivate = [&](QObject *) { events << "activate"; };
    form->OnHide = [&](QObject *) { events << "hide"; };
    UiTesting::activate(form);
    form->Close();
    // With no OnClose handler, Close only hides the form; the object stays usable and is shown
    // again below.
    EXPECT_EQ(events, QStringList({"show", "activate", "hide"}));
    EXPECT_FALSE(form->isVisible());
    form->show();
    form->OnClose = [](QObject *, TCloseAction &action) { action = caFree; };
    form->Close();
    // caFree deletes through a deferred-delete event. No event loop runs here, so that event is
    // sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST(Form, KeysLeftByTheFocusedControlAreOfferedToEveryControl)
{
    // A page control's way with Ctrl+Tab, on an inner form too.
    struct Pages : QWidget, KeyControl {
        explicit Pages(QWidget *parent) : QWidget(parent), KeyControl(this) {}
        // Returning true marks the key as taken. Shift has to equal ssCtrl exactly, so
        // Ctrl+Shift+Tab would be declined.
        bool DialogKey(Word Key, TShiftState Shift) override
        {
            if (Key != VK_TAB || Shift != ssCtrl)
                return false;
            ++turned;
            return true;
        }
        int turned = 0;
    };
    TForm form;
    auto *edit = new QLineEdit(&form);
    // The control that wants the key sits in a form nested in the outer one and has no focus, so
    // the offer must reach down into inner forms.
    auto *inner = new TForm(&form);
    auto *pages = new Pages(inner);
    UiTesting::activate(&form);
    edit->setFocus();
    UiTesting::typeKey({Qt::Key_Tab, Qt::ControlModifier});
    EXPECT_EQ(pages->turned, 1);
    EXPECT_TRUE(edit->hasFocus());
}

namespace {

// The outermost modal loop is announced once when it starts and once when
// it ends, nested loops and a loop ending on a failure included.
TEST(ModalLoopNotices, OnlyTheOutermostLoopIsAnnounced)
{
    std::vector<std::string> notices;
    // The level is noted with each notice: it has already risen to 1 at the beginning and fallen
    // to 0 at the end.
    TApplication::SetOnModalBegin([&] { notices.push_back("begin " + std::to_string(TApplication::ModalLevel())); });
    TApplication::SetOnModalEnd([&] { notices.push_back("end " + std::to_string(TApplication::ModalLevel())); });
    TForm outer;
    TForm inner;
    // Runs inside the outer loop. The inner form's end is queued first because inner.ShowModal()
    // blocks; the outer form ends only after it returns.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { inner.SetModalResult(mrOk); });
        inner.ShowModal();
        outer.SetModalResult(mrCancel);
    });
    outer.ShowModal();
    // Had the nested loop been announced too, "begin 2" and "end 1" would appear in between.
    EXPECT_EQ(notices, (std::vector<std::string>{"begin 1", "end 0"}));

    notices.clear();
    // The query throws while the form is closing, and the exception leaves ShowModal. The end
    // notice must still come and the level return to 0, or the next loop would count as nested.
    outer.OnCloseQuery = [](QObject *, bool &) { throw EInvalidOperation(QStringLiteral("refus")); };
    QTimer::singleShot(0, [&] { outer.SetModalResult(mrOk); });
    EXPECT_THROW(outer.ShowModal(), EInvalidOperation);
    EXPECT_EQ(notices, (std::vector<std::string>{"begin 1", "end 0"}));
    EXPECT_EQ(TApplication::ModalLevel(), 0);
    // Both callbacks refer to the local notices, so they are removed before it goes out of scope.
    TApplication::SetOnModalBegin({});
    TApplication::SetOnModalEnd({});
}

// Made borderless while it is being shown, a form keeps its window and can
// be hidden again (a change of Qt's window flags would have re-parented it).
TEST(FormBorderStyle, BorderlessWhileShownKeepsTheWindow)
{
    class TPolishedBorderless : public TForm
    {
    protected:
        bool event(QEvent *e) override
        {
            // Qt sends Polish from within show(), before the form is visible, which puts the
            // change in the middle of being shown.
            if (e->type() == QEvent::Polish)
                SetBorderless(true);
            return TForm::event(e);
        }
    } form;
    form.show();
    // This attribute tells that the native window still exists after the change.
    EXPECT_TRUE(form.testAttribute(Qt::WA_WState_Created));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    form.hide();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
