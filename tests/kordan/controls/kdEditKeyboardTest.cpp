// The keyboard commands shared by the framework's edits, typed as real keys
// into an unlinked integer edit.
#include "kordan/controls/kdEdit.h"

#include "platform/ui/VirtualKeys.h"
#include "platform/ui/testing/UiTesting.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

using UiTesting::Key;

namespace {

struct KeyboardFixture : ::testing::Test
{
    QWidget window;
    TKDEdit *edit = nullptr;
    int recopies = 0;
    std::vector<Word> calculatorKeys;

    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new TKDEdit(&window);
        layout->addWidget(edit);
        edit->SetLinkActive(false);
        edit->SetDataType(ftInteger);
        edit->Increment = 1;
        edit->OnRecopy = [this](QObject *) { ++recopies; };
        edit->OnCalculator = [this](QObject *, Word key, TShiftState) { calculatorKeys.push_back(key); };
        UiTesting::activate(&window);
        edit->setFocus();
    }
};

TEST_F(KeyboardFixture, EachKeyRunsItsCommand)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, pad = Qt::KeypadModifier;
    struct Case
    {
        const char *what;
        Key key;
        bool allSelected;
        const char *textAfter;
        int recopies;
        Word calculatorKey; // 0: none
    };
    const Case cases[] = {
        {"Ctrl+pad plus", {Qt::Key_Plus, ctrl | pad}, false, "6", 0, 0},
        {"Ctrl+plus-and-equals", {Qt::Key_Equal, ctrl}, false, "6", 0, 0},
        {"Ctrl+pad minus", {Qt::Key_Minus, ctrl | pad}, false, "4", 0, 0},
        {"Ctrl+minus", {Qt::Key_Minus, ctrl}, false, "4", 0, 0},
        {"Ctrl+6", {Qt::Key_6, ctrl, {}, 15}, false, "4", 0, 0},
        {"F7", {Qt::Key_F7}, false, "5", 1, 0},
        {"F3", {Qt::Key_F3}, false, "5", 0, VK_F3},
        {"F3 on a selected text", {Qt::Key_F3}, true, "5", 0, VK_F3},
        {"pad *", {Qt::Key_Asterisk, pad, QStringLiteral("*")}, false, "5", 0, VK_MULTIPLY},
        {"pad /", {Qt::Key_Slash, pad, QStringLiteral("/")}, false, "5", 0, VK_DIVIDE},
        {"pad +", {Qt::Key_Plus, pad, QStringLiteral("+")}, false, "5", 0, VK_ADD},
        {"pad - after the text", {Qt::Key_Minus, pad, QStringLiteral("-")}, false, "5", 0, VK_SUBTRACT},
        {"pad - on a selected text types the sign", {Qt::Key_Minus, pad, QStringLiteral("-")}, true, "-", 0, 0},
        {"typed * opens the calculator", {Qt::Key_Asterisk, {}, QStringLiteral("*")}, false, "5", 0, VK_MULTIPLY},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        edit->SetText(QStringLiteral("5"));
        if (c.allSelected)
            edit->selectAll();
        else
            edit->setCursorPosition(1);
        recopies = 0;
        calculatorKeys.clear();
        UiTesting::typeKey(c.key);
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.textAfter));
        EXPECT_EQ(recopies, c.recopies);
        EXPECT_EQ(calculatorKeys, c.calculatorKey ? std::vector<Word>{c.calculatorKey} : std::vector<Word>{});
    }
}

TEST_F(KeyboardFixture, IncrementKeysDoNothingOnAReadOnlyEdit)
{
    edit->SetText(QStringLiteral("5"));
    edit->SetReadOnly(true);
    UiTesting::typeKey({Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier});
    UiTesting::typeKey({Qt::Key_F3});
    EXPECT_EQ(edit->Text(), QStringLiteral("5"));
    EXPECT_TRUE(calculatorKeys.empty());
}

TEST_F(KeyboardFixture, F2SelectsAllThenGoesToTheEnd)
{
    edit->SetDataType(ftString);
    edit->SetText(QStringLiteral("abc"));
    edit->setCursorPosition(1);
    UiTesting::typeKey({Qt::Key_F2});
    EXPECT_EQ(edit->selectedText(), QStringLiteral("abc"));
    UiTesting::typeKey({Qt::Key_F2});
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(KeyboardFixture, OnIncrementReplacesTheStep)
{
    std::vector<TKDIncrementKind> kinds;
    edit->OnIncrement = [&](QObject *, TKDIncrementKind kind) { kinds.push_back(kind); };
    edit->SetText(QStringLiteral("5"));
    UiTesting::typeKey({Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier});
    UiTesting::typeKey({Qt::Key_Minus, Qt::ControlModifier});
    EXPECT_EQ(kinds, (std::vector<TKDIncrementKind>{kdikIncrement, kdikDecrement}));
    EXPECT_EQ(edit->Text(), QStringLiteral("5"));
}

} // namespace
