// Moving through the pages of a report in the preview: pages generated on
// demand, the generation dialog stopped, zoom modes and the keys of the
// owner form.
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/preview/TRGPreviewLink.h"
#include "reportg/preview/TRGPreviewPageControl.h"
#include "reportg/preview/TRGPrintDlg.h"
#include "support/PreviewFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace previewtest;

namespace {

// Counts the events a preview sends its links.
class CountingLink : public TRGPreviewLink
{
public:
    // Keeps the event number alone, widened to int so that a test can compare the whole sequence
    // with a QList<int>.
    void Notify(quint8 event, TRGPageInfo *) override { events << int(event); }
    QList<int> events;
};

// The key goes where the window system would send it: the focused
// control of the window, else the window.
void pressKey(QWidget &window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // There may be no focused widget, or it may belong to another window that is still open; in
    // both cases the key goes to the window itself.
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != &window)
        target = &window;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // sendEvent delivers before it returns, so the event can live on the stack and the caller can
    // check the effect at once.
    QApplication::sendEvent(target, &press);
}

// Base fixture with a started print linked to a preview. No page exists until a test calls
// NextPage, so each test decides how many pages are made before its own checks.
class PreviewNavigation : public testing::Test
{
protected:
    // The print is started before it is linked; three pages leave a first, a middle and a last
    // page to move between.
    explicit PreviewNavigation(int pages = 3) : report(pages)
    {
        report.print->Start(0);
        view.preview->LinkPrint(report.print.get());
    }
    TRGPreviewScrollBox &preview() { return *view.preview; }

    // Declared before the window so that it outlives it: members are destroyed in reverse order,
    // and the preview is linked to this report's print.
    PagedReport report;
    PreviewWindow view;
};

TEST_F(PreviewNavigation, PagesAreGeneratedOnlyWhenTheUserMovesPastTheLast)
{
    // The first NextPage makes and shows page 1. The page count then follows the furthest page
    // reached: 1, 2, still 2 after going back, and 3 once LastPage has made the rest.
    EXPECT_NE(preview().NextPage(), 0);
    EXPECT_EQ(preview().AbsolutePage(), 1);
    EXPECT_EQ(preview().PageInfos()->Count(), 1);
    EXPECT_NE(preview().NextPage(), 0);
    EXPECT_EQ(preview().PageInfos()->Count(), 2);
    EXPECT_TRUE(preview().PreviousPage());
    EXPECT_EQ(preview().AbsolutePage(), 1);
    EXPECT_EQ(preview().PageInfos()->Count(), 2) << "going back generates nothing";
    EXPECT_TRUE(preview().LastPage());
    EXPECT_EQ(preview().AbsolutePage(), 3);
    EXPECT_TRUE(preview().AllPagesReached());
    // A refused move answers 0 and leaves page 3 on show.
    EXPECT_EQ(preview().NextPage(), 0) << "nothing beyond the last page";
    EXPECT_EQ(preview().AbsolutePage(), 3);
    preview().FirstPage();
    EXPECT_EQ(preview().AbsolutePage(), 1);
}

TEST_F(PreviewNavigation, AskingForThePageShownAnswersTrueWithoutAnEvent)
{
    preview().NextPage();
    // Attached after page 1 is shown, so the list holds only what the GotoPage calls below cause.
    CountingLink link;
    link.SetPreview(&preview());
    int changes = 0;
    preview().OnPageChanged = [&] { ++changes; };
    // Page 1 is already shown: the answer is true, yet neither the callback nor the link hears of
    // it.
    EXPECT_TRUE(preview().GotoPage(1));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(link.events.isEmpty());
    // Page 2 does not exist yet, so it is generated on the way. One page change is reported, and
    // the link gets the end of the update before the page change.
    EXPECT_TRUE(preview().GotoPage(2));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(link.events, QList<int>({rgpeUpdateEnded, rgpePageChanged}))
        << "pages made under the dialog are announced by the end of the bracket";
}

TEST_F(PreviewNavigation, StoppingTheDialogShowsTheLastPageMadeAndStopsTheRun)
{
    TRGRun run(nullptr);
    // The report needs a run here because the stop is checked on the run's own flag.
    report.builder.report().SetRun(&run, 0);
    preview().NextPage();
    // Escape reaches the dialog after its first step.
    preview().OnGenerationDialog = [](TRGPrintDlg &dialog) {
        // The dialog's own check is copied before it is replaced, because the new check calls it;
        // without the copy no page would be generated.
        auto step = dialog.ContinueCheck;
        dialog.ContinueCheck = [step, &dialog] {
            const bool go = step();
            // Posted, not sent: the key is handled when the dialog next processes events, after
            // this step has returned. Qt deletes a posted event, hence the new.
            QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            return go;
        };
    };
    // Page 1 was there, one step made page 2, then Escape stopped the dialog. LastPage answers
    // false as page 3 was not reached, and the preview shows page 2, the last one made.
    EXPECT_FALSE(preview().LastPage());
    EXPECT_EQ(preview().PageInfos()->Count(), 2);
    EXPECT_EQ(preview().AbsolutePage(), 2);
    // The stop is recorded on the run, while the print's own flag is clear again.
    EXPECT_TRUE(run.Aborted());
    EXPECT_FALSE(report.print->Aborted) << "the print may go on afterwards";
    // The run is local and the report belongs to the fixture, so the link is cut before the run is
    // destroyed.
    report.builder.report().SetRun(nullptr, 0);
}

TEST_F(PreviewNavigation, EnterStopsTheGenerationDialogToo)
{
    preview().NextPage();
    QStringList labels;
    preview().OnGenerationDialog = [&labels](TRGPrintDlg &dialog) {
        auto step = dialog.ContinueCheck;
        dialog.ContinueCheck = [step, &dialog, &labels] {
            // The label is read before the step, so the first entry is the text shown before this
            // dialog has generated anything.
            labels << dialog.LabelText();
            const bool go = step();
            // Same path as with Escape: the posted key takes effect after one step, which leaves
            // two pages out of three.
            QCoreApplication::postEvent(&dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            return go;
        };
    };
    preview().LastPage();
    EXPECT_EQ(preview().PageInfos()->Count(), 2);
    EXPECT_EQ(labels.first(), QStringLiteral("Veuillez patienter, génération de la page 1 en cours ..."));
}

// The dialog works on a print directly, without a preview. No page has been made when the first
// label is read, so the counter is 0 and the text must still say page 1.
TEST(PreviewGenerationDialog, APageCounterOfZeroIsShownAsPageOne)
{
    PagedReport report(2);
    report.print->Start(0);
    TRGPrintDlg dialog;
    dialog.FormatText = QStringLiteral("page %d");
    dialog.Print = report.print.get();
    QStringList labels;
    // Answers true each time, so the loop ends because the print has no more pages; the count of 2
    // below shows that it went to the end.
    dialog.ContinueCheck = [&] {
        labels << dialog.LabelText();
        return true;
    };
    dialog.Run();
    EXPECT_EQ(labels.first(), QStringLiteral("page 1"));
    EXPECT_EQ(report.print->PageCount, 2);
}

// The page keys are pressed in an order that makes each one visible: PageDown to 2, Ctrl+S to 3,
// PageUp to 2, Ctrl+P to 1, End to 3, Home to 1. The scrolling keys follow, and they must leave
// the page number alone.
TEST_F(PreviewNavigation, KeysOfTheOwnerFormPageAndScroll)
{
    view.window.show();
    preview().NextPage();
    pressKey(view.window, Qt::Key_PageDown);
    EXPECT_EQ(preview().AbsolutePage(), 2);
    pressKey(view.window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(preview().AbsolutePage(), 3);
    pressKey(view.window, Qt::Key_PageUp);
    EXPECT_EQ(preview().AbsolutePage(), 2);
    pressKey(view.window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(preview().AbsolutePage(), 1);
    pressKey(view.window, Qt::Key_End);
    EXPECT_EQ(preview().AbsolutePage(), 3);
    pressKey(view.window, Qt::Key_Home);
    EXPECT_EQ(preview().AbsolutePage(), 1);

    // At 200 percent an A4 page is about 2246 pixels high, far more than the window, so the
    // vertical bar has a range to scroll through.
    preview().SetZoom(200);
    QScrollBar *bar = preview().verticalScrollBar();
    // Without a range the bar would stay at 0 and the scrolling checks below would mean nothing.
    ASSERT_GT(bar->maximum(), 0);
    pressKey(view.window, Qt::Key_Down);
    EXPECT_EQ(bar->value(), bar->singleStep());
    // An angle of -120 is one wheel notch downwards in Qt's units. The event goes to the page
    // control, so it has to scroll the preview around it.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(preview().PageControl(), &wheel);
    EXPECT_EQ(bar->value(), 2 * bar->singleStep()) << "one step per notch, over the page";
    pressKey(view.window, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(preview().AbsolutePage(), 1) << "Ctrl+End scrolls, it does not page";

    bool quit = false;
    preview().OnQuit = [&] { quit = true; };
    // Escape with no dialog open reaches OnQuit.
    pressKey(view.window, Qt::Key_Escape);
    EXPECT_TRUE(quit);
}

TEST_F(PreviewNavigation, TheOnKeyDownHandlerComesFirstAndMayConsumeTheKey)
{
    preview().NextPage();
    // Accepting the event in the handler marks the key as used, so the preview skips its own
    // PageDown action and stays on page 1 although two more pages could be made.
    preview().OnKeyDown = [](QKeyEvent *event) {
        if (event->key() == Qt::Key_PageDown)
            event->accept();
    };
    pressKey(view.window, Qt::Key_PageDown);
    EXPECT_EQ(preview().AbsolutePage(), 1);
}

TEST_F(PreviewNavigation, TheCloseQueryIsChainedAndLetsThePrintGo)
{
    preview().NextPage();
    bool allow = false;
    // Captures the flag by reference, so changing allow below changes the answer without setting
    // the handler again.
    preview().SavedCloseQuery = [&] { return allow; };
    QCloseEvent refused;
    // A refusal by the saved handler leaves the close event ignored and the print still linked.
    QApplication::sendEvent(&view.window, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(preview().CurrentPrint(), report.print.get());
    allow = true;
    QCloseEvent accepted;
    // Once the handler agrees, the window closes and the preview lets go of the print on both
    // sides: the preview has no current print, and the print no longer counts itself attached.
    QApplication::sendEvent(&view.window, &accepted);
    EXPECT_TRUE(accepted.isAccepted());
    EXPECT_EQ(preview().CurrentPrint(), nullptr);
    EXPECT_EQ(report.print->IsAttachedToPreview(), false);
}

// --- zoom and page size -----------------------------------------------------

TEST_F(PreviewNavigation, ZoomModesFitAtNinetyTwoPercent)
{
    preview().NextPage();
    // Page and viewport sizes are read before the mode changes, as the expected zoom is worked out
    // from them.
    const QSize page = preview().PageSize();
    const QSize client = preview().viewport()->size();
    EXPECT_EQ(preview().Zoom(), 100);
    EXPECT_EQ(preview().ZoomMode(), 1);

    preview().SetZoomMode(0);
    EXPECT_EQ(preview().ZoomMode(), 0);
    // 800 x 600 window, A4 794 x 1123.
    EXPECT_EQ(preview().Zoom(), qMin(qRound(92.0 * client.width() / page.width()),
                                     qRound(92.0 * client.height() / page.height())));
    const QSize control = preview().PageControl()->size();
    // The control is the scaled page plus 4 pixels each way: at 49 percent, 389 + 4 by 550 + 4.
    EXPECT_EQ(control, QSize(qRound(page.width() * preview().Zoom() / 100.0) + 4,
                             qRound(page.height() * preview().Zoom() / 100.0) + 4));

    preview().SetZoomMode(2);
    // Mode 2 fits the width alone. The viewport is measured again because a scroll bar may have
    // changed its width since the first reading.
    EXPECT_EQ(preview().Zoom(), qRound(92.0 * preview().viewport()->width() / page.width()));

    preview().SetZoomMode(1);
    EXPECT_EQ(preview().Zoom(), 100);

    // Attached after the mode changes above, so the list starts empty.
    CountingLink link;
    link.SetPreview(&preview());
    preview().SetZoomMode(1);
    EXPECT_TRUE(link.events.isEmpty()) << "the mode in force changes nothing";
    // A direct zoom value sends one event, and the link is not told of a page change.
    preview().SetZoom(150);
    EXPECT_EQ(link.events, QList<int>({rgpeZoomChanged}));
}

TEST_F(PreviewNavigation, ZoomIsOneHundredWhileLoading)
{
    preview().SetLoading(true);
    // While loading, the value is dropped and not kept for later: zoom stays at 100 in mode 1, and
    // 40 has to be set again once loading is over.
    preview().SetZoom(40);
    EXPECT_EQ(preview().Zoom(), 100);
    EXPECT_EQ(preview().ZoomMode(), 1);
    preview().SetLoading(false);
    preview().SetZoom(40);
    EXPECT_EQ(preview().Zoom(), 40);
}

// One row of the page size test. The flags choose which steps the test body takes, so the rows
// share one body.
struct PageSizeCase
{
    // Becomes part of the test's name, so it must be unique among the rows and made of letters and
    // digits.
    const char *name;
    bool withPrint;
    bool pageImages;
    // Read only when withPrint is set, as it changes the setup of a page that has to exist.
    bool landscapePage;
    QSize expected;
};

class PreviewPageSize : public testing::TestWithParam<PageSizeCase>
{
};

TEST_P(PreviewPageSize, ComesFromThePrinterThePrintOrNothing)
{
    const PageSizeCase &c = GetParam();
    PagedReport report(1);
    PreviewWindow view;
    // The output mode is set before the print starts, so the first page is already made under it.
    if (c.pageImages)
        report.printer.printer().SetOutputMode(1);
    if (c.withPrint) {
        report.print->Start(0);
        view.preview->LinkPrint(report.print.get());
        view.preview->NextPage();
        if (c.landscapePage) {
            // Works on a copy: the page keeps its old setup until SetUseCurrentSettings hands the
            // changed one back. value() throws if the page has no setup.
            PageSetup setup = report.print->GetCurrentPageInfo()->DeviceMode().value();
            setup.Orientation = 2;
            report.print->GetCurrentPageInfo()->SetUseCurrentSettings(0, setup);
        }
    }
    // A4 is 210 x 297 mm, which at 96 dpi is 793.7 x 1122.5, rounded to 794 x 1123. A landscape
    // page swaps the two even though the printer's sheet is portrait.
    EXPECT_EQ(view.preview->PageSize(), c.expected);
}

// A4 at 96 dpi is 794 x 1123.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewPageSize,
    testing::Values(PageSizeCase{"NoPrint", false, false, false, QSize(794, 1123)},
                    PageSizeCase{"PrinterSheet", true, false, false, QSize(794, 1123)},
                    // Page images: the print's total page.
                    PageSizeCase{"PageImages", true, true, false, QSize(794, 1123)},
                    PageSizeCase{"NoPrintPageImages", false, true, false, QSize(100, 100)},
                    PageSizeCase{"LandscapeOnPortrait", true, false, true, QSize(1123, 794)}),
    [](const testing::TestParamInfo<PageSizeCase> &info) { return std::string(info.param.name); });

} // namespace

// --- editors, Tab steps, field help and the explorer ----------------------------

#include "reportg/editors/RGAreaEditorWidget.h"
#include "reportg/engine/RGReleasedControls.h"
#include "reportg/engine/TRGComponentInfos.h"
#include "reportg/preview/RGFieldHelpOpener.h"
#include "reportg/preview/TRGPreviewExplorer.h"
#include "reportg/preview/TRGPreviewPrinting.h"

#include "fixtures/reportg/TableHost.h"
#include "reportg/model/design/ui/RGMenuItems.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

namespace {

TEST_F(PreviewNavigation, EditorsReleasedInsideAKeyGoOnceTheKeyIsHandled)
{
    preview().NextPage();
    // A QPointer turns null when the widget is destroyed, so the test can tell when the editor
    // goes without touching freed memory.
    QPointer<QLineEdit> editor = new QLineEdit(&preview());
    TRGComponentInfo *area = report.print->GetComponentInfos()->Add(20, 10, 10, 80);
    area->SetEditControl(rgAreaEditor(editor));
    bool aliveDuringKey = false;
    // Called in the middle of the key's handling, when the page has changed; the editor must still
    // exist at that point.
    preview().OnPageChanged = [&] { aliveDuringKey = !editor.isNull(); };
    pressKey(view.window, Qt::Key_PageDown);
    EXPECT_EQ(preview().AbsolutePage(), 2);
    EXPECT_TRUE(aliveDuringKey) << "never destroyed inside the key handler";
    // The release is left to the event loop, so the editor is gone only after events have been
    // processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(PreviewNavigation, TabStepsBetweenThePagesEditors)
{
    // A child of the preview that belongs to no area, used as the control that is not one of the
    // page's editors.
    QLineEdit outside(&preview());
    // Without a page: forward answers true, backward false.
    EXPECT_TRUE(TRGPreviewPrinting::TabForward(preview(), &outside));
    EXPECT_FALSE(TRGPreviewPrinting::TabBackward(preview(), &outside));

    // Moves to page 2 so that there is a page on either side to step to.
    preview().NextPage();
    preview().NextPage();
    auto *first = new QLineEdit(&preview());
    auto *last = new QLineEdit(&preview());
    TRGComponentInfos *areas = report.print->GetComponentInfos();
    // The two areas differ in their third argument, the top: 10 comes before 40, which makes these
    // the first and the last editor of the page.
    areas->Add(20, 10, 10, 80)->SetEditControl(rgAreaEditor(first));
    areas->Add(20, 10, 40, 80)->SetEditControl(rgAreaEditor(last));
    // False from the first editor, since another one follows on the same page; true from the last,
    // where Tab has to leave the page.
    EXPECT_FALSE(TRGPreviewPrinting::TabForward(preview(), first));
    EXPECT_TRUE(TRGPreviewPrinting::TabForward(preview(), last));
    EXPECT_EQ(preview().AbsolutePage(), 2) << "the next page comes once the key is handled";
    // Delivers just the posted page event to the preview, so the move to page 3 comes from that
    // event and from nothing else.
    QCoreApplication::sendPostedEvents(&preview(), TRGPreviewScrollBox::NextPageEvent);
    EXPECT_EQ(preview().AbsolutePage(), 3);

    preview().PreviousPage();
    // A page change releases the editors of the page left, so page 2 needs a new one after the
    // return to it.
    auto *again = new QLineEdit(&preview());
    report.print->GetComponentInfos()->Add(20, 10, 10, 80)->SetEditControl(rgAreaEditor(again));
    EXPECT_FALSE(TRGPreviewPrinting::TabBackward(preview(), &outside));
    // From the first editor, stepping back turns the page directly: page 1 is shown without any
    // posted event being delivered.
    EXPECT_TRUE(TRGPreviewPrinting::TabBackward(preview(), again));
    EXPECT_EQ(preview().AbsolutePage(), 1);
}

TEST_F(PreviewNavigation, FieldHelpOpensTheAreasDocumentOnlyWhenAllowed)
{
    ScriptedReportUi ui;
    // No page exists yet, so there is no area to take a target from and the user gets the message.
    preview().FieldHelp(preview().PageControl());
    EXPECT_EQ(ui.messages, QStringList({QStringLiteral("Pas d'aide disponible")}));

    preview().NextPage();
    QList<QUrl> opened;
    // Puts a recording function in place of the real opener, so nothing is launched. It refers to
    // a local list, hence the return to the previous opener at the end.
    const TRGHelpOpener previous = rgSetFieldHelpOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    TRGComponentInfos *areas = report.print->GetComponentInfos();
    TRGComponentInfo *web = areas->Add(40, 100, 100, 200);
    web->HelpTarget = QStringLiteral("https://aide.example.org/montant");
    TRGComponentInfo *program = areas->Add(40, 100, 300, 200);
    program->HelpTarget = QStringLiteral("/bin/sh");
    // Right clicks at zoom 100: inside the first area, then the second.
    preview().RememberHelpPosition(QPoint(150, 120));
    preview().FieldHelp(preview().PageControl());
    preview().RememberHelpPosition(QPoint(150, 320));
    preview().FieldHelp(preview().PageControl());
    // Both areas were asked for help, but the program's target never reached the opener.
    EXPECT_EQ(opened, QList<QUrl>({QUrl(QStringLiteral("https://aide.example.org/montant"))}));
    // A click outside the areas also wipes the position remembered before it, leaving (-1, -1).
    preview().RememberHelpPosition(QPoint(5, 5));
    EXPECT_EQ(preview().HelpPosition(), QPoint(-1, -1)) << "no area there";
    rgSetFieldHelpOpener(previous);
}

// The page control's right click and "Aide" items, with a host that
// handles field help and notes what it is handed.
class PreviewFieldHelp : public PreviewNavigation
{
protected:
    // Sets up a host that notes each field it is asked about, and one area on page 1 with a known
    // name and value. Field help is not switched on here; a test that wants the menu does that
    // itself.
    PreviewFieldHelp()
    {
        auto *host = new rgfixtures::TableHost(report.builder.report());
        host->OnNotifyFieldHelp = [this](const TRGInterfaceIteration &, const TRGInterfaceField &field,
                                         const TRGData &data, bool &) {
            // Joins name and text in one string, with an empty text if the data has none, so a
            // test compares one value: MONTANT=12,50.
            told << field.Name + QStringLiteral("=") + data.Text.value_or(QString());
        };
        preview().NextPage();
        TRGComponentInfo *area = report.print->GetComponentInfos()->Add(40, 100, 100, 200);
        area->InterfaceField.Name = QStringLiteral("MONTANT");
        area->Data = TRGData::alphanumeric(QStringLiteral("12,50"));
    }
    void rightPress(const QPoint &at)
    {
        // Sent straight to the page control, with the local point and its global counterpart as a
        // real mouse press would carry them.
        QWidget *control = preview().PageControl();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(control->mapToGlobal(at)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(control, &press);
    }
    QAction *pageHelpItem()
    {
        preview().PageControl()->grab(); // a paint
        QMenu *menu = preview().PageControl()->HelpMenu();
        // Answers null when there is no menu or when it does not hold exactly one item, so a
        // duplicate entry would fail the test as well.
        return menu && menu->actions().size() == 1 ? menu->actions().at(0) : nullptr;
    }

    ScriptedReportUi ui;
    QStringList told;
};

TEST_F(PreviewFieldHelp, WithAHandlerARightClickThenAideHandsTheAreasFieldAndData)
{
    // The print has to ask for field help before the preview connects it; the next test does
    // neither and gets no menu.
    report.print->FieldHelpWanted = true;
    preview().ConnectFieldHelp();
    QAction *help = pageHelpItem();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QStringLiteral("Aide"));
    // The press only remembers the place; the area's field and data are handed over when the item
    // is triggered.
    rightPress(QPoint(150, 120));
    help->trigger();
    EXPECT_EQ(told, QStringList({QStringLiteral("MONTANT=12,50")}));
    // The second click lies outside the area, so the host is not called again and the message
    // appears instead.
    rightPress(QPoint(5, 5));
    help->trigger();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(ui.messages, QStringList({QStringLiteral("Pas d'aide disponible")}));
}

TEST_F(PreviewFieldHelp, WithoutAHandlerNoMenuAndNoPositionKept)
{
    // The host from the fixture is in place here too, but the print did not ask for help and
    // nothing was connected, so the right click is not remembered either.
    EXPECT_EQ(pageHelpItem(), nullptr);
    rightPress(QPoint(150, 120));
    EXPECT_EQ(preview().HelpPosition(), QPoint(-1, -1));
}

TEST_F(PreviewFieldHelp, AnEditorsItemReachesItsPreviewAndNothingOnceThePreviewIsFreed)
{
    auto *editor = new QLineEdit(preview().viewport());
    // Item 0 is the area the fixture added, so the editor stands for the field MONTANT.
    report.print->GetComponentInfos()->Items(0)->SetEditControl(rgAreaEditor(editor));
    QMenu editorMenu;
    // Triggered without a right click on the page first: the field is found from the editor the
    // item was made for.
    rgAddHelpMenuItem(&editorMenu, editor)->trigger();
    EXPECT_EQ(told, QStringList({QStringLiteral("MONTANT=12,50")}));

    auto other = std::make_unique<PreviewWindow>();
    QMenu otherMenu;
    QAction *orphan = rgAddHelpMenuItem(&otherMenu, new QLineEdit(other->preview));
    // Destroys the second window with its preview and editor while the menu, and so the action,
    // stays alive.
    other.reset();
    // The item must notice that its editor and preview are gone: the host is not called and no
    // message is shown.
    orphan->trigger();
    EXPECT_EQ(told.size(), 1);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(PreviewNavigation, TheExplorerListsNoPageWithoutARun)
{
    TRGPreviewExplorer explorer;
    explorer.SetPreview(&preview());
    // Two pages exist, yet the tree stays empty because the report has no run.
    preview().NextPage();
    preview().NextPage();
    EXPECT_EQ(explorer.tree()->topLevelItemCount(), 0);
}

TEST_F(PreviewNavigation, TheExplorerShowsPagesUnderTheirReportAndMovesThePreview)
{
    TRGRun run(nullptr);
    report.builder.report().SetRun(&run, 0);
    TRGPreviewExplorer explorer;
    explorer.SetPreview(&preview());
    preview().LastPage();
    explorer.Rebuild();
    // Asserted, as the calls below use the node and its children without testing them for null.
    ASSERT_EQ(explorer.tree()->topLevelItemCount(), 1);
    QTreeWidgetItem *reportNode = explorer.tree()->topLevelItem(0);
    ASSERT_EQ(reportNode->childCount(), 3);
    EXPECT_EQ(reportNode->child(1)->text(0), QStringLiteral("page 2"));
    // Selecting the first child moves the preview from page 3, where LastPage left it, to page 1.
    explorer.tree()->setCurrentItem(reportNode->child(0));
    EXPECT_EQ(preview().AbsolutePage(), 1);
    // The explorer leaves the preview before the report leaves the run, and both are done before
    // the local objects are destroyed.
    explorer.SetPreview(nullptr);
    report.builder.report().SetRun(nullptr, 0);
}

TEST_F(PreviewNavigation, ReportEntriesGiveTheirNodesInNumberOrderAndReceiveTheirPages)
{
    TRGPreviewExplorer explorer;
    explorer.SetPreview(&preview());
    // Added as 3 then 1 on purpose: the tree must follow the numbers, A before C, not the order of
    // the calls.
    preview().Reports().Add(3, QStringLiteral("C"));
    preview().Reports().Add(1, QStringLiteral("A"));
    explorer.Rebuild();
    ASSERT_EQ(explorer.tree()->topLevelItemCount(), 2) << "no run needed for the entries";
    EXPECT_EQ(explorer.tree()->topLevelItem(0)->text(0), QStringLiteral("A"));
    EXPECT_EQ(explorer.tree()->topLevelItem(1)->text(0), QStringLiteral("C"));

    TRGRun run(nullptr);
    report.builder.report().SetRun(&run, 0);
    preview().NextPage();
    // The page is moved to report 3 by hand, so it has to land under the existing node C without
    // creating a third node.
    preview().PageInfos()->Items(0)->ReportNumber = 3;
    explorer.Rebuild();
    ASSERT_EQ(explorer.tree()->topLevelItemCount(), 2) << "the page found the entry's node";
    EXPECT_EQ(explorer.tree()->topLevelItem(0)->childCount(), 0);
    ASSERT_EQ(explorer.tree()->topLevelItem(1)->childCount(), 1);
    EXPECT_EQ(explorer.tree()->topLevelItem(1)->text(0), QStringLiteral("C"));
    explorer.SetPreview(nullptr);
    report.builder.report().SetRun(nullptr, 0);
}

} // namespace

// --- input grid -------------------------------------------------------------------

#include "reportg/preview/TRGPreviewToolBar.h"

#include <QToolButton>

namespace {

// Fixture for a report shown as an input grid, already on page 2 so that a refused move to the
// first page can be told from one that worked.
class PreviewInInputGrid : public testing::Test
{
protected:
    PreviewInInputGrid() : report(3, VirtualPrinter::a4At600(), 1)
    {
        report.print->Start(0);
        view.preview->LinkPrint(report.print.get());
        view.preview->NextPage();
        view.preview->NextPage();
    }
    ScriptedReportUi ui;
    PagedReport report;
    PreviewWindow view;
};

TEST_F(PreviewInInputGrid, FirstLastAndPrintAllAreRefusedWithTheirMessage)
{
    TRGPreviewScrollBox &preview = *view.preview;
    // The three refused calls are made in the order of the messages expected below; page 2 stays
    // on show and page 3 is not generated.
    preview.FirstPage();
    EXPECT_FALSE(preview.LastPage());
    preview.PrintReport(false);
    EXPECT_EQ(preview.AbsolutePage(), 2);
    EXPECT_EQ(preview.PageInfos()->Count(), 2);
    EXPECT_EQ(ui.messages,
              QStringList({QStringLiteral("L'accès à la première page d'un état est interdit dans une grille de saisie."),
                           QStringLiteral("L'accès à la dernière page d'un état est interdit dans une grille de saisie."),
                           QStringLiteral("L'impression de toutes les pages d'un état est interdite dans une grille "
                                          "de saisie.")}));
    EXPECT_TRUE(report.printer.backend().log->isEmpty());
}

TEST_F(PreviewInInputGrid, ChangedValuesAreAskedAboutBeforeThePageChanges)
{
    TRGPreviewScrollBox &preview = *view.preview;
    bool changed = true;
    QStringList calls;
    // Stands for the editors of the page. With false it only answers whether values have changed;
    // with true it saves them, clears the flag and answers true.
    preview.CommitEdits = [&](bool save) {
        calls << (save ? QStringLiteral("save") : QStringLiteral("check"));
        if (save)
            changed = false;
        return save || changed;
    };
    preview.CancelEdits = [&] {
        calls << QStringLiteral("cancel");
        changed = false;
    };
    // The answers are the usual Windows message box results: 2 is Cancel, 6 is Yes and 7 is No.
    int answer = 2;
    preview.AskSaveEdits = [&] { return answer; };
    EXPECT_FALSE(preview.PreviousPage()) << "Annuler stays on the page";
    EXPECT_EQ(preview.AbsolutePage(), 2);
    answer = 7;
    EXPECT_TRUE(preview.PreviousPage()) << "Non discards the values";
    EXPECT_EQ(preview.AbsolutePage(), 1);
    // Discarding has cleared the flag, so it is set again; otherwise the next move would find no
    // change to ask about.
    changed = true;
    answer = 6;
    EXPECT_NE(preview.NextPage(), 0) << "Oui saves them";
    EXPECT_TRUE(calls.contains(QStringLiteral("save")));
    EXPECT_TRUE(calls.contains(QStringLiteral("cancel")));
}

TEST_F(PreviewInInputGrid, TheToolBarDropsFirstLastAndPrintAllForGood)
{
    TRGPreviewToolBar bar;
    bar.SetPreview(view.preview);
    // The refused FirstPage shows its message through the scripted interface; the move that
    // follows is allowed.
    view.preview->FirstPage();
    view.preview->PreviousPage();
    // isHidden tells whether the button itself was hidden, which works although the bar is never
    // shown; isVisible would be false for every button.
    EXPECT_TRUE(bar.FirstPageSpeedButton->isHidden());
    EXPECT_TRUE(bar.LastPageSpeedButton->isHidden());
    EXPECT_TRUE(bar.PrintReportSpeedButton->isHidden());
    view.preview->NextPage();
    EXPECT_TRUE(bar.FirstPageSpeedButton->isHidden()) << "they do not come back";
}

} // namespace
