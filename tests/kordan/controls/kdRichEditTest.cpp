// The framework rich edit: formatting kept through RTF, the operations of its
// menu, the line-spacing dialog, and the data-aware form that writes plain
// text while nothing is formatted.
#include "kordan/controls/kdRichEdit.h"

#include "kordan/controls/kdBtnPan.h"
#include "kordan/controls/kdEdit.h"
#include "kordan/controls/kdLineSpacing.h"
#include "kordan/utils/kdRichText.h"

#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/testing/UiTesting.h"

#include <QMenu>
#include <QTextBlock>
#include <QTextList>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void select(QTextEdit &edit, int start, int end)
{
    QTextCursor c(edit.document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
}

// The format of the character at position (that of the character after it).
QTextCharFormat charAt(const QTextEdit &edit, int position)
{
    QTextCursor c(edit.document());
    c.setPosition(position + 1);
    return c.charFormat();
}

QTextBlockFormat blockAt(const QTextEdit &edit, int position)
{
    return edit.document()->findBlock(position).blockFormat();
}

TEST(KDRichEdit, FormattingMadeInTheControlSurvivesRtf)
{
    TKDCustomRichEdit source;
    source.setPlainText(QStringLiteral("Titre centré\nCorps en gras\nPuce"));
    // "Titre centré": centred, 1.5 lines; "Corps" bold, "gras" red and
    // struck out; "Puce" in a bullet list with an exact spacing.
    select(source, 0, 0);
    source.SetParaAlignment(2);
    source.SetParagraphLineSpacing(lsOneAndHalf, 0);
    select(source, 13, 18);
    source.ToggleFontStyle(0);
    select(source, 22, 26);
    source.ApplyFontDialog(QFont(QStringLiteral("Arial"), 14), QColor(Qt::red));
    source.ToggleFontStyle(3);
    select(source, 27, 27);
    source.ToggleBullet();
    source.SetParagraphLineSpacing(lsExactly, 300);

    TKDCustomRichEdit copy;
    copy.LoadFromStream(source.SaveToBytes());
    EXPECT_EQ(copy.PlainText(), QStringLiteral("Titre centré\r\nCorps en gras\r\nPuce"));
    EXPECT_EQ(blockAt(copy, 0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    select(copy, 0, 0);
    EXPECT_EQ(copy.ParagraphLineSpacingRule(), lsOneAndHalf);
    EXPECT_TRUE(charAt(copy, 13).font().bold());
    EXPECT_FALSE(charAt(copy, 19).font().bold()) << "\"en\" stays plain";
    EXPECT_EQ(charAt(copy, 22).foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(charAt(copy, 22).font().strikeOut());
    EXPECT_EQ(charAt(copy, 22).font().family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(charAt(copy, 22).fontPointSize(), 14);
    select(copy, 28, 28);
    ASSERT_TRUE(copy.textCursor().currentList());
    EXPECT_EQ(copy.textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
    EXPECT_EQ(copy.ParagraphLineSpacingRule(), lsExactly);
    EXPECT_EQ(copy.ParagraphLineSpacing(), 300);
    EXPECT_TRUE(copy.HasFormatting());
}

TEST(KDRichEdit, ToggleFontStyleFollowsTheFirstSelectedCharacter)
{
    struct Case { const char *name; int boldFrom, boldTo; bool expected; };
    const Case cases[] = {
        {"first character bold: bold goes from the whole selection", 0, 2, false},
        {"first character plain: every character becomes bold", 2, 4, true},
        {"nothing bold: every character becomes bold", 0, 0, true},
    };
    for (const Case &c : cases) {
        TKDCustomRichEdit edit;
        edit.setPlainText(QStringLiteral("abcdef"));
        if (c.boldTo > c.boldFrom) {
            select(edit, c.boldFrom, c.boldTo);
            edit.ToggleFontStyle(0);
        }
        select(edit, 0, 4);
        edit.ToggleFontStyle(0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(charAt(edit, i).font().bold(), c.expected) << c.name << " at " << i;
        EXPECT_FALSE(charAt(edit, 4).font().bold()) << c.name << ": outside the selection";
        EXPECT_EQ(edit.textCursor().selectionStart(), 0) << c.name;
        EXPECT_EQ(edit.textCursor().selectionEnd(), 4) << c.name;
    }
}

TEST(KDRichEdit, HasFormattingOnlyBeyondTheControlsDefaults)
{
    struct Case { const char *name; std::function<void(TKDCustomRichEdit &)> change; bool formatted; };
    const Case cases[] = {
        {"plain text", [](TKDCustomRichEdit &) {}, false},
        {"text typed after a reset", [](TKDCustomRichEdit &e) { e.ResetAttributes(); }, false},
        {"a centred paragraph", [](TKDCustomRichEdit &e) { e.SetParaAlignment(2); }, true},
        {"a line-spacing rule", [](TKDCustomRichEdit &e) { e.SetParagraphLineSpacing(lsDouble, 0); }, true},
        {"a bullet", [](TKDCustomRichEdit &e) { e.ToggleBullet(); }, true},
        {"one italic word",
         [](TKDCustomRichEdit &e) {
             select(e, 0, 3);
             e.ToggleFontStyle(1);
         },
         true},
        {"bold then reset",
         [](TKDCustomRichEdit &e) {
             select(e, 0, 3);
             e.ToggleFontStyle(0);
             e.ResetAttributes();
         },
         false},
    };
    for (const Case &c : cases) {
        TKDCustomRichEdit edit;
        edit.setPlainText(QStringLiteral("une ligne"));
        c.change(edit);
        EXPECT_EQ(edit.HasFormatting(), c.formatted) << c.name;
        EXPECT_EQ(edit.PlainText(), QStringLiteral("une ligne")) << c.name;
    }
    TKDCustomRichEdit empty;
    EXPECT_FALSE(empty.HasFormatting());
}

TEST(KDRichEdit, SetRichTextWithWhatIsShownChangesNothing)
{
    TKDCustomRichEdit edit;
    edit.SetRichText(QStringLiteral("même texte"));
    QTextCursor caret = edit.textCursor();
    caret.setPosition(3);
    edit.setTextCursor(caret);
    int changes = 0;
    QObject::connect(&edit, &QTextEdit::textChanged, [&] { ++changes; });
    edit.SetRichText(QStringLiteral("même texte"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(edit.textCursor().position(), 3);

    // The same content as rich text also compares equal once formatted.
    edit.SetParaAlignment(1);
    QString rich;
    kdGetRichText(&edit, rich);
    changes = 0;
    edit.SetRichText(rich);
    EXPECT_EQ(changes, 0);

    edit.SetRichText(QStringLiteral("autre"));
    EXPECT_EQ(edit.PlainText(), QStringLiteral("autre"));
    EXPECT_FALSE(edit.HasFormatting()) << "plain text loads with the control's defaults";
}

TEST(KDRichEdit, FormattingMenuFollowsTheFrameworkMessages)
{
    TKDCustomRichEdit edit;
    QStringList captions;
    for (QAction *a : edit.FormattingMenu()->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    const QStringList expected = {
        QStringLiteral("&Annuler les attributs"), QStringLiteral("-"), QStringLiteral("Po&lice"),
        QStringLiteral("&Style"), QStringLiteral("Ali&gnement"), QStringLiteral("&Interligne"),
        QStringLiteral("Liste à p&uces"), QStringLiteral("-"), QStringLiteral("&Couper"),
        QStringLiteral("Co&pier"), QStringLiteral("C&oller"), QStringLiteral("Supp&rimer"), QStringLiteral("-"),
        QStringLiteral("Sélectionner &tout")};
    EXPECT_EQ(captions, expected);

    // "Au centre", the second alignment item, centres (alignment 2).
    edit.setPlainText(QStringLiteral("x"));
    QMenu *alignments = edit.FormattingMenu()->actions().at(4)->menu();
    ASSERT_TRUE(alignments);
    EXPECT_EQ(alignments->actions().at(1)->text(), QStringLiteral("Au &centre"));
    alignments->actions().at(1)->trigger();
    EXPECT_EQ(blockAt(edit, 0).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST(KDFormLineSpacing, RulesWithoutValueFixItAtOne)
{
    TKDFormLineSpacing dialog;
    dialog.Rule = lsAtLeast;
    dialog.Value = 280;
    dialog.FormShow();
    EXPECT_EQ(dialog.ItemIndex(), lsAtLeast);
    EXPECT_EQ(dialog.kdLineSpacing->Text(), QStringLiteral("280"));
    EXPECT_TRUE(dialog.kdLineSpacing->isEnabled());

    dialog.SetItemIndex(lsDouble);
    EXPECT_FALSE(dialog.kdLineSpacing->isEnabled());
    EXPECT_EQ(dialog.kdLineSpacing->Text(), QStringLiteral("1"));
    dialog.SetItemIndex(lsMultiple);
    EXPECT_TRUE(dialog.kdLineSpacing->isEnabled());
}

TEST(KDFormLineSpacing, OkAppliesRuleAndValueToTheParagraph)
{
    TKDCustomRichEdit edit;
    edit.setPlainText(QStringLiteral("un\ndeux"));
    select(edit, 4, 4);
    TKDFormLineSpacing dialog;
    dialog.Rule = edit.ParagraphLineSpacingRule();
    dialog.Value = edit.ParagraphLineSpacing();
    dialog.FormShow();
    EXPECT_EQ(dialog.ItemIndex(), lsSingle);
    dialog.SetItemIndex(lsMultiple);
    dialog.kdLineSpacing->SetText(QStringLiteral("40"));
    TKDButton *ok = dialog.kdbpOKCancel->Button(kdpbOk);
    ASSERT_TRUE(ok);
    dialog.kdbpOKCancelButtonClick(dialog.kdbpOKCancel, ok);
    EXPECT_EQ(dialog.Rule, lsMultiple);
    EXPECT_EQ(dialog.Value, 40);

    edit.ApplyLineSpacing(dialog);
    EXPECT_EQ(blockAt(edit, 4).lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(blockAt(edit, 4).lineHeight(), 200) << "40 twentieths of a line: double";
    EXPECT_EQ(blockAt(edit, 0).lineHeightType(), QTextBlockFormat::SingleHeight) << "only the paragraph";
    EXPECT_EQ(edit.ParagraphLineSpacingRule(), lsDouble) << "read back as the rule that shows it";

    // Cancel changes nothing.
    dialog.SetItemIndex(lsExactly);
    dialog.kdbpOKCancelButtonClick(dialog.kdbpOKCancel, dialog.kdbpOKCancel->Button(kdpbCancel));
    EXPECT_EQ(dialog.Rule, lsMultiple);
}

TEST(KDFormLineSpacing, AValueThatIsNoNumberIsRefusedAndTheDialogStays)
{
    TKDFormLineSpacing dialog;
    dialog.FormShow();
    dialog.SetItemIndex(lsAtLeast);
    dialog.kdLineSpacing->SetText(QString());
    dialog.SetModalResult(mrOk);
    EXPECT_THROW(dialog.kdbpOKCancelButtonClick(dialog.kdbpOKCancel, dialog.kdbpOKCancel->Button(kdpbOk)),
                 EConvertError);
    EXPECT_EQ(dialog.ModalResult(), mrNone);
    EXPECT_EQ(dialog.Rule, lsSingle);
}

struct RichEditFixture : ::testing::Test
{
    TMemDataSet ds;
    TDataSource source;
    QWidget window;
    TKDRichEdit *edit = nullptr;

    void SetUp() override
    {
        ds.FieldDefs().Add(QStringLiteral("Notes"), ftMemo);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("Notes"))->SetAsString(QStringLiteral("ligne 1\r\nligne 2"));
        ds.Post();
        source.SetDataSet(&ds);
        auto *layout = new QVBoxLayout(&window);
        edit = new TKDRichEdit(&window);
        layout->addWidget(edit);
        edit->SetDataSource(&source);
        edit->SetDataField(QStringLiteral("Notes"));
        UiTesting::activate(&window);
    }

    QString notes() { return ds.FieldByName(QStringLiteral("Notes"))->AsString(); }
};

TEST_F(RichEditFixture, PlainContentIsWrittenAsPlainText)
{
    EXPECT_TRUE(edit->isLoaded());
    EXPECT_EQ(edit->PlainText(), QStringLiteral("ligne 1\r\nligne 2"));
    EXPECT_TRUE(edit->isReadOnly()) << "read-only until the link edits";
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    UiTesting::typeKey({Qt::Key_X, Qt::NoModifier, QStringLiteral("x")});
    EXPECT_EQ(ds.State(), dsEdit);
    edit->DataLink()->UpdateRecord();
    EXPECT_EQ(notes(), QStringLiteral("ligne 1\r\nligne 2x"));
}

TEST_F(RichEditFixture, FormattedContentIsWrittenAsRtfAndShownAgain)
{
    select(*edit, 0, 5);
    edit->ToggleFontStyle(0);
    EXPECT_EQ(ds.State(), dsEdit) << "formatting puts the link in edit";
    edit->DataLink()->UpdateRecord();
    ds.Post();
    ASSERT_TRUE(notes().startsWith(QStringLiteral("{\\rtf")));

    TKDRichEdit other;
    other.SetDataSource(&source);
    other.SetDataField(QStringLiteral("Notes"));
    EXPECT_EQ(other.PlainText(), QStringLiteral("ligne 1\r\nligne 2"));
    EXPECT_TRUE(charAt(other, 0).font().bold());
    EXPECT_FALSE(charAt(other, 6).font().bold());
    EXPECT_EQ(ds.State(), dsBrowse) << "showing a value does not edit it";
}

TEST_F(RichEditFixture, AValueThatIsNoReadableRtfShowsWhy)
{
    ds.Append();
    ds.FieldByName(QStringLiteral("Notes"))->SetAsString(QStringLiteral("{\\rtf1 ") + QString(500, u'{'));
    ds.Post();
    EXPECT_TRUE(edit->PlainText().startsWith(QStringLiteral("(Le document RTF est imbriqué sur plus de 200 niveaux")))
        << edit->PlainText().toStdString();
    ds.First();
    EXPECT_EQ(edit->PlainText(), QStringLiteral("ligne 1\r\nligne 2"));
}

TEST_F(RichEditFixture, ReadOnlyLinkOpensNoFormattingMenu)
{
    EXPECT_NO_THROW(edit->PopupMenuPopup(edit));
    edit->SetReadOnly(true);
    EXPECT_THROW(edit->PopupMenuPopup(edit), EAbort);
}

TEST_F(RichEditFixture, ABlobWithoutAutoDisplayLoadsOnDoubleClick)
{
    edit->SetLinkActive(false);
    edit->SetAutoDisplay(false);
    edit->SetLinkActive(true);
    EXPECT_EQ(edit->PlainText(), QStringLiteral("(Notes)"));
    EXPECT_FALSE(edit->isLoaded());
    edit->LoadValue();
    EXPECT_TRUE(edit->isLoaded());
    EXPECT_EQ(edit->PlainText(), QStringLiteral("ligne 1\r\nligne 2"));
    EXPECT_FALSE(edit->DataLink()->IsModified()) << "loading is no change";
}

TEST_F(RichEditFixture, ListButtonSitsAtTheRightEdgeAndFollowsTheLink)
{
    int lists = 0;
    edit->OnList = [&](QObject *) { ++lists; };
    edit->SetButtons(kdsbList);
    ASSERT_TRUE(edit->ListButton());
    EXPECT_EQ(edit->ListButton()->geometry(), QRect(edit->x() + edit->width(), edit->y() + 1, 16, edit->height() - 2));
    edit->ListButton()->Click();
    EXPECT_EQ(lists, 1);
    edit->SetReadOnly(true);
    EXPECT_FALSE(edit->ListButton()->isEnabled());
    edit->SetButtons({});
    EXPECT_FALSE(edit->ListButton());
}

} // namespace
