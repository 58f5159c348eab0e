// The word-processing bar: each button and list acting on the editor it
// serves, the format at the caret shown, and inactive without an editor.
#include "EditorTestSupport.h"
#include "reportg/editors/TRGWPEdit.h"
#include "reportg/editors/TRGWPEditToolBar.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace editortest;

namespace {

// The format of the character at position (0-based) of the body.
QTextCharFormat charAt(TRGWPEdit &edit, int position)
{
    QTextCursor cursor(edit.document());
    // QTextCursor::charFormat describes the character before the cursor, hence the + 1: for
    // character 0 the cursor stands at 1, just after the "B".
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// Looks through the blocks of the document, table cells included, rather than at the caret, so the
// result does not depend on where a command left it. Returns null when there is no table.
QTextTable *firstTable(TRGWPEdit &edit)
{
    QTextCursor cursor(edit.document());
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        cursor.setPosition(block.position());
        if (QTextTable *table = cursor.currentTable())
            return table;
    }
    return nullptr;
}

// "Bonjour le monde" with characters from to to selected.
void loadAndSelect(TRGWPEdit &edit, int from, int to)
{
    edit.LoadText(QStringLiteral("Bonjour le monde"));
    QTextCursor selection(edit.document());
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    // The cursor built above is separate from the editor's own; the selection counts for the bar
    // only once it is handed over here.
    edit.setTextCursor(selection);
}

// Gives -1 when the text is not in the list, and setting that index would clear the choice instead
// of making one.
int comboIndex(const QComboBox *combo, const char *text)
{
    return combo->findText(QString::fromUtf8(text));
}

struct BarCase
{
    const char *name;
    // Runs on the bar with "Bonjour" (0 to 7) selected in "Bonjour le monde".
    std::function<void(TRGWPEditToolBar &, TRGWPEdit &)> act;
    std::function<bool(TRGWPEdit &)> holds;
};

// Each row gets its own editor and bar, so rows do not depend on their order. The bold row also
// looks at character 8, the "l" of "le", to show that text outside the selection stays plain.
const BarCase barCases[] = {
    {"bold", [](auto &bar, auto &) { bar.BoldButton->click(); },
     [](TRGWPEdit &e) { return charAt(e, 0).fontWeight() == QFont::Bold && charAt(e, 8).fontWeight() != QFont::Bold; }},
    {"bold twice is plain again",
     [](auto &bar, auto &) {
         bar.BoldButton->click();
         bar.BoldButton->click();
     },
     [](TRGWPEdit &e) { return charAt(e, 0).fontWeight() != QFont::Bold; }},
    {"italic", [](auto &bar, auto &) { bar.ItalicButton->click(); },
     [](TRGWPEdit &e) { return charAt(e, 3).fontItalic(); }},
    {"underline", [](auto &bar, auto &) { bar.UnderlineButton->click(); },
     [](TRGWPEdit &e) { return charAt(e, 3).fontUnderline(); }},
    {"strike-out", [](auto &bar, auto &) { bar.StrikeOutButton->click(); },
     [](TRGWPEdit &e) { return charAt(e, 3).fontStrikeOut(); }},
    {"text colour", [](auto &bar, auto &) { bar.FontColorCombo->setCurrentIndex(comboIndex(bar.FontColorCombo, "Rouge")); },
     [](TRGWPEdit &e) { return charAt(e, 0).foreground().color() == QColor(Qt::red); }},
    {"background colour",
     [](auto &bar, auto &) { bar.BackgroundColorCombo->setCurrentIndex(comboIndex(bar.BackgroundColorCombo, "Jaune")); },
     [](TRGWPEdit &e) { return charAt(e, 0).background().color() == QColor(Qt::yellow); }},
    {"size", [](auto &bar, auto &) { bar.FontSizeCombo->setCurrentIndex(comboIndex(bar.FontSizeCombo, "14")); },
     [](TRGWPEdit &e) { return qRound(charAt(e, 0).fontPointSize()) == 14; }},
    {"font name",
     [](auto &bar, auto &) {
         // Any family other than the one shown.
         for (int i = 0; i < bar.FontNameCombo->count(); ++i)
             if (i != bar.FontNameCombo->currentIndex()) {
                 // The index has to differ from the current one, as a combo box signals no change
                 // when the same index is set again. One change is enough, so the loop stops
                 // there.
                 bar.FontNameCombo->setCurrentIndex(i);
                 break;
             }
     },
     [](TRGWPEdit &e) {
         // The check receives the editor alone and reaches the bar through the link the test made
         // with SetWPToolBar.
         const auto *bar = e.WPToolBar();
         return charAt(e, 0).fontFamilies().toStringList().value(0) == bar->FontNameCombo->currentFont().family();
     }},
    {"centre", [](auto &bar, auto &) { bar.CenterButton->click(); },
     [](TRGWPEdit &e) { return e.document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter; }},
    {"right", [](auto &bar, auto &) { bar.AlignRightButton->click(); },
     [](TRGWPEdit &e) { return e.document()->firstBlock().blockFormat().alignment() & Qt::AlignRight; }},
    {"justify", [](auto &bar, auto &) { bar.JustifyButton->click(); },
     [](TRGWPEdit &e) { return e.document()->firstBlock().blockFormat().alignment() & Qt::AlignJustify; }},
    {"left after centre",
     [](auto &bar, auto &) {
         // Centred first, because a new paragraph already reports left: without this step the row
         // would pass even if the button did nothing.
         bar.CenterButton->click();
         bar.AlignLeftButton->click();
     },
     [](TRGWPEdit &e) { return e.document()->firstBlock().blockFormat().alignment() & Qt::AlignLeft; }},
    {"cut", [](auto &bar, auto &) { bar.CutButton->click(); },
     [](TRGWPEdit &e) { return e.PlainText() == QStringLiteral(" le monde"); }},
    {"copy then paste at the end",
     [](auto &bar, TRGWPEdit &e) {
         bar.CopyButton->click();
         // Moving the caret to the end drops the selection. Otherwise the paste would replace
         // "Bonjour" with itself and the text would not change.
         e.moveCursor(QTextCursor::End);
         bar.PasteButton->click();
     },
     [](TRGWPEdit &e) { return e.PlainText() == QStringLiteral("Bonjour le mondeBonjour"); }},
    {"bullets", [](auto &bar, auto &) { bar.BulletsButton->click(); },
     [](TRGWPEdit &e) {
         const QTextList *list = e.textCursor().currentList();
         return list && list->format().style() == QTextListFormat::ListDisc;
     }},
    {"bullets twice: out of the list",
     [](auto &bar, auto &) {
         bar.BulletsButton->click();
         bar.BulletsButton->click();
     },
     [](TRGWPEdit &e) { return !e.textCursor().currentList(); }},
    {"numbering over bullets",
     [](auto &bar, auto &) {
         // The block is already in a list when numbering is clicked; the style must turn to
         // decimal, not take the block out of the list.
         bar.BulletsButton->click();
         bar.NumberingButton->click();
     },
     [](TRGWPEdit &e) {
         const QTextList *list = e.textCursor().currentList();
         return list && list->format().style() == QTextListFormat::ListDecimal;
     }},
    {"indent", [](auto &bar, auto &) { bar.IndentMoreButton->click(); },
     [](TRGWPEdit &e) { return e.textCursor().blockFormat().indent() == 1; }},
    {"outdent never goes below the margin",
     [](auto &bar, auto &) {
         // The indent goes to 1, back to 0, and the third click must leave it at 0 rather than -1.
         bar.IndentMoreButton->click();
         bar.IndentLessButton->click();
         bar.IndentLessButton->click();
     },
     [](TRGWPEdit &e) { return e.textCursor().blockFormat().indent() == 0; }},
    {"indent of a list moves the list",
     [](auto &bar, auto &) {
         bar.NumberingButton->click();
         // A Qt list format starts at indent 1, so one step makes it 2. It is read from the list's
         // format, not the paragraph's as in the rows above.
         bar.IndentMoreButton->click();
     },
     [](TRGWPEdit &e) { return e.textCursor().currentList()->format().indent() == 2; }},
    {"table of 2 x 2, caret inside", [](auto &bar, auto &) { bar.InsertTableButton->click(); },
     [](TRGWPEdit &e) {
         QTextTable *table = e.textCursor().currentTable();
         return table && table->rows() == 2 && table->columns() == 2;
     }},
    {"row and column added",
     [](auto &bar, auto &) {
         // The new table is 2 x 2 with the caret inside, which the next two commands need; one row
         // and one column more make it 3 x 3.
         bar.InsertTableButton->click();
         bar.InsertRowButton->click();
         bar.InsertColumnButton->click();
     },
     [](TRGWPEdit &e) {
         QTextTable *table = firstTable(e);
         return table && table->rows() == 3 && table->columns() == 3;
     }},
    {"row and column deleted",
     [](auto &bar, auto &) {
         bar.InsertTableButton->click();
         // One row and one column go from the 2 x 2 table, which leaves a single cell and not an
         // empty table.
         bar.DeleteRowButton->click();
         bar.DeleteColumnButton->click();
     },
     [](TRGWPEdit &e) {
         QTextTable *table = firstTable(e);
         return table && table->rows() == 1 && table->columns() == 1;
     }},
    {"table commands outside a table do nothing",
     [](auto &bar, auto &) {
         // The caret is in plain text here, so the commands find no table; the text must also come
         // through unchanged, selection included.
         bar.InsertRowButton->click();
         bar.DeleteColumnButton->click();
     },
     [](TRGWPEdit &e) { return !firstTable(e) && e.PlainText() == QStringLiteral("Bonjour le monde"); }},
};

TEST(WPEditToolBar, EachCommandActsOnTheEditorServed)
{
    for (const BarCase &c : barCases) {
        SCOPED_TRACE(c.name);
        TRGWPEdit edit;
        loadAndSelect(edit, 0, 7);
        // Declared after the editor, so it is destroyed first at the end of each round.
        TRGWPEditToolBar bar;
        // Two separate links: this one lets the editor give its bar back, the next tells the bar
        // which editor to act on.
        edit.SetWPToolBar(&bar);
        bar.SetEditor(&edit);
        c.act(bar, edit);
        EXPECT_TRUE(c.holds(edit));
    }
}

TEST(WPEditToolBar, ShowsTheFormatAtTheCaret)
{
    TRGWPEdit edit;
    loadAndSelect(edit, 0, 7);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Bold is applied to "Bonjour" through a cursor and not the bar, so the button's state can
    // only come from reading the document.
    edit.textCursor().mergeCharFormat(bold);
    TRGWPEditToolBar bar;
    QTextCursor cursor(edit.document());
    bar.SetEditor(&edit);
    // Position 3 is inside the bold word and 12 inside "monde", which is plain; the button must
    // follow the caret both ways.
    cursor.setPosition(3);
    edit.setTextCursor(cursor);
    EXPECT_TRUE(bar.BoldButton->isChecked());
    cursor.setPosition(12);
    edit.setTextCursor(cursor);
    EXPECT_FALSE(bar.BoldButton->isChecked());
    // Unchecking the button to show plain text must not be taken for a click that applies a
    // format.
    EXPECT_FALSE(charAt(edit, 12).fontWeight() == QFont::Bold) << "showing the format changes nothing";
}

TEST(WPEditToolBar, InactiveWithoutAnEditorAndWhenItsEditorIsFreed)
{
    TRGWPEditToolBar bar;
    EXPECT_FALSE(bar.isEnabled());
    // A disabled button ignores click(), so these two calls must pass quietly with no editor to
    // act on.
    bar.BoldButton->click();
    bar.InsertTableButton->click();
    // On the heap, so that it can be freed while the bar is still alive.
    auto *edit = new TRGWPEdit;
    bar.SetEditor(edit);
    EXPECT_TRUE(bar.isEnabled());
    delete edit;
    EXPECT_FALSE(bar.isEnabled());
    EXPECT_EQ(bar.Editor(), nullptr);
    bar.BoldButton->click();
    // Unlike click(), setting an index works on a disabled combo box and signals any change, so
    // the bar's own handling has to cope with a null editor.
    bar.FontSizeCombo->setCurrentIndex(0);
}

} // namespace
