// A sales report written by hand in its text form, loaded, generated and
// printed to PDF, read back with pdftotext: its calculated fields keep the
// display formats the text gives them (a zero prints "0,00").
#include "support/SalesPages.h"

#include "reportg/model/controls/TRGField.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace salespages;

namespace {

struct PrintedReport
{
    explicit PrintedReport(int count) : sales(rgfixtures::salesOf(count)), report(sales) {}
    QList<rgfixtures::Sale> sales;
    rgfixtures::SalesReport report;
};

TEST(SalesReportPdf, EveryRowPrintsItsValuesInTheFormatsItsTextGives)
{
    if (!havePdfTools())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    PrintedReport r(600);
    SalesGeneration generation(r.report);
    const int pages = generation.generate();
    ASSERT_TRUE(generation.print->IsGenerationDone());
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("ventes.pdf"));
    ASSERT_TRUE(generation.writePdf(pdf));
    const PrintedSales printed = readSalesPdf(pdf);
    ASSERT_EQ(printed.pages, pages);
    ASSERT_EQ(printed.rows.size(), r.sales.size());

    const struct
    {
        const char *what;
        std::function<bool(const rgfixtures::Sale &)> applies;
    } kinds[] = {
        {"a zero quantity: the ratio prints 0,00", [](const rgfixtures::Sale &s) { return s.quantity == 0; }},
        {"a null amount: no amount, the TTC prints 0,00", [](const rgfixtures::Sale &s) { return !s.amount; }},
        {"any other row", [](const rgfixtures::Sale &s) { return s.quantity != 0 && s.amount; }},
    };
    for (const auto &kind : kinds) {
        int seen = 0;
        for (int i = 0; i < r.sales.size(); ++i) {
            const rgfixtures::Sale &sale = r.sales.at(i);
            if (!kind.applies(sale))
                continue;
            ++seen;
            const PrintedRow &row = printed.rows.at(i);
            const double amount = sale.amount.value_or(0);
            EXPECT_EQ(row.quantity, QString::number(sale.quantity)) << kind.what << ", row " << i;
            EXPECT_EQ(row.amount, sale.amount ? twoDecimals(amount) : QString()) << kind.what << ", row " << i;
            EXPECT_EQ(row.ratio, twoDecimals(sale.quantity / 4.0)) << kind.what << ", row " << i;
            EXPECT_EQ(row.taxed, twoDecimals(std::round(amount * 120) / 100)) << kind.what << ", row " << i;
        }
        EXPECT_GT(seen, 0) << kind.what;
    }
}

} // namespace
