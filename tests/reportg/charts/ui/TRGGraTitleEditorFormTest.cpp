// "Titres" offscreen: each control writes the edited title, the alignment
// items against the alignment values, the text written only when its lines
// differ, and the switch between title and foot.
#include "reportg/charts/ui/TRGGraTitleEditorForm.h"
#include "ChartPageFixture.h"
#include "reportg/charts/render/ChartQtStyles.h"
#include "support/ScriptedReportUi.h"

#include <QCheckBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace chartpages;

namespace {

// Opens the form on a chart whose title already has the lines "Ventes" and "2026". With foot set,
// the same lines still go to the title, so the foot being edited stays empty.
struct TitlePage : ChartFixture
{
    explicit TitlePage(bool foot = false)
    {
        chart->Title()->Text()->SetLines({QStringLiteral("Ventes"), QStringLiteral("2026")});
        page = std::make_unique<TRGGraTitleEditorForm>(nullptr, chart, foot ? chart->Foot() : chart->Title());
        page->show();
        // Hooked after SetLines and show(), so the setup is not counted and the tests can compare
        // changes with plain totals such as 0 or 1.
        chart->OnChartChange = [this](TCustomChart *) { ++changes; };
    }
    // Destroyed before the ChartFixture base, so the form goes before the chart it was given.
    std::unique_ptr<TRGGraTitleEditorForm> page;
    int changes = 0;
};

TEST(TRGGraTitleEditorForm, ControlsWriteTheTitle)
{
    struct Case
    {
        const char *what;
        // Has to differ from the alignment the action picks, or the check would pass with nothing
        // written; that is why the "&Centrer" row starts from taLeftJustify.
        TAlignment before;
        std::function<void(TRGGraTitleEditorForm &)> action;
        std::function<bool(const TChartTitle &)> written;
    };
    // The first two rows click a check box and expect false, so they rely on the title starting
    // visible and with its frame adjusted.
    const Case cases[] = {
        {"visible", taCenter, [](auto &p) { p.CBVisible->click(); }, [](auto &t) { return !t.Visible(); }},
        {"adjust frame", taCenter, [](auto &p) { p.CBAdjust->click(); }, [](auto &t) { return !t.AdjustFrame(); }},
        {"item 0 aligns left", taCenter, [](auto &p) { pick(p.RGAlign, 0); },
         [](auto &t) { return t.Alignment() == taLeftJustify; }},
        {"\"&Centrer\" centres", taLeftJustify, [](auto &p) { pick(p.RGAlign, 1); }, [](auto &t) { return t.Alignment() == taCenter; }},
        {"item 2 aligns right", taCenter, [](auto &p) { pick(p.RGAlign, 2); },
         [](auto &t) { return t.Alignment() == taRightJustify; }},
        {"a line added", taCenter, [](auto &p) { p.MText->appendPlainText(QStringLiteral("Nord")); },
         [](auto &t) { return t.Text()->Count() == 3 && t.Text()->Lines().at(2) == QStringLiteral("Nord"); }},
    };
    for (const Case &c : cases) {
        TitlePage t;
        t.chart->Title()->SetAlignment(c.before);
        // SetAlignment went straight to the title after the form was shown; refilling brings the
        // radio group to c.before ahead of the action.
        t.page->FillControls();
        c.action(*t.page);
        EXPECT_TRUE(c.written(*t.chart->Title())) << c.what;
    }
}

TEST(TRGGraTitleEditorForm, AlignmentShownByItem)
{
    // Items run left, centre, right: the right alignment belongs to item 2 and the centre to item
    // 1.
    const std::pair<TAlignment, int> cases[] = {{taLeftJustify, 0}, {taRightJustify, 2}, {taCenter, 1}};
    for (const auto &[alignment, item] : cases) {
        TitlePage t;
        t.chart->Title()->SetAlignment(alignment);
        t.page->FillControls();
        EXPECT_EQ(t.page->RGAlign->ItemIndex(), item) << int(alignment);
    }
    TitlePage t;
    t.chart->Title()->SetAlignment(taRightJustify);
    t.page->FillControls();
    EXPECT_EQ(t.page->RGAlign->Button(t.page->RGAlign->ItemIndex())->text(), QStringLiteral("&Droite"));
}

TEST(TRGGraTitleEditorForm, TextWrittenOnlyWhenItsLinesDiffer)
{
    TitlePage t;
    EXPECT_EQ(t.page->MText->toPlainText(), QStringLiteral("Ventes\n2026"));
    // The same lines typed again: nothing written.
    t.page->MText->setPlainText(QStringLiteral("Ventes\n2026"));
    EXPECT_EQ(t.changes, 0);
    t.page->MText->setPlainText(QStringLiteral("Ventes\n2027"));
    // Turning 2026 into 2027 counts as one change for the whole text, not one for each line.
    EXPECT_EQ(t.changes, 1);
    EXPECT_EQ(t.chart->Title()->Text()->Lines(), QStringList({QStringLiteral("Ventes"), QStringLiteral("2027")}));
}

TEST(TRGGraTitleEditorForm, FillingTheMemoWritesNothing)
{
    TitlePage t;
    t.page->FillControls();
    // Goes to the empty foot and back. Each switch refills the memo, and a refill taken for typing
    // would raise the count.
    pick(t.page->CBTitles, 1);
    pick(t.page->CBTitles, 0);
    EXPECT_EQ(t.changes, 0);
}

TEST(TRGGraTitleEditorForm, SwitchingBetweenTitleAndFoot)
{
    TitlePage t(true);
    EXPECT_EQ(t.page->CBTitles->currentIndex(), 1) << "the foot is item 1";
    EXPECT_TRUE(t.page->MText->toPlainText().isEmpty());
    pick(t.page->CBTitles, 0);
    EXPECT_EQ(t.page->EditedTitle, t.chart->Title());
    EXPECT_EQ(t.page->MText->toPlainText(), QStringLiteral("Ventes\n2026"));
    t.page->MText->setPlainText(QStringLiteral("Total"));
    EXPECT_EQ(t.chart->Title()->Text()->Lines(), QStringList{QStringLiteral("Total")});
    // The typed text went to the title now edited; the foot the form was opened on still has no
    // lines.
    EXPECT_EQ(t.chart->Foot()->Text()->Count(), 0);
}

} // namespace

namespace {

TEST(TRGGraTitleEditorForm, DialogButtons)
{
    TitlePage t;
    // With no fontAnswer set, the first click on BFont counts as a cancelled dialog.
    testsupport::ScriptedReportUi ui;
    const int before = t.chart->Title()->Font()->Size();
    t.page->BFont->click();
    EXPECT_EQ(t.chart->Title()->Font()->Size(), before) << "a cancelled font dialog writes nothing";
    ui.fontAnswer = [](TFont &font) {
        font.SetSize(30);
        return true;
    };
    t.page->BFont->click();
    EXPECT_EQ(t.chart->Title()->Font()->Size(), 30);
    EXPECT_EQ(t.page->MText->font(), ChartFont(*t.chart->Title()->Font())) << "the memo shows the title's font";
    t.page->BFrame->click();
    // Compares addresses: the dialog must receive the title's own pen, not a copy.
    EXPECT_EQ(ui.pensShown, QList<TPen *>{t.chart->Title()->Frame()});
    t.page->BBrush->click();
    EXPECT_EQ(ui.brushesShown, QList<TBrush *>{t.chart->Title()->Brush()});
}

} // namespace
