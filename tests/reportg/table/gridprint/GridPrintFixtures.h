#pragma once
// Grid printing's tests stand on: a framework grid (never shown) over an
// in-memory dataset, a fixed text measurer, a template report, and a
// printing data module whose run only records what it was given.
#include "reportg/table/gridprint/TDmPrintGrid.h"
#include "reportg/table/gridprint/TGridPrint.h"

#include "fixtures/reportg/ReportBuilder.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "platform/component/Writer.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/graphics/FixedAdvanceMeasurer.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/engine/RGRunClasses.h"
#include "reportg/engine/TRGRun.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/printer/TRGPrinterSettings.h"
#include "reportg/table/RTBuilderClasses.h"
#include "reportg/table/TRTBuilderTable.h"
#include "reportg/table/TRTGenerator.h"
#include "support/ScriptedReportUi.h"

#include <QStringList>

#include <memory>

namespace gptest {

// Every character `advance` pixels wide while it lives, and the classes a
// built report's stream holds registered.
struct FixedMeasures
{
    explicit FixedMeasures(int advance = 1)
    {
        RegisterTableBuilderClasses();
        RegisterRunClasses();
        rgSetDesignTextMeasurer(std::make_shared<FixedAdvanceMeasurer>(advance, 16));
    }
    ~FixedMeasures() { rgSetDesignTextMeasurer(nullptr); }
    FixedMeasures(const FixedMeasures &) = delete;
    FixedMeasures &operator=(const FixedMeasures &) = delete;
};

// Answers the width warning by script (cancelled unless answerOk) and records every question and box.
using ScriptedReportUi = testsupport::ScriptedReportUi;

// A template: a form with a report titled "Liste", a page header 80 high
// and an empty body 160 high.
inline QByteArray templateBytes()
{
    rgfixtures::ReportBuilder report;
    report.report().SetTitle(QStringLiteral("Liste"));
    report.addStructure(TRGReport::HighPageIndex, QStringLiteral("HautDePage"), 80);
    report.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 160);
    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(&report.form());
    return stream.Bytes();
}

inline void setStreamBytes(TMemoryStream &stream, const QByteArray &bytes)
{
    stream.Clear();
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
}

// A grid over rows CODE, LIBELLE, MONTANT (float "# ##0.00"), ACTIF
// (Boolean), ECHEANCE (date), with no column until a test adds them.
struct GridOverRows
{
    explicit GridOverRows(int rowCount = 3)
    {
        rows.FieldDefs().Add(QStringLiteral("CODE"), ftString, 10);
        rows.FieldDefs().Add(QStringLiteral("LIBELLE"), ftString, 30);
        rows.FieldDefs().Add(QStringLiteral("MONTANT"), ftFloat);
        rows.FieldDefs().Add(QStringLiteral("ACTIF"), ftBoolean);
        rows.FieldDefs().Add(QStringLiteral("ECHEANCE"), ftDate);
        rows.CreateDataSet();
        rows.FieldByName(QStringLiteral("MONTANT"))->SetDisplayFormat(QStringLiteral("# ##0.00"));
        for (int i = 1; i <= rowCount; ++i) {
            rows.Append();
            rows.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("C%1").arg(i));
            rows.FieldByName(QStringLiteral("LIBELLE"))->SetAsString(QStringLiteral("Ligne %1").arg(i));
            rows.FieldByName(QStringLiteral("MONTANT"))->SetAsFloat(i * 1.5);
            rows.FieldByName(QStringLiteral("ACTIF"))->SetAsBoolean(i % 2 == 1);
            rows.Post();
        }
        rows.First();
        source.SetDataSet(&rows);
        grid->SetDataSource(&source);
    }
    ~GridOverRows() { grid->SetDataSource(nullptr); }

    // A visible column of fieldName, width pixels wide, titled caption.
    TKDColumn *addColumn(const QString &fieldName, int width, const QString &caption = QString())
    {
        TKDColumn *column = grid->KDColumns()->Add();
        column->SetFieldName(fieldName);
        column->SetTitleCaption(caption.isEmpty() ? fieldName : caption);
        column->SetWidth(width);
        column->SetVisible(true);
        return column;
    }

    TMemDataSet rows;
    TDataSource source;
    std::unique_ptr<TKDGrid> grid = std::make_unique<TKDGrid>();
};

// What the recording data module's run was given.
struct RunRecord
{
    int runs = 0;
    QByteArray stream;
    TRGPrinterOrientation orientation = rgpoPortrait;
    long double designWidth = 0;
    int columns = 0;
    bool iterationHandler = false;
    bool fieldDataHandler = false;
    // Raised by the run when set.
    QString failure;
};

inline RunRecord &runRecord()
{
    static RunRecord record;
    return record;
}

// TDmPrintGrid whose run records what it got instead of generating.
class RecordingDmPrintGrid : public TDmPrintGrid
{
    DECLARE_CLASS(RecordingDmPrintGrid, TDmPrintGrid)
public:
    using TDmPrintGrid::TDmPrintGrid;

    void RunReport() override
    {
        RunRecord &record = runRecord();
        ++record.runs;
        TRGRun *run = GetRGRun();
        if (const auto *stream = dynamic_cast<const TMemoryStream *>(run->ReportStream))
            record.stream = stream->Bytes();
        record.orientation = run->PrinterSettings()->Orientation();
        record.designWidth = RTBuilderTable()->DesignWidth();
        record.columns = RTBuilderTable()->ColumnCount();
        record.iterationHandler = bool(run->OnNeedIteration);
        record.fieldDataHandler = bool(run->OnNeedFieldData);
        if (!record.failure.isEmpty())
            throw Exception(record.failure);
    }
};

// TGridPrint making the recording data module, counting them.
class RecordingGridPrint : public TGridPrint
{
    DECLARE_CLASS(RecordingGridPrint, TGridPrint)
public:
    using TGridPrint::TGridPrint;

    const TClass *GetClassDatamodule() const override { return RecordingDmPrintGrid::StaticClass(); }
    TAncDmPrintGrid *CreateDatamodule() override
    {
        ++created;
        return TGridPrint::CreateDatamodule();
    }

    int created = 0;
};

} // namespace gptest
