// The chart series list box, offscreen: its columns' hit-testing, deleting,
// renaming, the mouse in each column, reordering by drag and by button, and
// a list box without chart or series.
#include "ChartListFixture.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/ui/RGSeriesItems.h"
#include "reportg/charts/ui/TListBoxSections.h"
#include "reportg/charts/ui/TRGChartListBox.h"
#include "support/ScriptedReportUi.h"

#include <QComboBox>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A list box shown over a chart of the named series.
struct ListedChart : chartlist::SeriesChart
{
    // The series are added before SetChart, which fills the list box from the chart, so a test
    // starts with one row for each name without calling FillSeries. An empty name list gives a
    // chart without series.
    explicit ListedChart(const QStringList &seriesNames)
    {
        for (const QString &name : seriesNames)
            add(name);
        list.resize(320, 200);
        // The combo box and the handlers are attached before SetChart, so the first fill reaches
        // the combo box as well.
        list.SetOtherItems(&other);
        list.OnOtherItemsChange = [this](QObject *) { ++otherItemsChanges; };
        list.OnRefresh = [this](QObject *) { ++refreshes; };
        list.SetChart(chart);
        list.show();
        // Attaching the chart may already have fired the handlers; zeroing the counters last lets
        // a test count from its own first action.
        otherItemsChanges = refreshes = 0;
    }
    QStringList rows() const
    {
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result << list.item(i)->text();
        return result;
    }
    QStringList otherRows() const
    {
        QStringList result;
        for (int i = 0; i < other.count(); ++i)
            result << other.itemText(i);
        return result;
    }
    // A point in viewport coordinates: x is chosen by the caller to hit a column, y is the middle
    // of the row. The row must exist.
    QPoint at(int row, int x) const { return QPoint(x, list.visualItemRect(list.item(row)).center().y()); }
    // Makes the first given row current and then adds the others to the selection, which leaves
    // the current row where it is: {0, 2} selects two rows with row 0 current. The list must not
    // be empty, since first() needs an element.
    void select(const QList<int> &rows)
    {
        list.clearSelection();
        list.setCurrentRow(rows.first(), QItemSelectionModel::ClearAndSelect);
        for (int row : rows)
            list.item(row)->setSelected(true);
    }

    // Declared before the list box and so destroyed after it, because the list box is handed a
    // pointer to it.
    QComboBox other;
    TRGChartListBox list;
    int otherItemsChanges = 0;
    int refreshes = 0;
};

} // namespace

// Columns lie side by side from x = 0 and a hidden one gives up its width. The icon column ends at
// 26, so with it hidden x = 20 hits what x = 46 hits in the full layout: the colour column.
TEST(TListBoxSections, HitTestingFollowsTheVisibleSections)
{
    struct Case
    {
        const char *note;
        int hidden; // -1: none
        int x;
        // -1 when x falls in no visible column, which includes the pixel on a column's left edge.
        int section;
    } cases[] = {
        {"the icon column", -1, 10, TListBoxSections::Icon},
        {"a column's own left edge is outside it", -1, 0, -1},
        {"the edge between icon and check belongs to neither", -1, 26, -1},
        {"the check column", -1, 30, TListBoxSections::ActiveCheck},
        {"the colour column", -1, 50, TListBoxSections::SeriesColor},
        {"the title column", -1, 100, TListBoxSections::Title},
        {"beyond every column", -1, 300, -1},
        {"icon hidden: x = 10 is the check column", TListBoxSections::Icon, 10, TListBoxSections::ActiveCheck},
        {"icon hidden: the colour column moves left", TListBoxSections::Icon, 20, TListBoxSections::SeriesColor},
        {"colour hidden: the title follows the check", TListBoxSections::SeriesColor, 50, TListBoxSections::Title},
    };
    for (const Case &c : cases) {
        // A new object for each case, so a column hidden by one case is visible again in the next.
        TListBoxSections sections;
        if (c.hidden >= 0)
            sections.SetVisible(c.hidden, false);
        EXPECT_EQ(sections.SectionAt(c.x), c.section) << c.note;
    }
    TListBoxSections sections;
    // With nothing hidden, the left edge of the title is the sum of the widths of the three
    // columns before it.
    EXPECT_EQ(sections.SectionLeft(TListBoxSections::Title), 68);
    sections.SetVisible(TListBoxSections::Icon, false);
    EXPECT_EQ(sections.SectionLeft(TListBoxSections::ActiveCheck), 0);
    EXPECT_FALSE(sections.IsInSection(TListBoxSections::Icon, 10)) << "a hidden section holds nothing";
}

// FillSeries rebuilds the rows and the combo box together and selects the series it is given. Row
// 0 shows its title, while row 1 has none and falls back to its name.
TEST(TRGChartListBox, FillingListsEverySeriesInStepWithTheOtherItems)
{
    ListedChart c({"Series1", "Series2"});
    c.chart->Series(0)->SetTitle(QStringLiteral("Ventes"));
    c.list.FillSeries(c.chart->Series(1));
    EXPECT_EQ(c.rows(), (QStringList{"Ventes", "Series2"})) << "the title, else the component name";
    EXPECT_EQ(c.otherRows(), c.rows());
    EXPECT_EQ(c.list.SelectedSeries(), c.chart->Series(1));
    EXPECT_EQ(c.refreshes, 1);
    // Compare the chart without series further down, where the same call finds nothing to select
    // and this handler fires once.
    EXPECT_EQ(c.otherItemsChanges, 0) << "a series was selected";
    c.list.FillSeries(nullptr);
    EXPECT_EQ(c.list.SelectedSeries(), c.chart->Series(0)) << "nothing to select: the first";
}

// After a deletion the selection goes to the series that moved into the first deleted row, or to
// the new last row if that row is gone. Deleting row 2 of A, B, C leaves rows 0 and 1, so B is
// selected; deleting rows 0 and 2 leaves B at row 0.
TEST(TRGChartListBox, DeletingSelectsTheSeriesNowInPlace)
{
    struct Case
    {
        const char *note;
        QStringList series;
        QList<int> selected;
        bool answerYes;
        QStringList left;
        QString selectedAfter;
        // A single series is named in the question; several share one general label.
        QString question;
        // 1 just for the case that leaves no series to select.
        int otherItemsChanges;
    } cases[] = {
        {"the only series: an empty list", {"A"}, {0}, true, {}, {}, "Supprimer A?", 1},
        {"the last of three: the new last", {"A", "B", "C"}, {2}, true, {"A", "B"}, "B", "Supprimer C?", 0},
        {"the first: the former second", {"A", "B", "C"}, {0}, true, {"B", "C"}, "B", "Supprimer A?", 0},
        {"two selected: named together", {"A", "B", "C"}, {0, 2}, true, {"B"}, "B",
         "Supprimer (Séries sélectionnées)?", 0},
        {"answered No: nothing goes", {"A", "B"}, {1}, false, {"A", "B"}, "B", "Supprimer B?", 0},
    };
    for (const Case &c : cases) {
        // Nothing passes this object to the list box: it answers and records the dialogs simply by
        // being alive, so it is created before the action under test.
        testsupport::ScriptedReportUi ui;
        ui.answerYes = c.answerYes;
        ListedChart l(c.series);
        l.select(c.selected);
        // Selecting rows may fire the handlers too, so the counters restart right before the
        // deletion.
        l.refreshes = l.otherItemsChanges = 0;
        l.list.DeleteSeries();
        EXPECT_EQ(ui.questions, QStringList{c.question}) << c.note;
        EXPECT_EQ(l.names(), c.left) << c.note;
        EXPECT_EQ(l.rows(), c.left) << c.note;
        EXPECT_EQ(l.otherRows(), c.left) << c.note;
        // Null once the list is empty; the check below then compares an empty name instead of
        // dereferencing it.
        TChartSeries *selected = l.list.SelectedSeries();
        EXPECT_EQ(selected ? selected->Name() : QString(), c.selectedAfter) << c.note;
        if (c.answerYes) {
            EXPECT_EQ(l.refreshes, 1) << c.note;
            EXPECT_EQ(l.otherItemsChanges, c.otherItemsChanges) << c.note;
        }
    }
}

// AskDelete off removes the question, not the permission: with AllowDeleteSeries off the key
// leaves both series in place, and still without asking.
TEST(TRGChartListBox, TheDeleteKeyDeletesWithoutQuestionUnlessAskDelete)
{
    for (bool allow : {true, false}) {
        testsupport::ScriptedReportUi ui;
        ListedChart l({"A", "B"});
        l.list.AskDelete = false;
        l.list.AllowDeleteSeries = allow;
        l.select({0});
        chartlist::pressKey(&l.list, Qt::Key_Delete);
        EXPECT_TRUE(ui.questions.isEmpty());
        EXPECT_EQ(l.names(), allow ? QStringList{"B"} : (QStringList{"A", "B"})) << allow;
    }
}

// The typed text is compared with the name of the series. Series 1 is named B, so typing B changes
// the row text to B but leaves the title Ventes; an empty answer or a cancel changes neither.
TEST(TRGChartListBox, RenamingSetsTheTitleUnlessItIsTheComponentName)
{
    struct Case
    {
        const char *note;
        bool cancel;
        QString typed;
        QString title;
        QString row;
    } cases[] = {
        {"a new title", false, "Achats", "Achats", "Achats"},
        {"the component name: shown, the title kept", false, "B", "Ventes", "B"},
        {"an empty title is ignored", false, "", "Ventes", "Ventes"},
        {"cancelled", true, "Achats", "Ventes", "Ventes"},
    };
    for (const Case &c : cases) {
        testsupport::ScriptedReportUi ui;
        ui.inputAnswer = c.typed;
        ui.inputCancels = c.cancel;
        ListedChart l({"A", "B"});
        l.chart->Series(1)->SetTitle(QStringLiteral("Ventes"));
        // Filled after the title is set, so that row 1 shows Ventes, and selected because renaming
        // works on the selected series.
        l.list.FillSeries(l.chart->Series(1));
        l.list.RenameSeries();
        // Recorded as caption, prompt and initial text; the initial text is the present title.
        EXPECT_EQ(ui.inputs, QStringList{"Modifier le titre de série | Titre de la nouvelle série : | Ventes"})
            << c.note;
        EXPECT_EQ(l.chart->Series(1)->Title(), c.title) << c.note;
        // value() gives an empty string for a missing row, so a lost row shows up as a failed
        // comparison rather than an out-of-range access.
        EXPECT_EQ(l.rows().value(1), c.row) << c.note;
        EXPECT_EQ(l.otherRows().value(1), c.row) << c.note;
        // Replacing the row text must lose neither the current row nor its selection.
        EXPECT_EQ(l.list.currentRow(), 1) << c.note;
        EXPECT_TRUE(l.list.item(1)->isSelected()) << c.note;
    }
}

// The column under x decides what a click does, and it is found in the visible layout: x = 10 is
// the check column once the icon column is hidden. The series starts active and red, so the
// expected values of an untouched series are true and clRed.
TEST(TRGChartListBox, MouseInEachColumn)
{
    struct Case
    {
        const char *note;
        bool showIcon;
        bool colorEachPoint;
        bool dbl;
        int x;
        bool active;
        TColor color;
        int titleDoubleClicks;
        int colorsAsked;
    } cases[] = {
        {"a click on the check switches the series off", true, false, false, 30, false, clRed, 0, 0},
        {"a double click on the check changes nothing", true, false, true, 30, true, clRed, 0, 0},
        {"icon hidden: x = 10 is the check", false, false, false, 10, false, clRed, 0, 0},
        {"icon hidden: a double click at x = 10 does nothing", false, false, true, 10, true, clRed, 0, 0},
        {"a double click on the colour asks a colour", true, false, true, 50, true, clGreen, 0, 1},
        {"a series colouring each point keeps its colour", true, true, true, 50, true, clRed, 0, 0},
        {"a double click on the title", true, false, true, 100, true, clRed, 1, 0},
    };
    for (const Case &c : cases) {
        testsupport::ScriptedReportUi ui;
        // Different from the starting red, so an accepted colour can be told from an unchanged
        // one.
        ui.colorAnswer = clGreen;
        ListedChart l({"A"});
        TChartSeries *series = l.chart->Series(0);
        series->SetSeriesColor(clRed);
        series->SetColorEachPoint(c.colorEachPoint);
        l.list.SetShowSeriesIcon(c.showIcon);
        int titleDoubleClicks = 0;
        l.list.OnDblClickSeries = [&](TRGChartListBox *, int index) {
            EXPECT_EQ(index, 0);
            ++titleDoubleClicks;
        };
        // Sent to the viewport, not the list box, because the row rectangles are in viewport
        // coordinates.
        c.dbl ? chartlist::doubleClick(l.list.viewport(), l.at(0, c.x)) : chartlist::click(l.list.viewport(), l.at(0, c.x));
        EXPECT_EQ(series->Active(), c.active) << c.note;
        EXPECT_EQ(series->SeriesColor(), c.color) << c.note;
        EXPECT_EQ(titleDoubleClicks, c.titleDoubleClicks) << c.note;
        EXPECT_EQ(ui.colorsOffered.size(), c.colorsAsked) << c.note;
        EXPECT_EQ(l.chart->Series(0), series) << c.note << ": never retyped";
        // A lower bound, since a double click is made of more than one mouse event.
        EXPECT_GE(l.otherItemsChanges, 1) << c.note << ": every press tells";
    }
}

// Checked on the painted pixels: the row is rendered to an image and searched for the series
// colour.
TEST(TRGChartListBox, TheColourColumnIsEmptyForASeriesColouringEachPoint)
{
    for (bool eachPoint : {false, true}) {
        ListedChart l({"A"});
        l.chart->Series(0)->SetSeriesColor(clRed);
        l.chart->Series(0)->SetColorEachPoint(eachPoint);
        // A selected row would be painted with the highlight, which could hide or tint the colour.
        l.list.clearSelection();
        const QImage image = l.list.viewport()->grab().toImage();
        const QRect cell = l.list.visualItemRect(l.list.item(0));
        int red = 0;
        // Scans a vertical strip over the height of the row. The thresholds accept shades near
        // pure red and reject white, grey and black, so text and background do not count.
        for (int x = 26; x < 52; ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (const QColor pixel = image.pixelColor(x, y);
                    pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90)
                    ++red;
        EXPECT_EQ(red > 0, !eachPoint) << eachPoint;
    }
}

// A drop exchanges two rows instead of inserting: dragging A onto C turns A, B, C into C, B, A,
// not B, C, A. The row dragged is the current one, hence the selection of row 0.
TEST(TRGChartListBox, DroppingSwapsTheCurrentRowWithTheTargetOnly)
{
    struct Case
    {
        const char *note;
        bool fromSelf;
        int target; // -1: below every row
        QStringList order;
        int refreshes;
    } cases[] = {
        {"onto another row", true, 2, {"C", "B", "A"}, 1},
        {"onto itself", true, 0, {"A", "B", "C"}, 0},
        {"outside any row", true, -1, {"A", "B", "C"}, 0},
        {"from another control", false, 2, {"A", "B", "C"}, 0},
    };
    for (const Case &c : cases) {
        ListedChart l({"A", "B", "C"});
        l.select({0});
        l.refreshes = 0;
        QObject stranger;
        const QObject *source = c.fromSelf ? static_cast<QObject *>(&l.list) : &stranger;
        // The three rows do not fill the viewport, so a point near its bottom edge lies below the
        // last of them.
        const int y = c.target >= 0 ? l.at(c.target, 100).y() : l.list.viewport()->height() - 2;
        // Acceptance depends on the source alone: a drag from the list box itself is accepted even
        // over its own row or below the rows, and it is the drop that then changes nothing.
        EXPECT_EQ(l.list.AcceptsDrag(source, y), c.fromSelf) << c.note;
        l.list.DropAt(source, y);
        EXPECT_EQ(l.names(), c.order) << c.note;
        EXPECT_EQ(l.rows(), c.order) << c.note;
        EXPECT_EQ(l.otherRows(), c.order) << c.note;
        EXPECT_EQ(l.refreshes, c.refreshes) << c.note;
        // The current row follows the dragged series, which is only worth checking when a swap
        // took place.
        if (c.refreshes)
            EXPECT_EQ(l.list.currentRow(), c.target) << c.note;
    }
}

// The selection travels with the series, so repeated calls keep moving A: up from row 0 does
// nothing, then down to row 1, down to row 2, and a last call stops at the end. The two effective
// moves account for the two refreshes.
TEST(TRGChartListBox, MovingUpAndDownStopsAtTheEnds)
{
    ListedChart l({"A", "B", "C"});
    l.select({0});
    l.list.MoveUp();
    EXPECT_EQ(l.names(), (QStringList{"A", "B", "C"}));
    l.list.MoveDown();
    EXPECT_EQ(l.names(), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(l.otherRows(), l.names());
    EXPECT_EQ(l.list.SelectedSeries()->Name(), QStringLiteral("A"));
    // Text alone would not show a stale pointer, so the series stored with each combo box item is
    // compared with the chart's order.
    for (int i = 0; i < l.other.count(); ++i)
        EXPECT_EQ(rgItemDataSeries(l.other.itemData(i)), l.chart->Series(i)) << "the other items carry their series";
    l.list.MoveDown();
    l.list.MoveDown();
    EXPECT_EQ(l.names(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(l.refreshes, 2);
}

// No row is selected here first: attaching the chart leaves its first series selected, and that is
// the one cloned. The copy takes the title but gets a name of its own.
TEST(TRGChartListBox, CloningAddsACopyAndSelectsIt)
{
    ListedChart l({"A"});
    TChartSeries *source = l.chart->Series(0);
    source->SetTitle(QStringLiteral("Ventes"));
    l.list.CloneSeries();
    // Stops the test on failure, because the lines below dereference the second series.
    ASSERT_EQ(l.chart->SeriesCount(), 2);
    TChartSeries *clone = l.chart->Series(1);
    EXPECT_NE(clone->Name(), source->Name());
    EXPECT_EQ(clone->Title(), QStringLiteral("Ventes"));
    EXPECT_EQ(l.list.SelectedSeries(), clone);
    EXPECT_EQ(l.rows().size(), 2);
}

TEST(TRGChartListBox, WithoutChartOrSeriesEveryActionDoesNothing)
{
    testsupport::ScriptedReportUi ui;
    // A yes is prepared so that a refusal could not mask a deletion that went ahead.
    ui.answerYes = true;
    TRGChartListBox list;
    list.MoveUp();
    list.MoveDown();
    list.DeleteSeries();
    list.CloneSeries();
    list.RenameSeries();
    list.ChangeTypeSeries();
    EXPECT_EQ(list.AddSeriesGallery(), nullptr);
    EXPECT_EQ(list.SelectedSeries(), nullptr);
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_TRUE(ui.inputs.isEmpty());

    // A chart without series differs from no chart: filling it still refreshes once and tells the
    // other items that nothing is selected.
    ListedChart empty({});
    empty.list.FillSeries(nullptr);
    EXPECT_EQ(empty.list.count(), 0);
    EXPECT_EQ(empty.otherItemsChanges, 1) << "nothing to select";
    EXPECT_EQ(empty.refreshes, 1);
    empty.list.DeleteSeries();
    empty.list.RenameSeries();
    EXPECT_TRUE(ui.questions.isEmpty());
}

// The list box has to notice the chart's destruction by itself, forget its pointer and empty both
// the rows and the combo box.
TEST(TRGChartListBox, AChartFreedEmptiesTheList)
{
    ListedChart l({"A", "B"});
    // The fixture's own chart pointer dangles from here on, so the checks go through the list box
    // and the combo box.
    delete l.chart;
    EXPECT_EQ(l.list.Chart(), nullptr);
    EXPECT_EQ(l.list.count(), 0);
    EXPECT_EQ(l.other.count(), 0);
    // No expectation follows: the call passes by returning without touching the freed chart.
    l.list.MoveDown();
}
