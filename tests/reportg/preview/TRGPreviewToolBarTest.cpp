// The preview's tool bar and the standard preview form: hints, the zoom
// group, the page label, the print buttons' output and the form's
// first page and close rules.
#include "reportg/engine/TRGRun.h"
#include "reportg/preview/RGPreviewGlyphs.h"
#include "reportg/preview/TRGPreviewExplorer.h"
#include "reportg/preview/TRGPreviewLink.h"
#include "reportg/preview/TRGPreviewToolBar.h"
#include "reportg/preview/TRGStandardPreview.h"
#include "support/PreviewFixture.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace previewtest;

namespace {

// Keeps the number of each event it is told of, in order, and drops the page passed with it. An
// empty list after a click is the proof that the preview notified nothing.
class CountingToolBarLink : public TRGPreviewLink
{
public:
    void Notify(quint8 event, TRGPageInfo *) override { events << int(event); }
    QList<int> events;
};

TEST(PreviewToolBar, TwelveButtonsWithTheirHintsAndPictures)
{
    TRGPreviewToolBar bar;
    // The pairs stand in the bar's order from left to right, because the loop below compares each
    // button's position with the one before it.
    const QList<QPair<QToolButton *, QString>> buttons = {
        {bar.ExitSpeedButton, QStringLiteral("Fermer")},
        {bar.sbZoomToFit, QStringLiteral("Taille écran")},
        {bar.sbZoomToWidth, QStringLiteral("Pleine largeur")},
        {bar.sbZoomNormal, QStringLiteral("Taille réelle")},
        {bar.FirstPageSpeedButton, QStringLiteral("Première page")},
        {bar.PreviousPageSpeedButton, QStringLiteral("Page précédente")},
        {bar.NextPageSpeedButton, QStringLiteral("Page suivante")},
        {bar.LastPageSpeedButton, QStringLiteral("Dernière page")},
        {bar.PrintPageSpeedButton, QStringLiteral("Imprimer la page courante")},
        {bar.PrintReportSpeedButton, QStringLiteral("Imprimer toutes les pages")},
        {bar.PrintPDFPageSpeedButton, QStringLiteral("Imprimer la page courante en PDF")},
        {bar.PrintPDFReportSpeedButton, QStringLiteral("Imprimer toutes les pages en PDF")},
    };
    // Starting from 0 with a strict comparison, even the first button needs an x of at least 1,
    // and two buttons at the same x fail.
    int left = 0;
    for (const auto &[button, hint] : buttons) {
        SCOPED_TRACE(hint.toStdString());
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->size(), QSize(25, 25));
        EXPECT_GT(button->x(), left) << "left to right in the order of the bar";
        left = button->x();
    }
    EXPECT_EQ(bar.PageNumberLabel->text(), QStringLiteral("Page :"));
}

TEST(PreviewToolBar, DrawnGlyphsComeInTwoHalvesTheSecondGreyed)
{
    for (const char *name : {"I_PAGE_ENTIERE", "I_PAGE_LARGEUR", "I_PAGE_TAILLE_REEL", "I_PAGEDEB", "I_PAGEPREC",
                             "I_PAGESUIV", "I_PAGEFIN", "I_IMPRIMER_PLUSIEUR", "I_IMPRIMER_PDF",
                             "I_IMPRIMER_PLUSIEUR_PDF", "I_FORME", "I_FEUILLE_PLEINE"}) {
        SCOPED_TRACE(name);
        const QImage bitmap = rgPreviewBitmap(QString::fromLatin1(name));
        // Two pictures of 16 x 16 side by side make up the 32 x 16.
        ASSERT_EQ(bitmap.size(), QSize(32, 16));
        // With true the glyph asked for is the greyed one; the loop below reads its 16 x 16
        // pixels.
        const QImage grey = rgPreviewGlyph(QString::fromLatin1(name), true);
        bool coloured = false;
        // A pixel counts as coloured when its red and blue differ: (128, 128, 128) passes, (200,
        // 0, 0) does not. A single such pixel keeps the flag set to the end.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                coloured = coloured || qRed(grey.pixel(x, y)) != qBlue(grey.pixel(x, y));
        EXPECT_FALSE(coloured);
    }
    EXPECT_FALSE(rgPreviewBitmap(QStringLiteral("I_FERMER")).isNull()) << "the framework's own";
}

class ToolBarOnPreview : public testing::Test
{
protected:
    ToolBarOnPreview() : report(3)
    {
        // The print is started before it is linked, and the bar joins a preview that already has
        // its print. No page is shown yet, which is why the tests begin with NextPage.
        report.print->Start(0);
        view.preview->LinkPrint(report.print.get());
        bar.SetPreview(view.preview);
    }
    // Members are destroyed in reverse order: the bar goes first, then the preview it was given,
    // and last the report that owns the linked print. Keep this order when adding members.
    PagedReport report;
    PreviewWindow view;
    TRGPreviewToolBar bar;
};

TEST_F(ToolBarOnPreview, ThePageLabelFollowsThePageShown)
{
    // From the state before any page, the first NextPage lands on page 1, not 2. Over three pages
    // the label then reads 2 after the next button, 3 after the last and 1 after the first.
    view.preview->NextPage();
    EXPECT_EQ(bar.PageNumberLabel->text(), QStringLiteral("Page : 1"));
    bar.NextPageSpeedButton->click();
    EXPECT_EQ(bar.PageNumberLabel->text(), QStringLiteral("Page : 2"));
    bar.LastPageSpeedButton->click();
    EXPECT_EQ(bar.PageNumberLabel->text(), QStringLiteral("Page : 3"));
    bar.FirstPageSpeedButton->click();
    EXPECT_EQ(bar.PageNumberLabel->text(), QStringLiteral("Page : 1"));
}

TEST_F(ToolBarOnPreview, TheZoomGroupShowsTheModeAndItsButtonIsInert)
{
    view.preview->NextPage();
    EXPECT_TRUE(bar.sbZoomNormal->isChecked());
    CountingToolBarLink link;
    // Linked after the page move, so that the events of NextPage are not in the list when the
    // click is judged.
    link.SetPreview(view.preview);
    // A checkable Qt button outside an exclusive group flips when clicked, so the button's state
    // is checked again as well as the silence of the preview.
    bar.sbZoomNormal->click();
    EXPECT_TRUE(link.events.isEmpty()) << "the mode in force is not set again";
    EXPECT_TRUE(bar.sbZoomNormal->isChecked());
    bar.sbZoomToFit->click();
    EXPECT_EQ(view.preview->ZoomMode(), 0);
    EXPECT_TRUE(bar.sbZoomToFit->isChecked());
    EXPECT_FALSE(bar.sbZoomNormal->isChecked());
    // Whatever the change to mode 0 notified is dropped here; the list then speaks for the second
    // click alone.
    link.events.clear();
    bar.sbZoomToFit->click();
    EXPECT_TRUE(link.events.isEmpty());
    EXPECT_TRUE(bar.sbZoomToFit->isChecked()) << "a click does not lift the button of the mode in force";
    // The preview is in mode 0 at this point, so the checked button has to move without any click
    // on the bar.
    view.preview->SetZoom(70);
    EXPECT_TRUE(bar.sbZoomNormal->isChecked()) << "a free zoom is mode 1";
}

TEST(StandardPreview, ShowsTheFirstPageWhenItAppearsAndRefusesToCloseWhilePrinting)
{
    PagedReport report(2);
    TRGRun run(nullptr);
    report.builder.report().SetRun(&run, 0);
    report.print->Start(0);
    // The form deletes itself once closed, so it lives on the heap, and the QPointer turns null
    // when that happens.
    QPointer<TRGStandardPreview> form = new TRGStandardPreview;
    form->Preview()->LinkPrint(report.print.get());
    // isVisibleTo tells whether the explorer would appear along with the form, so it can be asked
    // before Show.
    EXPECT_FALSE(form->Explorer()->isVisibleTo(form));
    form->Show();
    EXPECT_TRUE(form->isMaximized() || form->windowState() & Qt::WindowMaximized);
    // Nothing here called NextPage: showing the form is what brought page 1.
    EXPECT_EQ(form->Preview()->AbsolutePage(), 1);
    EXPECT_EQ(form->ToolBar()->PageNumberLabel->text(), QStringLiteral("Page : 1"));

    // Starts as true so that the test also fails if the handler below is never called.
    bool closedWhilePrinting = true;
    // close() returns false when the form refuses. Calling it from the run's handler places the
    // attempt inside PrintReport.
    run.OnAfterPrintReportInPreview = [&](TObject *) { closedWhilePrinting = form->close(); };
    report.printer.printer().SetPDFMode(true);
    report.printer.printer().OutputFileName = QDir::temp().filePath(QStringLiteral("g6-standard.pdf"));
    form->Preview()->PrintReport(true);
    EXPECT_FALSE(closedWhilePrinting);
    // The close below goes through this pointer, so the test stops here if the form has already
    // gone.
    ASSERT_FALSE(form.isNull());
    report.printer.printer().SetPDFMode(false);
    QFile::remove(QDir::temp().filePath(QStringLiteral("g6-standard.pdf")));

    form->close();
    // The deletion is posted, not immediate, and no event loop runs in the test; the deferred
    // deletes have to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "the form frees itself once closed";
    EXPECT_FALSE(report.print->IsAttachedToPreview());
    // run is declared after report and is therefore destroyed first; the report's pointer to it is
    // cleared before that.
    report.builder.report().SetRun(nullptr, 0);
}

TEST(StandardPreview, TheReportTrimsTheToolBar)
{
    auto *form = new TRGStandardPreview;
    TRGPreviewForm &view = *form;
    // isHidden is true for a widget hidden explicitly, even though this form is never shown;
    // isVisible would be false for every button and prove nothing.
    view.HidePDFButtons();
    EXPECT_TRUE(form->ToolBar()->PrintPDFPageSpeedButton->isHidden());
    EXPECT_TRUE(form->ToolBar()->PrintPDFReportSpeedButton->isHidden());
    EXPECT_FALSE(form->ToolBar()->sbZoomToFit->isHidden());
    view.HideZoomButtons();
    EXPECT_TRUE(form->ToolBar()->sbZoomToFit->isHidden());
    // Never closed, the form does not free itself, so the test deletes it.
    delete form;
}

TEST(StandardPreview, TheFactoryMakesAStandardForm)
{
    rgInstallStandardPreview();
    TRGPreview *preview = rgCreateStandardPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->Form()->IsStandardPreview());
    delete dynamic_cast<TRGStandardPreview *>(preview->Form());
    // The factory is shared by the whole program; it is cleared so that later tests do not find
    // this one installed.
    rgSetStandardPreviewFactory(nullptr);
}

} // namespace

namespace {

TEST(PreviewToolBarGlyphs, TheFrameworkBitmapsLoseTheirBackground)
{
    const QImage close = rgPreviewGlyph(QStringLiteral("I_FERMER"));
    // A null image has height 0, which would make the row read below -1.
    ASSERT_FALSE(close.isNull());
    EXPECT_EQ(qAlpha(close.pixel(0, close.height() - 1)), 0) << "the bottom-left colour is the background";
}

} // namespace
