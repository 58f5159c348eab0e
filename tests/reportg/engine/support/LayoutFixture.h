#pragma once
// What the recursive layout's tests stand on: a report built in code, a
// host answering from tables, the recursive layout installed, and every
// field the host is told about, with its page and printer position.
#include "EngineFixture.h"

#include "fixtures/reportg/TableHost.h"
#include "platform/print/PageRecordJson.h"
#include "reportg/engine/TRGPageInfo.h"
#include "kordan/QStringPrint.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"

#include <QFile>
#include <QList>
#include <QString>

#include <memory>

namespace layouttest {

// One field generated: its page (from 1), name and printer position.
struct PlacedField
{
    int page = 0;
    QString name;
    int left = 0;
    int top = 0;
};

// A report built in code, generated with the recursive layout.
class LayoutFixture
{
public:
    // info: the printer's resolution and sheet.
    explicit LayoutFixture(int formWidth = 700, int formHeight = 1100,
                           const PrinterInfo &info = VirtualPrinter::a4At600())
        : printer(info), builder(formWidth, formHeight)
    {
        host = new rgfixtures::TableHost(builder.report());
        host->OnNotifyFieldGenerated = [this](TRGInterfaceGenerating *, IRGPrint *, TComponent *field, int left,
                                              int top) {
            fields << PlacedField{print ? print->PageCount + 1 : 0, field->Name(), left, top};
        };
        rgInstallLayoutControls();
    }
    ~LayoutFixture()
    {
        print.reset();
        rgSetLayoutControlsFactory(nullptr);
    }
    LayoutFixture(const LayoutFixture &) = delete;
    LayoutFixture &operator=(const LayoutFixture &) = delete;

    // Starts the engine in run mode 0 and generates every page, at most
    // maxPages (a layout that never ends fails the test there); the number
    // of pages made.
    int generate(TRGGenerateParams params = TRGGenerateParams(), int maxPages = 50)
    {
        fields.clear();
        // Fields show their values, not their names, as in a preview.
        builder.report().SetShownInPreview(true);
        print = std::make_unique<TRGPrint>(&builder.report(), params);
        print->Start(0);
        int pages = 0;
        while (!print->IsGenerationDone() && pages < maxPages) {
            if (print->GeneratePage() == 0)
                break;
            pages = print->PageCount;
        }
        ended = print->IsGenerationDone();
        return print->PageCount;
    }
    // The printable height of a page (a body's room when nothing is above
    // it), design pixels.
    int pageRoom()
    {
        print = std::make_unique<TRGPrint>(&builder.report(), TRGGenerateParams());
        print->Start(0);
        const int room = print->PageHeight();
        print.reset();
        return room;
    }
    // The fields on page n, in the order generated.
    QList<PlacedField> onPage(int page) const
    {
        QList<PlacedField> result;
        for (const PlacedField &f : fields)
            if (f.page == page)
                result << f;
        return result;
    }
    // "name@page" of every field generated, in order.
    QStringList placements() const
    {
        QStringList result;
        for (const PlacedField &f : fields)
            result << QStringLiteral("%1@%2").arg(f.name).arg(f.page);
        return result;
    }
    // Rows of one column for an application iteration.
    static QList<rgfixtures::TableRow> rows(const QString &column, int count)
    {
        QList<rgfixtures::TableRow> result;
        for (int i = 1; i <= count; ++i)
            result << rgfixtures::TableRow{{column, QString::number(i)}};
        return result;
    }
    // The page records of every generated page as JSON, one after the other.
    QByteArray dumpPages() const
    {
        QByteArray dump;
        TRGPageInfos *pages = print->GetPageInfos();
        for (int page = 0; page < pages->Count(); ++page)
            dump += PageRecordJson::dump(pages->Items(page)->GetMetafile()) + "\n";
        return dump;
    }
    // The golden file of that name under the test data's reportg folder
    // (rewritten first when QUENOR_WRITE_GOLDEN is set); empty when missing.
    static QString golden(const QString &name, const QByteArray &dump)
    {
        const QString path = QStringLiteral(QUENOR_CORPUS_DIR "/reportg/") + name;
        if (qEnvironmentVariableIsSet("QUENOR_WRITE_GOLDEN")) {
            QFile out(path);
            if (out.open(QIODevice::WriteOnly))
                out.write(dump);
        }
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
    }
    // Design pixels to the printer's: the engine's own conversion.
    int yToDevice(int y) const { return print->YToDevice(y); }
    int xToDevice(int x) const { return print->XToDevice(x); }

    enginetest::EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    rgfixtures::TableHost *host = nullptr;
    std::unique_ptr<TRGPrint> print;
    QList<PlacedField> fields;
    // The generation came to its end within the page cap.
    bool ended = false;
};

} // namespace layouttest
