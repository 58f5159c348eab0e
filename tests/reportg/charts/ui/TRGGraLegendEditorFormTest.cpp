// "Légende" offscreen: each control writes the legend, and "&Marge:" follows
// the legend's orientation.
#include "reportg/charts/ui/TRGGraLegendEditorForm.h"
#include "ChartPageFixture.h"
#include "support/ScriptedReportUi.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace chartpages;

namespace {

// Operates the legend page and compares the legend's properties with what was clicked, typed or
// answered in a dialog. The page is held by pointer so that both margins can be set on the legend
// before the page is built from it. Plain controls are checked through a table of actions; buttons
// that open a dialog run against a scripted user interface, which supplies the answers and records
// what it was asked to show.
struct LegendPage : ChartFixture
{
    LegendPage()
    {
        // The two margins differ on purpose: the page has a single margin box, and 12 or 34 tells
        // which of the two properties it is showing.
        chart->Legend()->SetHorizMargin(12);
        chart->Legend()->SetVertMargin(34);
        page = std::make_unique<TRGGraLegendEditorForm>(nullptr, chart->Legend());
        page->show();
    }
    std::unique_ptr<TRGGraLegendEditorForm> page;
};

TEST(TRGGraLegendEditorForm, ControlsWriteTheLegend)
{
    struct Case
    {
        const char *what;
        std::function<void(TRGGraLegendEditorForm &)> action;
        std::function<bool(const TChartLegend &)> written;
    };
    // Picks go by item number, so reordering the entries of a list breaks these rows. The colour
    // width starts at 12, hence 17 after one step of 5. The last row also checks that the vertical
    // margin keeps its 34 when the horizontal one is written.
    const Case cases[] = {
        {"visible", [](auto &p) { p.CBShow->click(); }, [](auto &l) { return !l.Visible(); }},
        {"resize chart", [](auto &p) { p.CBResizeChart->click(); }, [](auto &l) { return !l.ResizeChart(); }},
        {"inverted", [](auto &p) { p.CBInverted->click(); }, [](auto &l) { return l.Inverted(); }},
        {"legend style", [](auto &p) { pick(p.CBLegendStyle, 3); },
         [](auto &l) { return l.LegendStyle() == lsLastValues; }},
        {"text style", [](auto &p) { pick(p.CBLegStyle, 5); }, [](auto &l) { return l.TextStyle() == ltsXValue; }},
        {"top position", [](auto &p) { typeInto(p.SETopPos, QStringLiteral("25")); },
         [](auto &l) { return l.TopPos() == 25; }},
        {"top position beyond 100 clamped", [](auto &p) { typeInto(p.SETopPos, QStringLiteral("250")); },
         [](auto &l) { return l.TopPos() == 100; }},
        {"colour width by a step of 5", [](auto &p) { p.SEColWi->UpButton()->click(); },
         [](auto &l) { return l.ColorWidth() == 17; }},
        {"shadow size", [](auto &p) { typeInto(p.SEShadowSize, QStringLiteral("6")); },
         [](auto &l) { return l.ShadowSize() == 6; }},
        {"left", [](auto &p) { p.RBLeft->click(); }, [](auto &l) { return l.Alignment() == laLeft; }},
        {"bottom", [](auto &p) { p.RBBottom->click(); }, [](auto &l) { return l.Alignment() == laBottom; }},
        {"margin beside the chart", [](auto &p) { typeInto(p.SEMargin, QStringLiteral("20")); },
         [](auto &l) { return l.HorizMargin() == 20 && l.VertMargin() == 34; }},
    };
    for (const Case &c : cases) {
        LegendPage t;
        c.action(*t.page);
        EXPECT_TRUE(c.written(*t.chart->Legend())) << c.what;
    }
}

TEST(TRGGraLegendEditorForm, MarginFollowsTheOrientation)
{
    LegendPage t;
    // Left shows the horizontal margin, 12, and top switches the same box to the vertical one, 34.
    t.page->RBLeft->click();
    EXPECT_EQ(t.page->SEMargin->Position(), 12);
    t.page->RBTop->click();
    EXPECT_EQ(t.page->SEMargin->Position(), 34) << "from HorizMargin to VertMargin";
    // With the legend on top, typing 40 must reach VertMargin alone. Going to the right afterwards
    // shows 12 again, which proves that the switch reloads the box and does not carry the 40 over.
    typeInto(t.page->SEMargin, QStringLiteral("40"));
    EXPECT_EQ(t.chart->Legend()->VertMargin(), 40);
    EXPECT_EQ(t.chart->Legend()->HorizMargin(), 12);
    t.page->RBRight->click();
    EXPECT_EQ(t.page->SEMargin->Position(), 12);
}

} // namespace

namespace {

TEST(TRGGraLegendEditorForm, DialogButtons)
{
    // The button is a pointer to member, so the table can name it before a page exists. The check
    // also receives the scripted interface, to see what the dialog was given.
    struct Case
    {
        const char *what;
        QPushButton *TRGGraLegendEditorForm::*button;
        TColor answer;
        std::function<bool(const TChartLegend &, const testsupport::ScriptedReportUi &)> result;
    };
    // The colour dialog must be offered the legend's current colour, white or black here, before
    // the answer replaces it. An answer of clNone stands for a cancelled dialog and leaves the
    // white. The pen rows compare addresses, so the dialog has to receive the legend's own pen and
    // not a copy, and exactly once.
    const Case cases[] = {
        {"background colour", &TRGGraLegendEditorForm::BColor, clRed,
         [](auto &l, auto &ui) { return l.Color() == clRed && ui.colorsOffered == QList<TColor>{clWhite}; }},
        {"background colour cancelled", &TRGGraLegendEditorForm::BColor, clNone,
         [](auto &l, auto &) { return l.Color() == clWhite; }},
        {"shadow colour", &TRGGraLegendEditorForm::BShadow, clBlue,
         [](auto &l, auto &ui) { return l.ShadowColor() == clBlue && ui.colorsOffered == QList<TColor>{clBlack}; }},
        {"font", &TRGGraLegendEditorForm::BFont, clNone, [](auto &l, auto &) { return l.Font()->Size() == 21; }},
        {"frame", &TRGGraLegendEditorForm::BFrame, clNone,
         [](auto &l, auto &ui) { return ui.pensShown == QList<TPen *>{l.Frame()}; }},
        {"dividing lines", &TRGGraLegendEditorForm::BDivLines, clNone,
         [](auto &l, auto &ui) { return ui.pensShown == QList<TPen *>{l.DividingLines()}; }},
    };
    for (const Case &c : cases) {
        LegendPage t;
        // The page is never handed this object, so it has to be in place before the click and stay
        // alive until the result is checked.
        testsupport::ScriptedReportUi ui;
        ui.colorAnswer = c.answer;
        // Changes the font it is given and returns true to accept; the new size must then be found
        // on the legend's own font.
        ui.fontAnswer = [](TFont &font) {
            font.SetSize(21);
            return true;
        };
        (t.page.get()->*c.button)->click();
        EXPECT_TRUE(c.result(*t.chart->Legend(), ui)) << c.what;
    }
}

} // namespace
