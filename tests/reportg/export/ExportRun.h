#pragma once
// What the export generators' tests stand on: the generators that write
// files installed for the life of the fixture, a report built in code whose
// export writes into a folder of its own, and the layout engine run in its
// export mode (2) over it.
#include "reportg/engine/support/LayoutFixture.h"

#include "reportg/export/RGExportGenerators.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/export/TRGExportGeneratorFactory.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"

#include <QFile>
#include <QTemporaryDir>

namespace exporttest {

// The file-writing generators, from construction to destruction.
struct InstalledExportGenerators
{
    InstalledExportGenerators() { rgInstallExportGenerators(); }
    ~InstalledExportGenerators() { rgSetExportGeneratorFactory({}); }
    InstalledExportGenerators(const InstalledExportGenerators &) = delete;
    InstalledExportGenerators &operator=(const InstalledExportGenerators &) = delete;
};

class ExportRun
{
public:
    // An export of type into folder/fileName.
    explicit ExportRun(TRGExportFileType type = rgeftText, const QString &fileName = QStringLiteral("sortie.txt"))
    {
        path = folder.filePath(fileName);
        // The report was made before the generators were installed.
        settings().SetFileType(type);
        setFileName(QStringLiteral("\"%1\"").arg(path));
    }
    ~ExportRun() { fx.print.reset(); }

    TRGExport &settings() { return *fx.builder.report().Export(); }
    TRGReport &report() { return fx.builder.report(); }
    void setFileName(const QString &expression)
    {
        TRGAlphaNumericParser *name = settings().FileType() == rgeftXML   ? settings().XMLFileName()
                                      : settings().FileType() == rgeftRTF ? settings().RTFFileName()
                                                                          : settings().FileName();
        name->SetExpression(expression);
    }

    // Generates every page in the export run mode, then ends the
    // generation (which ends the export).
    void run(int maxPages = 10)
    {
        fx.print = std::make_unique<TRGPrint>(&fx.builder.report(), TRGGenerateParams());
        fx.print->Start(2);
        while (!fx.print->IsGenerationDone() && fx.print->PageCount < maxPages)
            if (fx.print->GeneratePage() == 0)
                break;
        fx.print.reset();
    }
    QByteArray written() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<absent>");
    }

    InstalledExportGenerators installed;
    layouttest::LayoutFixture fx;
    QTemporaryDir folder;
    QString path;
};

} // namespace exporttest
