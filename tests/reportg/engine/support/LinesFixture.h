#pragma once
// An engine over a report with one iteration of lines, and a host answering
// them from a table: what the generation services and the word-processing
// name lists are tried on.
#include "EngineFixture.h"

#include "fixtures/reportg/ReportBuilder.h"
#include "fixtures/reportg/TableHost.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGIterateField.h"

#include <QList>

#include <initializer_list>
#include <memory>

namespace enginetest {

// A body holding iteration I1 over LIGNES with iterate field QTE (shown by
// a field control, so that it counts), and a host holding five rows.
struct Lines
{
    Lines()
    {
        body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
        lines = builder.addIteration(QStringLiteral("I1"), QStringLiteral("LIGNES"), body, 10, 100);
        quantity = static_cast<TRGIterateField *>(
            builder.addIterateField(QStringLiteral("Qte1"), QStringLiteral("QTE"), rgdtNumeric, lines));
        builder.addFieldControl(QStringLiteral("F1"), quantity, lines, QRect(10, 5, 80, 20));
        host = new rgfixtures::TableHost(builder.report());
        host->setRows(QStringLiteral("LIGNES"), rows({"5", "1", "7", "2", "9"}));
    }
    static QList<rgfixtures::TableRow> rows(std::initializer_list<const char *> quantities)
    {
        QList<rgfixtures::TableRow> result;
        for (const char *q : quantities)
            result << rgfixtures::TableRow{{QStringLiteral("QTE"), QString::fromLatin1(q)}};
        return result;
    }
    TRGPrint &start(TRGGenerateParams params = TRGGenerateParams())
    {
        print = std::make_unique<TRGPrint>(&builder.report(), params);
        print->Start(0);
        host->calls.clear();
        return *print;
    }
    // The answers of n calls.
    QList<bool> occurrences(int n)
    {
        QList<bool> answers;
        for (int i = 0; i < n; ++i)
            answers << print->NextOccurrence(lines);
        return answers;
    }
    long double value() const { return quantity->Value().Extended; }

    EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    TRGStructure *body = nullptr;
    TRGIteration *lines = nullptr;
    TRGIterateField *quantity = nullptr;
    rgfixtures::TableHost *host = nullptr;
    std::unique_ptr<TRGPrint> print;
};

} // namespace enginetest
