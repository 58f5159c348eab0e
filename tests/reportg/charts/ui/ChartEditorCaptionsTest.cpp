// Every caption of the chart editors that carries a mnemonic is bound to its
// control: it lays its text out without the "&" and Alt with its letter puts
// the focus in that control.
#include "ChartPageFixture.h"
#include "platform/graphics/TBrush.h"
#include "reportg/charts/model/TChartPen.h"
#include "reportg/charts/ui/TRGBrushDialog.h"
#include "reportg/charts/ui/TRGGra3DEditorForm.h"
#include "reportg/charts/ui/TRGGraAreaSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraAxisEditorForm.h"
#include "reportg/charts/ui/TRGGraAxisIncrementDialog.h"
#include "reportg/charts/ui/TRGGraAxisRangeDialog.h"
#include "reportg/charts/ui/TRGGraBarSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraChartEditorForm.h"
#include "reportg/charts/ui/TRGGraCustomSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraFastLineSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraGaleryEditorForm.h"
#include "reportg/charts/ui/TRGGraGeneralEditorForm.h"
#include "reportg/charts/ui/TRGGraLegendEditorForm.h"
#include "reportg/charts/ui/TRGGraPageEditorForm.h"
#include "reportg/charts/ui/TRGGraPanelEditorForm.h"
#include "reportg/charts/ui/TRGGraPeriodEditorForm.h"
#include "reportg/charts/ui/TRGGraPieSeriesEditorForm.h"
#include "reportg/charts/ui/TRGGraSerieEditorForm.h"
#include "reportg/charts/ui/TRGGraSeriesPointerEditorForm.h"
#include "reportg/charts/ui/TRGGraSeriesvalueEditorForm.h"
#include "reportg/charts/ui/TRGGraTitleEditorForm.h"
#include "reportg/charts/ui/TRGGraWallEditorForm.h"
#include "reportg/charts/ui/TRGPenDialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace chartpages;

namespace {

// Builds the chart editor windows one after another from a table of factories and checks their
// captions, first by inspection (buddy, focus policy, laid-out width), then by sending the key.
// Both tests walk the same table and give each entry a new ChartFixture and a new window; the
// window is declared after the fixture, so it is destroyed before the chart it edits. The helpers
// collect the captions of a window and count the mnemonics in view, which lets the key test leave
// out letters with more than one taker. Each test ends by requiring that at least one caption was
// handled.
struct Editor
{
    const char *what;
    // The caller owns the window returned: both tests put it straight into a unique_ptr. Factories
    // that need a chart take it from the fixture, which therefore has to outlive the window.
    std::function<QWidget *(ChartFixture &)> make;
};

const Editor editors[] = {
    {"3D", [](ChartFixture &f) { return new TRGGra3DEditorForm(nullptr, f.chart); }},
    {"Axes", [](ChartFixture &f) { return new TRGGraAxisEditorForm(nullptr, f.chart, f.chart->LeftAxis()); }},
    {"Général", [](ChartFixture &f) { return new TRGGraGeneralEditorForm(nullptr, f.chart); }},
    {"Légende", [](ChartFixture &f) { return new TRGGraLegendEditorForm(nullptr, f.chart->Legend()); }},
    {"Pagination", [](ChartFixture &f) { return new TRGGraPageEditorForm(nullptr, f.chart); }},
    {"Panneau", [](ChartFixture &f) { return new TRGGraPanelEditorForm(nullptr, f.chart); }},
    {"Titres", [](ChartFixture &f) { return new TRGGraTitleEditorForm(nullptr, f.chart, f.chart->Title()); }},
    {"Parois", [](ChartFixture &f) { return new TRGGraWallEditorForm(nullptr, f.chart, f.chart->LeftWall()); }},
    {"chart editor",
     [](ChartFixture &f) {
         // This editor receives its chart through a field instead of the constructor, so the field
         // is set here, before the caller shows the window.
         auto *form = new TRGGraChartEditorForm(nullptr);
         form->EditedChart = f.chart;
         return form;
     }},
    {"series editor", [](ChartFixture &) { return new TRGGraSerieEditorForm(nullptr); }},
    {"series values", [](ChartFixture &) { return new TRGGraSeriesvalueEditorForm(nullptr); }},
    {"gallery", [](ChartFixture &) { return new TRGGraGaleryEditorForm(nullptr); }},
    {"area", [](ChartFixture &) { return new TRGGraAreaSeriesEditorForm(nullptr); }},
    {"bar", [](ChartFixture &) { return new TRGGraBarSeriesEditorForm(nullptr); }},
    {"line", [](ChartFixture &) { return new TRGGraCustomSeriesEditorForm(nullptr); }},
    {"fast line", [](ChartFixture &) { return new TRGGraFastLineSeriesEditorForm(nullptr); }},
    {"pie", [](ChartFixture &) { return new TRGGraPieSeriesEditorForm(nullptr); }},
    {"pointer", [](ChartFixture &) { return new TRGGraSeriesPointerEditorForm(nullptr); }},
    {"period", [](ChartFixture &) { return new TRGGraPeriodEditorForm(nullptr); }},
    {"increment",
     [](ChartFixture &) {
         return new TRGGraAxisIncrementDialog(nullptr, QStringLiteral("Incrément"), false, false, 5, dtNone);
     }},
    {"range", [](ChartFixture &) { return new TRGGraAxisRangeDialog(nullptr, QStringLiteral("Maximum"), false, 10); }},
    {"pen",
     [](ChartFixture &) {
         // Static because the dialog edits the pen in place and outlives this call; a local pen
         // would be gone when the window is shown. Both tests therefore work on the same pen
         // object.
         static TChartPen pen(clBlack);
         return new TRGPenDialog(pen);
     }},
    {"brush",
     [](ChartFixture &) {
         // Static for the same reason as the pen: the dialog writes to this brush as long as it
         // lives.
         static TBrush brush;
         return new TRGBrushDialog(brush);
     }},
};

// A mnemonic is a single "&" before a character; "&&" shows one "&".
bool hasMnemonic(const QString &text)
{
    // Qt answers with Alt plus the letter, or with an empty sequence when the text has no
    // mnemonic: "&Titre" gives Alt+T, "A && B" gives nothing.
    return !QKeySequence::mnemonic(text).isEmpty();
}

QString shownWithoutMnemonic(QString text)
{
    // Finds an "&" not followed by another one. The text must carry a mnemonic, otherwise indexOf
    // gives -1 and there is no valid position to remove.
    const int at = text.indexOf(QRegularExpression(QStringLiteral("&(?!&)")));
    // The marker goes before the doubled ones are collapsed; afterwards a displayed "&" could not
    // be told from it. "&Nom && titre" becomes "Nom && titre" here and "Nom & titre" on return.
    text.remove(at, 1);
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Every caption with a mnemonic, on every page of the window (tabs and
// stacked pages included, shown or not).
QList<QLabel *> mnemonicCaptions(QWidget *window)
{
    // findChildren descends the whole object tree whatever is visible, so callers that need a
    // caption on screen test isVisible() themselves.
    QList<QLabel *> captions;
    for (QLabel *label : window->findChildren<QLabel *>())
        if (hasMnemonic(label->text()))
            captions << label;
    return captions;
}

// The mnemonics visible in the window, each with how many controls use it.
std::map<QKeySequence, int> visibleMnemonics(QWidget *window)
{
    // Keyed by the whole sequence, so Alt+T on a label and Alt+T on a button add up to 2.
    std::map<QKeySequence, int> uses;
    auto count = [&](QWidget *w, const QString &text) {
        // isVisible() is false for a widget on a page that is not current, so two pages may use
        // the same letter without counting as a clash. The window has to be shown before this
        // runs, or the map stays empty.
        if (w->isVisible() && hasMnemonic(text))
            ++uses[QKeySequence::mnemonic(text)];
    };
    for (QLabel *label : window->findChildren<QLabel *>())
        count(label, label->text());
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        count(button, button->text());
    for (QGroupBox *box : window->findChildren<QGroupBox *>())
        count(box, box->title());
    // The titles of all tabs belong to the tab bar, even those of pages not current, so the
    // visibility tested is that of the tab widget itself.
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            count(tabs, tabs->tabText(i));
    return uses;
}

TEST(ChartEditorCaptions, EveryMnemonicCaptionIsBoundToItsControlAndShowsNoAmpersand)
{
    int captions = 0;
    for (const Editor &e : editors) {
        SCOPED_TRACE(e.what);
        ChartFixture f;
        std::unique_ptr<QWidget> window(e.make(f));
        window->show();
        for (QLabel *label : mnemonicCaptions(window.get())) {
            SCOPED_TRACE(label->text().toStdString());
            ++captions;
            QWidget *control = label->buddy();
            // ASSERT, since the lines below dereference the control. It leaves the whole test, so
            // the editors further down the table are not checked in that run.
            ASSERT_NE(control, nullptr) << "a caption without control shows its \"&\"";
            EXPECT_EQ(control->window(), window.get());
            EXPECT_NE(control->focusPolicy(), Qt::NoFocus) << "the mnemonic would not move the focus";
            // Laid out as the text without its "&": a caption that shows the
            // character literally is wider.
            QLabel plain(shownWithoutMnemonic(label->text()));
            // The comparison label has no parent to take a font from, and a different font would
            // change the width. It has no buddy either, so an "&" left over from "&&" is laid out
            // as a plain character.
            plain.setFont(label->font());
            EXPECT_EQ(label->sizeHint().width(), plain.sizeHint().width());
        }
    }
    // Guards against a run in which no caption was found and the loop body checked nothing.
    EXPECT_GT(captions, 0);
}

TEST(ChartEditorCaptions, AltWithTheLetterMovesTheFocusToTheControl)
{
    int pressed = 0;
    for (const Editor &e : editors) {
        SCOPED_TRACE(e.what);
        ChartFixture f;
        std::unique_ptr<QWidget> window(e.make(f));
        window->show();
        window->activateWindow();
        // Focus and shortcuts belong to the active window; without this wait the key could arrive
        // too early and focusWidget() could be null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const std::map<QKeySequence, int> uses = visibleMnemonics(window.get());
        for (QLabel *label : mnemonicCaptions(window.get())) {
            const QKeySequence key = QKeySequence::mnemonic(label->text());
            // A letter two controls share cycles between them.
            if (!label->isVisible() || !label->buddy() || !label->buddy()->isEnabled() || uses.at(key) != 1)
                continue;
            SCOPED_TRACE(label->text().toStdString());
            // Takes the focus back to the window, so that a control still focused from the
            // previous caption cannot pass for the one under test.
            window->setFocus();
            QTest::keyClick(window.get(), key[0].key(), key[0].keyboardModifiers());
            QWidget *focused = QApplication::focusWidget();
            QWidget *control = label->buddy();
            // A composite control may hand the focus to a widget inside it, hence the ancestor
            // test. The null check comes first because the key may leave nothing focused.
            EXPECT_TRUE(focused && (focused == control || control->isAncestorOf(focused)))
                << (focused ? focused->metaObject()->className() : "none") << " "
                << (focused ? focused->objectName().toStdString() : "");
            ++pressed;
        }
    }
    // Captions can be skipped above for several reasons; this fails the test if all of them were.
    EXPECT_GT(pressed, 0);
}

} // namespace
