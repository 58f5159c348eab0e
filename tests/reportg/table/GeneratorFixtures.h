#pragma once
// Datasets for the data generator's tests: a Paradox table of three rows
// (or none) that a walk may open and close, and an in-memory row holding one
// value of every field class.
#include "fixtures/ParadoxTableWriter.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "platform/data/TMemDataSet.h"
#include "platform/paradox/TTable.h"
#include "support/ScriptedReportUi.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace rttest {

// A table LIGNES (CODE, QTE) of rowCount rows "L1", "L2", ...
struct LinesTable
{
    explicit LinesTable(int rowCount)
    {
        fixtures::TableDef def;
        def.name = QStringLiteral("LIGNES");
        def.fileName = QStringLiteral("LIGNES");
        def.fields = {{QStringLiteral("CODE"), fixtures::FieldType::Alpha, 6},
                      {QStringLiteral("QTE"), fixtures::FieldType::Long}};
        QList<QVariantList> rows;
        for (int i = 1; i <= rowCount; ++i)
            rows << QVariantList{QStringLiteral("L%1").arg(i), i * 10};
        fixtures::ParadoxTableWriter::write(def, rows, {dir.filePath(QStringLiteral("LIGNES.DB")), {}, {}});
        table = std::make_unique<TTable>();
        table->SetDatabaseName(dir.path());
        table->SetTableName(QStringLiteral("LIGNES"));
    }

    QTemporaryDir dir;
    std::unique_ptr<TTable> table;
};

// Records the error boxes shown while it lives.
using RecordedBoxes = testsupport::ScriptedReportUi;

} // namespace rttest
