// The preview's field editors typed into with real key events on the
// offscreen platform, French settings pinned: the numeric filter and paste,
// the line limit of the text editors, the caret on exit, Tab in a grid cell,
// and the menus that come with field help.
#include "EditorTestSupport.h"
#include "reportg/editors/TRGAlphanumericEdit.h"
#include "reportg/editors/TRGCheckBoxEdit.h"
#include "reportg/editors/TRGMaskEdit.h"
#include "reportg/editors/TRGNumericEdit.h"
#include "reportg/editors/TRGRichEdit.h"

#include "kordan/controls/kdMemoWantKeysObject.h"
#include "kordan/grid/kdGridPanel.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/ui/Beep.h"
#include "platform/ui/testing/UiTesting.h"
#include "reportg/model/design/ui/RGMenuItems.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using UiTesting::Key;

using namespace editortest;

namespace {

// A window with the editor under test and another control to leave to.
struct EditorWindow : ::testing::Test
{
    // Copied while the fixture is constructed, before SetUp pins the French settings, so TearDown
    // can put back what the process had.
    TFormatSettings saved = FormatSettings();
    QWidget window;
    // Members are initialised in declaration order, so the window has to stay declared above the
    // layout that is built on it.
    QVBoxLayout *layout = new QVBoxLayout(&window);
    QWidget *other = nullptr;

    void SetUp() override
    {
        FormatSettings() = TFormatSettings::French();
        other = new QLineEdit(&window);
        layout->addWidget(other);
        window.resize(400, 300);
    }
    void TearDown() override { FormatSettings() = saved; }

    template <class E>
    E *add(E *editor)
    {
        // Keys go to the focused widget, so the editor is laid out, its window activated and the
        // focus events delivered before the caller types anything.
        layout->addWidget(editor);
        UiTesting::activate(&window);
        editor->setFocus();
        settle();
        return editor;
    }
};

using NumericEditTest = EditorWindow;

TEST_F(NumericEditTest, TypedKeysFollowTheDisplayFormatAndBeepWhenRefused)
{
    struct Case
    {
        const char *why;
        const char *format;
        const char *typed;
        const char *shown;
        int beeps;
    };
    // With "###,##0.00" the typed "12,345" loses its 5, as two decimals are in place, and
    // "1234567" loses its 7 after six integer digits. In "123456,7" the same 7 passes because it
    // comes after the comma. A refused key costs one beep and the typing goes on: "1.5" drops the
    // point and ends as "15".
    const Case cases[] = {
        {"a third decimal is refused", "###,##0.00", "12,345", "12,34", 1},
        {"a seventh integer digit is refused", "###,##0.00", "1234567", "123456", 1},
        {"a separator lifts the integer limit", "###,##0.00", "123456,7", "123456,7", 0},
        {"'.' is no separator under French settings", "##0.00", "1.5", "15", 1},
        {"an empty format takes no separator and any digit", "", "123456789,5", "1234567895", 1},
        {"letters are refused", "", "1a2", "12", 1},
    };
    auto *edit = add(new TRGNumericEdit(&window));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        edit->SetDisplayFormat(QString::fromUtf8(c.format));
        // One editor serves the whole table, so the text of the previous case is emptied first,
        // after the new format is in place.
        edit->SetText(QString());
        edit->setFocus();
        settle();
        // The beep counter runs on from case to case, so the test compares the difference and not
        // the total.
        const int before = BeepCount();
        typeKeys(QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->EditText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(BeepCount() - before, c.beeps);
    }
}

TEST_F(NumericEditTest, APasteIsTakenOnlyWhenItReadsAsANumber)
{
    auto *edit = add(new TRGNumericEdit(&window));
    struct Case
    {
        QString pasted;
        const char *shown;
        int beeps;
    };
    // A paste is judged as a whole: "12a" leaves the editor empty with a single beep, whereas the
    // same kind of text typed key by key would keep its digits.
    const Case cases[] = {
        {QStringLiteral("12a"), "", 1},
        {QStringLiteral("12,5"), "12,5", 0},
        // A number of 100,000 digits does not read as a floating-point number.
        {QString(100000, QLatin1Char('9')), "", 1},
    };
    for (const Case &c : cases) {
        // The trace is cut to ten characters so that a failure does not print the 100,000 digits.
        SCOPED_TRACE(c.pasted.left(10).toStdString());
        edit->SetText(QString());
        const int before = BeepCount();
        pasteKeys(c.pasted);
        EXPECT_EQ(edit->EditText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(BeepCount() - before, c.beeps);
    }
}

TEST_F(NumericEditTest, AFormatOfSeparatorsAloneLeavesDigitsFree)
{
    auto *edit = add(new TRGNumericEdit(&window));
    // The format has sections but no digit places in them, so it sets no limit on digits and gives
    // no room for decimals: in "4567,8" the comma is dropped and the 8 joins the rest.
    edit->SetDisplayFormat(QStringLiteral(";;"));
    typeKeys(QStringLiteral("4567,8"));
    EXPECT_EQ(edit->EditText(), QStringLiteral("45678"));
}

// The two text editors, reached through what they share.
struct TextEditorKind
{
    const char *name;
    // The functions take a plain QWidget and cast it back without a check. That holds as long as a
    // row's make creates the very type its other functions cast to.
    std::function<QWidget *(QWidget *parent)> make;
    std::function<void(QWidget *, int)> setMaxLines;
    std::function<void(QWidget *, int)> setMaxLength;
    std::function<QString(QWidget *)> text;
    std::function<int(QWidget *)> caret;
    std::function<void(QWidget *)> wantTab;
};

std::vector<TextEditorKind> textEditorKinds()
{
    return {
        {"alphanumeric", [](QWidget *p) -> QWidget * { return new TRGAlphanumericEdit(p); },
         [](QWidget *w, int n) { static_cast<TRGAlphanumericEdit *>(w)->SetMaxLines(n); },
         [](QWidget *w, int n) { static_cast<TRGAlphanumericEdit *>(w)->SetMaxLength(n); },
         [](QWidget *w) { return static_cast<TRGAlphanumericEdit *>(w)->toPlainText(); },
         [](QWidget *w) { return static_cast<TRGAlphanumericEdit *>(w)->textCursor().position(); },
         [](QWidget *w) { static_cast<TRGAlphanumericEdit *>(w)->WantKeys()->SetTab(true); }},
        {"rich", [](QWidget *p) -> QWidget * { return new TRGRichEdit(p); },
         [](QWidget *w, int n) { static_cast<TRGRichEdit *>(w)->SetMaxLines(n); },
         [](QWidget *w, int n) { static_cast<TRGRichEdit *>(w)->SetMaxLength(n); },
         [](QWidget *w) { return static_cast<TRGRichEdit *>(w)->toPlainText(); },
         [](QWidget *w) { return static_cast<TRGRichEdit *>(w)->textCursor().position(); },
         [](QWidget *w) { static_cast<TRGRichEdit *>(w)->WantKeys()->SetTab(true); }},
    };
}

using TextEditorsTest = EditorWindow;

TEST_F(TextEditorsTest, OneLineAtMostKeepsTheFirstLineTypedOrPasted)
{
    for (const TextEditorKind &kind : textEditorKinds()) {
        SCOPED_TRACE(kind.name);
        QWidget *edit = add(kind.make(&window));
        kind.setMaxLines(edit, 1);
        // Enter after "ab" would open a second line. It is undone and the caret stays behind the
        // b, so "cd" lands on the same line.
        typeKeys(QStringLiteral("ab\ncd"));
        EXPECT_EQ(kind.text(edit), QStringLiteral("abcd")) << "the line break typed is taken back";
        // The pasted text starts with a line break, so the part that still belongs to line one is
        // empty and nothing is added.
        pasteKeys(QStringLiteral("\nl2\nl3"));
        EXPECT_EQ(kind.text(edit), QStringLiteral("abcd"));
        kind.setMaxLines(edit, 2);
        // With two lines allowed the same paste brings "l2" and stops before "l3". The next paste
        // relies on the caret being left at the end of the text.
        pasteKeys(QStringLiteral("\nl2\nl3"));
        EXPECT_EQ(kind.text(edit), QStringLiteral("abcd\nl2"));
        kind.setMaxLines(edit, 0);
        pasteKeys(QStringLiteral("\nl3"));
        EXPECT_EQ(kind.text(edit), QStringLiteral("abcd\nl2\nl3")) << "0 keeps every line";
        // The window outlives the loop, so the editor is removed before the next kind is laid out
        // beside it.
        delete edit;
    }
}

TEST_F(TextEditorsTest, AHundredThousandCharactersPastedStopAtTheMaximumLength)
{
    for (const TextEditorKind &kind : textEditorKinds()) {
        SCOPED_TRACE(kind.name);
        QWidget *edit = add(kind.make(&window));
        kind.setMaxLines(edit, 1);
        kind.setMaxLength(edit, 40);
        // The text has no line break, so the limit of one line cannot be what shortens it; the cut
        // at 40 comes from the maximum length.
        pasteKeys(QString(100000, QLatin1Char('x')));
        EXPECT_EQ(kind.text(edit), QString(40, QLatin1Char('x')));
        delete edit;
    }
}

TEST_F(TextEditorsTest, LeavingTheEditorPutsTheCaretAtTheStart)
{
    for (const TextEditorKind &kind : textEditorKinds()) {
        SCOPED_TRACE(kind.name);
        QWidget *edit = add(kind.make(&window));
        typeKeys(QStringLiteral("bonjour"));
        // Checks that the caret stands behind the seven letters, since a caret already at 0 would
        // make the final check prove nothing.
        ASSERT_EQ(kind.caret(edit), 7);
        other->setFocus();
        settle();
        EXPECT_EQ(kind.caret(edit), 0);
        delete edit;
    }
}

TEST_F(TextEditorsTest, TabIsTypedOutsideAGridCellAndDroppedInside)
{
    for (const TextEditorKind &kind : textEditorKinds()) {
        for (const bool inCell : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (inCell ? " in a grid cell" : " on its own"));
            // The panel is created in both rounds, so the two differ in the editor's parent and in
            // how the editor is laid out.
            auto *cell = new TKDCustomGridPanel(&window);
            cell->setMinimumSize(200, 40);
            QWidget *edit = kind.make(inCell ? static_cast<QWidget *>(cell) : &window);
            // Inside the panel no layout manages the editor, so it needs a size of its own.
            edit->resize(200, 40);
            if (!inCell)
                layout->addWidget(edit);
            layout->addWidget(cell);
            // Tab is switched on in both rounds; its loss inside the cell is therefore due to the
            // cell and not to an editor that does not want the key.
            kind.wantTab(edit);
            UiTesting::activate(&window);
            edit->setFocus();
            settle();
            typeKeys(QStringLiteral("a\tb"));
            // The b arrives in both rounds, which shows that Tab did not carry the focus away even
            // where it was dropped.
            EXPECT_EQ(kind.text(edit), inCell ? QStringLiteral("ab") : QStringLiteral("a\tb"));
            // The editor goes first: in a cell it is the panel's child, and deleting the panel
            // before it would free it and make this a second delete.
            delete edit;
            delete cell;
        }
    }
}

// Each editor's own menu: none without field help.
struct MenuKind
{
    const char *name;
    std::function<QWidget *(QWidget *parent, bool help)> make;
    std::function<QMenu *(QWidget *)> menu;
    QStringList withHelp;
};

QStringList captions(const QMenu *menu)
{
    // A null menu gives an empty list, and a separator is written as "-" so that its place can be
    // compared too.
    QStringList list;
    if (menu)
        for (const QAction *a : menu->actions())
            list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

TEST_F(EditorWindow, MenusComeWithFieldHelpAndAideReachesTheHookWithItsEditor)
{
    const QStringList editMenu = {QStringLiteral("&Couper"), QStringLiteral("Co&pier"), QStringLiteral("C&oller"),
                                  QStringLiteral("Supp&rimer"), QStringLiteral("-"),
                                  QStringLiteral("Sélectionner &tout"), QStringLiteral("-"), QStringLiteral("Aide")};
    const MenuKind kinds[] = {
        {"numeric", [](QWidget *p, bool h) -> QWidget * { return new TRGNumericEdit(p, h); },
         [](QWidget *w) { return static_cast<TRGNumericEdit *>(w)->PopupMenu(); }, editMenu},
        {"mask", [](QWidget *p, bool h) -> QWidget * { return new TRGMaskEdit(p, h); },
         [](QWidget *w) { return static_cast<TRGMaskEdit *>(w)->PopupMenu(); }, editMenu},
        {"alphanumeric", [](QWidget *p, bool h) -> QWidget * { return new TRGAlphanumericEdit(p, h); },
         [](QWidget *w) { return static_cast<TRGAlphanumericEdit *>(w)->PopupMenu(); }, editMenu},
        {"check box", [](QWidget *p, bool h) -> QWidget * { return new TRGCheckBoxEdit(p, h); },
         [](QWidget *w) { return static_cast<TRGCheckBoxEdit *>(w)->PopupMenu(); },
         {QStringLiteral("-"), QStringLiteral("Aide")}},
    };
    QWidget *helped = nullptr;
    int helps = 0;
    // The hook captures two locals by reference, so it must not stay installed after this test
    // returns.
    rgSetFieldHelpHook([&](QWidget *control) {
        helped = control;
        ++helps;
    });
    // A failed ASSERT leaves the test early, so the hook is taken off by a guard. Being declared
    // after the two locals, the guard runs before they go out of scope.
    const auto unhook = qScopeGuard([] { rgSetFieldHelpHook(nullptr); });
    for (const MenuKind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Both editors are children of the window but owned here; they are deleted at the end of
        // the round, which also detaches them from the window.
        std::unique_ptr<QWidget> plain(kind.make(&window, false));
        EXPECT_EQ(kind.menu(plain.get()), nullptr);
        std::unique_ptr<QWidget> edit(kind.make(&window, true));
        QMenu *menu = kind.menu(edit.get());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(captions(menu), kind.withHelp);
        helps = 0;
        // "Aide" is the last entry in each of the four menus, so the last action is the one to
        // trigger.
        menu->actions().last()->trigger();
        EXPECT_EQ(helps, 1);
        EXPECT_EQ(helped, edit.get());
    }

    // The rich edit keeps its formatting menu and gets "Aide" at its end.
    TRGRichEdit plainRich(&window);
    TRGRichEdit rich(&window, true);
    EXPECT_FALSE(captions(plainRich.FormattingMenu()).contains(QStringLiteral("Aide")));
    const QStringList richMenu = captions(rich.FormattingMenu());
    // Guards the slice below, which starts two entries before the end.
    ASSERT_GE(richMenu.size(), 2);
    EXPECT_EQ(richMenu.mid(richMenu.size() - 2), QStringList({QStringLiteral("-"), QStringLiteral("Aide")}));
    rich.FormattingMenu()->actions().last()->trigger();
    EXPECT_EQ(helped, &rich);
}

TEST_F(EditorWindow, TheEditMenuCommandsActOnTheEditor)
{
    auto *edit = add(new TRGNumericEdit(&window, true));
    // The commands are reached by position, in the order checked in the menu test, separators
    // included: 1 copies, 2 pastes, 3 clears and 5 selects the whole text. A new menu entry shifts
    // these numbers.
    const QList<QAction *> items = edit->PopupMenu()->actions();
    edit->SetText(QStringLiteral("12,5"));
    // Selecting comes first because the copy that follows needs a selection to put "12,5" on the
    // clipboard.
    items.at(5)->trigger(); // select all
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12,5"));
    items.at(1)->trigger(); // copy
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12,5"));
    items.at(3)->trigger(); // clear
    EXPECT_EQ(edit->EditText(), QString());
    // Replaces the "12,5" just copied, which would be accepted. The menu's paste goes through the
    // same number test as Ctrl+V, so "7x" is refused whole with one beep.
    QApplication::clipboard()->setText(QStringLiteral("7x"));
    const int before = BeepCount();
    items.at(2)->trigger(); // paste: refused as it is no number
    EXPECT_EQ(edit->EditText(), QString());
    EXPECT_EQ(BeepCount() - before, 1);
}

} // namespace
