// A sales report written by hand in its text form, loaded, generated and
// printed to PDF, read back with pdftotext: its calculated fields keep the
// display formats the text gives them (a zero prints "0,00"), and every
// page-bottom subtotal is the sum of the amounts printed above it on its
// page, rows cut by the page end included.
#include "support/SalesPages.h"

#include "reportg/model/base/RGExceptions.h"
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

TEST(SalesReportPdf, EachPageBottomSubtotalIsTheSumOfTheAmountsPrintedAboveIt)
{
    if (!havePdfTools())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    PrintedReport r(600);
    SalesGeneration generation(r.report);
    generation.generate();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("ventes.pdf"));
    ASSERT_TRUE(generation.writePdf(pdf));
    const PrintedSales printed = readSalesPdf(pdf);
    ASSERT_EQ(printed.rows.size(), r.sales.size()) << "every row printed once";
    // The fixture cuts rows at the page end on many pages.
    EXPECT_GE(printed.pagesStartingWithACut * 3, printed.pages) << printed.pagesStartingWithACut << " of "
                                                                << printed.pages;
    ASSERT_GE(printed.footers.size(), printed.pages - 1);
    int pageBottom = 0;
    for (const PrintedFooter &footer : printed.footers) {
        EXPECT_EQ(std::lround(frenchNumber(footer.total) * 100), std::lround(footer.amountsAbove * 100))
            << "page " << footer.page << ": " << footer.total.toStdString() << " under " << footer.rowsAbove
            << " rows";
        // A count reset by the page and fed by no row yet is null: it prints nothing.
        EXPECT_EQ(footer.count, footer.rowsAbove ? QString::number(footer.rowsAbove) : QString())
            << "page " << footer.page;
        pageBottom += footer.page < printed.pages;
    }
    EXPECT_GT(pageBottom, 0);
}

TEST(SalesReportPdf, BadInputAFormulaNamingAnUnknownFieldStopsTheGenerationNamingIt)
{
    rgfixtures::SalesReport report(rgfixtures::salesOf(5),
                                   rgfixtures::SalesReport::textWithRatioFormula(QStringLiteral("itVentes.PRIX / 4")));
    SalesGeneration generation(report);
    try {
        generation.generate();
        FAIL() << "generated without a word";
    } catch (const ERGReportError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Rapport 'Ventes', champ 'Ratio' : Erreur, champ inconnu : itVentes.PRIX"));
    }
    EXPECT_EQ(generation.print->GetPageInfos()->Count(), 0) << "nothing printed";
}

} // namespace
