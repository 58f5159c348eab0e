// A run generated in edit mode: with two passes, the first counts every
// page unseen, and the pages the edit-mode preview shows read their total.
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/engine/RGRunClasses.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/core/TRGStructure.h"
#include "support/ComponentStreamBytes.h"
#include "support/PreviewFixture.h"
#include "support/RunReportBody.h"

#include <gtest/gtest.h>

using namespace previewtest;

namespace {

// A run of one report of `pages` pages, each printing "Page n / total" as a
// page-count expression reads it.
class CountedRun
{
public:
    // Installs the run classes, the print factory and a scripted layout, then prepares the run
    // without starting it. The caller starts it with GenerateForEdit.
    explicit CountedRun(int pages) : pages(pages)
    {
        RegisterRunClasses();
        rgInstallPrintFactory();
        // The streamed report holds only a title. Its body is added by addRunBody once the report
        // is loaded, and what is printed comes from the scripted layout.
        const QByteArray text = testsupport::fromText(QStringLiteral("object Etat: TForm\n"
                                                                     "  object RGReport1: TRGReport\n"
                                                                     "    Title = 'Ventes'\n"
                                                                     "  end\n"
                                                                     "end\n"));
        stream.WriteBuffer(text.constData(), text.size());
        run.ReportStream = &stream;
        run.OnNeedFieldData = [](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceIteration &,
                                 const TRGInterfaceField &, TRGData &, QString &, TRGIGAFieldParams &) {};
        run.OnReportLoaded = addRunBody;
        // The lambda reads the page count through this when it is called, and builds a fresh
        // layout each time, so two passes do not share steps. It must not outlive this object.
        rgSetLayoutControlsFactory([this] {
            auto layout = std::make_unique<enginetest::ScriptedLayout>();
            QList<enginetest::LayoutStep> steps;
            for (int page = 1; page <= this->pages; ++page) {
                // The third value marks the last step: for three pages the steps carry false,
                // false and true.
                enginetest::LayoutStep step{1, 0, page == this->pages, {}};
                // The text is put together when the step runs, not here, so GetPageCount gives
                // what is known during that pass. The absolute page number starts at 0, hence the
                // + 1.
                step.effect = [](TRGPrint &print) {
                    print.Canvas()->TextOut(
                        print.XToDevice(100), print.YToDevice(300),
                        QStringLiteral("Page %1 / %2").arg(print.GetAbsolutePageNumber() + 1).arg(print.GetPageCount()));
                };
                steps << step;
            }
            layout->steps[QStringLiteral("B")] = steps;
            return layout;
        });
    }
    // Both factories are set globally and the layout one captures this. Left installed, it would
    // use a destroyed object in the next test that generates a report.
    ~CountedRun()
    {
        rgSetLayoutControlsFactory(nullptr);
        rgSetPrintFactory(nullptr);
    }

    int pages;
    enginetest::EnginePrinter printer;
    TMemoryStream stream;
    // Declared last so that it is destroyed first, while the stream whose address it holds still
    // exists.
    TRGRun run{nullptr};
};

// The texts drawn on the preview's current page.
QStringList currentPageTexts(TRGPreviewScrollBox &preview)
{
    QStringList texts;
    // Without a print or a current page the list comes back empty, so a test fails on its
    // comparison instead of crashing.
    TRGPageInfo *page = preview.CurrentPrint() ? preview.CurrentPrint()->GetCurrentPageInfo() : nullptr;
    if (!page)
        return texts;
    // Text can be recorded as either of two primitive kinds, so both are collected, in drawing
    // order.
    for (const PagePrimitive &p : page->GetMetafile().primitives())
        if (p.Kind == PrimitiveKind::Text || p.Kind == PrimitiveKind::TextInRect)
            texts << p.Text;
    return texts;
}

TEST(PreviewEditRun, TwoPassesGiveTheEditedPagesTheirTotal)
{
    CountedRun counted(3);
    ScriptedReportUi ui;
    PreviewWindow view;
    TRGPreviewScrollBox &preview = *view.preview;
    TRGGenerateParams params;
    params.TwoPass = true;
    counted.run.GenerateForEdit(&preview, false, params);
    ASSERT_NE(preview.CurrentPrint(), nullptr);
    EXPECT_TRUE(preview.CurrentPrint()->InputGridMode());
    EXPECT_EQ(ui.messages, QStringList()) << "the counting pass is no refused move to the last page";
    // Shown, the preview comes to its first page; the user moves on.
    QStringList shown;
    // The first NextPage leads to page 1, so three calls visit the three pages. Each text is read
    // before moving on because only the current page is looked at.
    for (int page = 1; page <= 3; ++page) {
        ASSERT_NE(preview.NextPage(), 0);
        shown << currentPageTexts(preview);
    }
    // Even page 1 must read a total of 3, which it can do only if the pages were counted before it
    // was drawn.
    EXPECT_EQ(shown, QStringList({QStringLiteral("Page 1 / 3"), QStringLiteral("Page 2 / 3"),
                                  QStringLiteral("Page 3 / 3")}));
}

// The counting pass runs through to the last page by itself, and that must not lift the ban for
// the user: LastPage still returns false and gives exactly one message.
TEST(PreviewEditRun, TheUserStillCannotSkipToTheLastEditedPage)
{
    CountedRun counted(3);
    ScriptedReportUi ui;
    PreviewWindow view;
    TRGGenerateParams params;
    params.TwoPass = true;
    counted.run.GenerateForEdit(view.preview, false, params);
    EXPECT_FALSE(view.preview->LastPage());
    EXPECT_EQ(ui.messages, QStringList({QStringLiteral(
                               "L'accès à la dernière page d'un état est interdit dans une grille de saisie.")}));
}

} // namespace
