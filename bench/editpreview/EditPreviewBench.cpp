// A page of 200 editable fields and a 3-column array of 50 rows, shown in
// the preview and repainted after each zoom change (100 % and 150 % in
// turn). In edit mode the editors and the input grid are made at the first
// paint and only placed afterwards: the repaint may cost at most three
// times the same page outside edit mode. The counter "made" counts editors
// made inside the timed loop: it must stay 0.
#include "../support/ReportBenchServices.h"
#include "fixtures/reportg/ReportBuilder.h"
#include "fixtures/reportg/StoredField.h"
#include "fixtures/reportg/TableHost.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/preview/TRGPreviewEditors.h"
#include "reportg/preview/TRGPreviewPageControl.h"
#include "reportg/preview/TRGPreviewScrollBox.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// Builds a report page of single fields and an array, prints it, links the print to a preview in a
// window and paints it once, all in the constructor, so that the first paint is over before any
// timing starts. The benchmark then changes the zoom and repaints in a loop, and compares the
// number of editors before and after. The mode handed to the print is the only difference between
// the two runs.
struct EditedPage
{
    explicit EditedPage(quint8 inputGridMode)
    {
        bench::installReportBenchServices();
        host = new rgfixtures::TableHost(builder.report());
        TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 900);
        // Twenty fields to a row, ten rows: F199 is at x = 656, y = 208 and ends at y = 226, above
        // the array that starts at 240. The same name ties a field to its value in the host.
        for (int i = 0; i < 200; ++i) {
            const QString name = QStringLiteral("F%1").arg(i);
            TRGCustomField *custom = builder.addUniqueField(name, name, rgdtAlphanumeric);
            host->setUnique(name, QString::number(i));
            TRGField *field = builder.addFieldControl(QStringLiteral("C%1").arg(i), custom, body,
                                                      QRect(10 + (i % 20) * 34, 10 + (i / 20) * 22, 30, 18));
            field->SetEdit(true);
        }
        for (int c = 0; c < 3; ++c) {
            const QString name = QStringLiteral("COL%1").arg(c);
            auto *custom = rgfixtures::storedField<TRGArrayField>(&builder.form(), name, name, rgdtAlphanumeric);
            auto *cell = new TRGFieldArray(&builder.form());
            cell->SetName(QStringLiteral("Cellule%1").arg(c));
            cell->SetParent(body);
            cell->SetAutoSize(false);
            cell->SetBounds(10 + 90 * c, 240, 80, 12);
            cell->SetCustomField(custom);
            cell->SetEdit(true);
            cell->GetArrayProperty()->SetMaxOccurrence(50);
            cell->GetArrayProperty()->SetMaxDisplayOccurrence(50);
        }
        // Accepts occurrences up to 50, matching the limits set on the cells, and puts that row's
        // values into the host as it answers: n = 3 gives column 1 the text "3-1".
        host->OnNeedArray = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
            result = n <= 50;
            for (int c = 0; c < 3; ++c)
                host->setUnique(QStringLiteral("COL%1").arg(c), QStringLiteral("%1-%2").arg(n).arg(c));
        };
        builder.report().SetShownInPreview(true);
        print = std::make_unique<TRGPrint>(&builder.report(), TRGGenerateParams(), inputGridMode);
        print->Start(0);
        window.resize(1000, 800);
        preview = new TRGPreviewScrollBox(&window);
        preview->setGeometry(0, 0, 1000, 800);
        preview->LinkPrint(print.get());
        preview->NextPage();
        window.show();
        repaint();
    }
    // Runs before the members are destroyed, so the page control lets go of the print while both
    // still exist. The window is then destroyed before the print, being declared after it.
    ~EditedPage() { preview->PageControl()->DetachAll(); }
    void repaint()
    {
        // Paints at once instead of queueing an update; the event loop is then run so that events
        // posted by the zoom change are paid for in the same iteration.
        preview->PageControl()->repaint();
        QApplication::processEvents();
    }
    int made() const
    {
        // A null answer, when the page control has no editors for this print, counts as 0.
        const TRGPreviewEditors *editors = preview->PageControl()->Editors(print.get());
        return editors ? editors->CreatedCount() : 0;
    }

    rgfixtures::ReportBuilder builder;
    rgfixtures::TableHost *host = nullptr;
    std::unique_ptr<TRGPrint> print;
    QWidget window;
    TRGPreviewScrollBox *preview = nullptr;
};

void BM_RepaintAfterZoom(benchmark::State &state)
{
    EditedPage page(quint8(state.range(0)));
    const int madeFirst = page.made();
    int zoom = 100;
    for (auto _ : state) {
        // Alternating, starting with 150, gives each SetZoom a value other than the current one,
        // so no iteration repeats the zoom already shown.
        zoom = zoom == 100 ? 150 : 100;
        page.preview->SetZoom(zoom);
        page.repaint();
    }
    state.counters["editors"] = madeFirst;
    state.counters["made"] = page.made() - madeFirst;
}
// 0: outside edit mode; 1: edit mode.
BENCHMARK(BM_RepaintAfterZoom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(false);

} // namespace
