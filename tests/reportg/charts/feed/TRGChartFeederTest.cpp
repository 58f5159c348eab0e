// Feeding report charts: the points each kind of value source gives, the
// calculated and total fields computed over the occurrences asked, the
// copies of an iterative series, the names of the requests, the error
// texts and what bad answers of the host give.
#include "ChartFixture.h"

#include "reportg/charts/model/TTeeFunction.h"
#include "reportg/charts/report/TRGHorizBarSeries.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGPieSeries.h"
#include "reportg/charts/feed/TRGChartFeed.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "platform/rtl/Exceptions.h"
#include "reportg/model/base/RGExceptions.h"

#include <gtest/gtest.h>

#include <functional>

using charttest::ChartFixture;
using rgfixtures::TableRow;

namespace {

QList<TableRow> column(const QString &name, const QStringList &values)
{
    QList<TableRow> rows;
    for (const QString &value : values)
        rows << TableRow{{name, value}};
    return rows;
}

struct FeedCase
{
    const char *name;
    std::function<TChartSeries *(ChartFixture &)> build;
    QStringList points;
};

} // namespace

TEST(TRGPrintCharts, EachFeedKindGivesItsPoints)
{
    const QList<FeedCase> cases = {
        {"lists: 4 X and 6 Y give the 4 points both have",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGLineSeries>();
             QList<TRGCustomField *> xs, ys;
             for (int i = 1; i <= 4; ++i)
                 xs << f.number(QStringLiteral("X%1").arg(i), i);
             for (int i = 1; i <= 6; ++i)
                 ys << f.number(QStringLiteral("Y%1").arg(i), 10 * i);
             ChartFixture::fromList(s->RGXValues(), xs);
             ChartFixture::fromList(s->RGYValues(), ys);
             return s;
         },
         {"1;10;", "2;20;", "3;30;", "4;40;"}},
        {"no X source: the position stands for X",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGLineSeries>();
             f.host->setRows(QStringLiteral("VENTES"), column(QStringLiteral("MONTANT"), {"5", "6", "7", "8", "9"}));
             ChartFixture::fromIteration(s->RGYValues(), QStringLiteral("VENTES"), QStringLiteral("MONTANT"),
                                         rgdtNumeric);
             return s;
         },
         {"0;5;", "1;6;", "2;7;", "3;8;", "4;9;"}},
        {"X, Y and label sharing one iteration: one request per occurrence",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGLineSeries>();
             f.host->setRows(QStringLiteral("VENTES"),
                             {TableRow{{"MOIS", "1"}, {"MONTANT", "100"}, {"NOM", "janvier"}},
                              TableRow{{"MOIS", "2"}, {"MONTANT", "150"}, {"NOM", "février"}}});
             ChartFixture::fromIteration(s->RGXValues(), "VENTES", "MOIS", rgdtNumeric);
             ChartFixture::fromIteration(s->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
             ChartFixture::fromIteration(s->RGLabelValues(), "VENTES", "NOM", rgdtAlphanumeric);
             return s;
         },
         {"1;100;janvier", "2;150;février"}},
        {"crossed iterations: a point per inner occurrence of each outer one",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGLineSeries>();
             f.host->setRows("ANNEES", column("AN", {"2024", "2025"}));
             f.host->setRows("MOIS", column("TOTAL", {"1", "2", "3"}));
             ChartFixture::fromIteration(s->RGXValues(), "ANNEES", "AN", rgdtNumeric);
             ChartFixture::fromIteration(s->RGYValues(), "MOIS", "TOTAL", rgdtNumeric);
             s->RGYValues()->SetChildIteration(true);
             return s;
         },
         {"2024;1;", "2024;2;", "2024;3;", "2025;1;", "2025;2;", "2025;3;"}},
        {"crossed iterations on a horizontal bar: X and Y exchanged",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGHorizBarSeries>();
             f.host->setRows("ANNEES", column("AN", {"2024"}));
             f.host->setRows("MOIS", column("TOTAL", {"1", "2"}));
             ChartFixture::fromIteration(s->RGXValues(), "ANNEES", "AN", rgdtNumeric);
             ChartFixture::fromIteration(s->RGYValues(), "MOIS", "TOTAL", rgdtNumeric);
             s->RGYValues()->SetChildIteration(true);
             return s;
         },
         {"1;2024;", "2;2024;"}},
        {"crossed with X the inner iteration: each axis keeps its own source",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGLineSeries>();
             f.host->setRows("ANNEES", column("AN", {"2024"}));
             f.host->setRows("MOIS", column("TOTAL", {"1", "2"}));
             ChartFixture::fromIteration(s->RGXValues(), "MOIS", "TOTAL", rgdtNumeric);
             ChartFixture::fromIteration(s->RGYValues(), "ANNEES", "AN", rgdtNumeric);
             s->RGXValues()->SetChildIteration(true);
             return s;
         },
         {"1;2024;", "2;2024;"}},
        {"a label with line breaks shows on one line",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGLineSeries>();
             ChartFixture::fromList(s->RGXValues(), {f.number("X1", 1), f.number("X2", 2)});
             ChartFixture::fromList(s->RGYValues(), {f.number("Y1", 3), f.number("Y2", 4)});
             ChartFixture::fromList(s->RGLabelValues(), {f.text("L1", "Ligne\r\nDeux\tfin")});
             return s;
         },
         {"1;3;LigneDeuxfin", "2;4;"}},
        {"a pie: one value per occurrence, labelled from another iteration",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGPieSeries>();
             f.host->setRows("PARTS", column("PART", {"30", "70"}));
             f.host->setRows("NOMS", column("NOM", {"A", "B", "C"}));
             ChartFixture::fromIteration(s->RGXValues(), "PARTS", "PART", rgdtNumeric);
             ChartFixture::fromIteration(s->RGLabelValues(), "NOMS", "NOM", rgdtAlphanumeric);
             return s;
         },
         {"0;30;A", "1;70;B"}},
        {"a list Y beside an X that names no iteration gives no point",
         [](ChartFixture &f) {
             auto *s = f.addSeries<TRGLineSeries>();
             ChartFixture::fromIteration(s->RGXValues(), QString(), "MOIS", rgdtNumeric);
             ChartFixture::fromList(s->RGYValues(), {f.number("Y1", 3)});
             return s;
         },
         {}},
    };
    for (const FeedCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture f;
        TChartSeries *series = c.build(f);
        series->AddXY(99, 99);
        f.feed();
        EXPECT_EQ(ChartFixture::points(series), c.points) << "the series is emptied first";
    }
}

// Counts around ten thousand: no count of values may stand for "no source".
TEST(TRGPrintCharts, LongSeriesKeepEveryOccurrence)
{
    for (const int occurrences : {10000, 10001}) {
        for (const bool withX : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 occurrences, X %2").arg(occurrences).arg(withX).toStdString());
            ChartFixture f;
            auto *s = f.addSeries<TRGLineSeries>();
            QList<TableRow> rows;
            for (int i = 1; i <= occurrences; ++i)
                rows << TableRow{{"MOIS", QString::number(i)}, {"MONTANT", QString::number(2 * i)}};
            f.host->setRows("VENTES", rows);
            if (withX)
                ChartFixture::fromIteration(s->RGXValues(), "VENTES", "MOIS", rgdtNumeric);
            ChartFixture::fromIteration(s->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
            f.feed();
            const QStringList points = ChartFixture::points(s);
            ASSERT_EQ(points.size(), occurrences);
            EXPECT_EQ(points.last(), withX ? QStringLiteral("%1;%2;").arg(occurrences).arg(2 * occurrences)
                                           : QStringLiteral("%1;%2;").arg(occurrences - 1).arg(2 * occurrences));
        }
    }
}

TEST(TRGPrintCharts, SourcesOfOneIterationAskEachOccurrenceOnce)
{
    ChartFixture f;
    auto *s = f.addSeries<TRGLineSeries>();
    f.host->setRows("VENTES", {TableRow{{"MOIS", "1"}, {"MONTANT", "100"}}});
    ChartFixture::fromIteration(s->RGXValues(), "VENTES", "MOIS", rgdtNumeric);
    ChartFixture::fromIteration(s->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
    f.feed();
    EXPECT_EQ(f.host->calls, QStringList({"NeedIteration VENTES 1", "NeedFieldDataOf MOIS", "NeedFieldDataOf MONTANT",
                                          "NeedIteration VENTES 2"}));
}

TEST(TRGPrintCharts, XFromOneCalculatedFieldTakesNoYFromAnIteration)
{
    ChartFixture f;
    auto *calc = new TRGCalculField(&f.builder.form());
    calc->SetName("Seuil");
    calc->Formula()->SetExpression("40 + 2");
    auto *s = f.addSeries<TRGLineSeries>();
    f.host->setRows("VENTES", column("MONTANT", {"5"}));
    ChartFixture::fromIteration(s->RGXValues(), QString(), "Seuil", rgdtNumeric, rgvtCalTotField);
    ChartFixture::fromIteration(s->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
    f.feed();
    EXPECT_EQ(ChartFixture::points(s), QStringList({"42;0;"}));
    EXPECT_TRUE(f.host->calls.isEmpty()) << "Y is not asked";
}

// A report iteration over LIGNES with two iterate fields, a calculated
// field over both and a running total of one.
struct LinesForm
{
    LinesForm()
    {
        auto *body = f.builder.addStructure(2, "Corps", 400);
        lines = f.builder.addIteration("Lignes", "LIGNES", body, 0, 100);
        quantity = f.builder.addIterateField("Qte", "QTE", rgdtNumeric, lines);
        price = f.builder.addIterateField("Prix", "PRIX", rgdtNumeric, lines);
        amount = new TRGCalculField(&f.builder.form());
        amount->SetName("Montant");
        amount->Formula()->SetExpression("QTE * PRIX");
        cumul = new TRGTotalField(&f.builder.form());
        cumul->SetName("Cumul");
        cumul->SetCustomField(quantity);
        f.host->setRows("LIGNES", {TableRow{{"QTE", "1"}, {"PRIX", "10"}}, TableRow{{"QTE", "2"}, {"PRIX", "20"}},
                                   TableRow{{"QTE", "3"}, {"PRIX", "5"}}});
    }
    ChartFixture f;
    TRGIteration *lines;
    TRGCustomField *quantity;
    TRGCustomField *price;
    TRGCalculField *amount;
    TRGTotalField *cumul;
};

TEST(TRGPrintCharts, ACalculatedFieldIsComputedOverTheOccurrencesItsIterateFieldsAreAskedOnce)
{
    LinesForm l;
    l.amount->Value() = TRGData::numeric(7);
    auto *s = l.f.addSeries<TRGLineSeries>();
    ChartFixture::fromIteration(s->RGXValues(), "LIGNES", "QTE", rgdtNumeric);
    ChartFixture::fromIteration(s->RGYValues(), "LIGNES", "Montant", rgdtNumeric, rgvtCalTotField);
    l.quantity->Value() = TRGData::numeric(55);
    l.f.feed();
    EXPECT_EQ(ChartFixture::points(s), QStringList({"1;10;", "2;40;", "3;15;"}));
    EXPECT_EQ(l.f.callsOf("NeedFieldDataOf"),
              QStringList({"NeedFieldDataOf QTE", "NeedFieldDataOf PRIX", "NeedFieldDataOf QTE",
                           "NeedFieldDataOf PRIX", "NeedFieldDataOf QTE", "NeedFieldDataOf PRIX"}))
        << "QTE is taken from the X values, PRIX asked once per occurrence";
    EXPECT_EQ(double(l.amount->GetAsNumeric()), 7) << "the calculated field gets its value back";
    EXPECT_EQ(double(l.quantity->GetAsNumeric()), 55) << "the iterate field keeps the page's value";
}

TEST(TRGPrintCharts, ATotalStartsAgainAtTheFirstOccurrenceOfEveryFeeding)
{
    LinesForm l;
    auto *s = l.f.addSeries<TRGLineSeries>();
    ChartFixture::fromIteration(s->RGYValues(), "LIGNES", "Cumul", rgdtNumeric, rgvtCalTotField);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        l.f.feed();
        EXPECT_EQ(ChartFixture::points(s), QStringList({"0;1;", "1;3;", "2;6;"}));
    }
}

TEST(TRGPrintCharts, AnIterativeSeriesShowsOneCopyPerBaseOccurrenceUntilTheCopiesGo)
{
    ChartFixture f;
    auto *model = f.addSeries<TRGLineSeries>();
    auto *function = new TCopyTeeFunction(&f.builder.form());
    model->SetFunctionType(function);
    model->SetIterativeSerie(true);
    model->SetISName("CLIENTS");
    model->SetISFName("NOM");
    model->SetISFDataType(rgdtAlphanumeric);
    ChartFixture::fromIteration(model->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
    f.host->setRows("CLIENTS", column("NOM", {"Alpha", "Beta", "Gamma"}));
    f.host->setRows("VENTES", column("MONTANT", {"4", "5"}));

    f.feed();
    ASSERT_EQ(f.control().SeriesCount(), 4);
    EXPECT_FALSE(model->Active()) << "only the copies show";
    QStringList titles;
    for (int i = 1; i < 4; ++i) {
        TChartSeries *copy = f.control().Series(i);
        titles << copy->Title();
        EXPECT_TRUE(copy->Active());
        EXPECT_EQ(ChartFixture::points(copy), QStringList({"0;4;", "1;5;"}));
    }
    EXPECT_EQ(titles, QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(f.control().Series(1)->FunctionType(), function) << "the first copy took the function";

    f.feeder().RemoveChartCopies(f.chart, 1);
    ASSERT_EQ(f.control().SeriesCount(), 1);
    EXPECT_EQ(f.control().Series(0), model);
    EXPECT_EQ(model->FunctionType(), function) << "the function went back to the template";
    EXPECT_TRUE(model->Active());
}

TEST(TRGPrintCharts, RequestsAreNamedAfterTheChartTheSeriesAndTheOccurrence)
{
    struct IdCase
    {
        const char *name;
        std::function<void(ChartFixture &, TRGLineSeries *)> build;
        QStringList ids;
    };
    const QString cr = QStringLiteral("\r\n");
    const QList<IdCase> cases = {
        {"outside iterations: the name alone",
         [](ChartFixture &f, TRGLineSeries *s) {
             f.host->setRows("VENTES", column("MONTANT", {"1"}));
             ChartFixture::fromIteration(s->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
             ChartFixture::fromIteration(s->RGLabelValues(), "NOMS", "NOM", rgdtAlphanumeric);
         },
         {"Graphe_Serie_2", "Graphe_Serie_2", "Graphe_Serie_0"}},
        {"crossed: the inner iteration in the outer occurrence",
         [](ChartFixture &f, TRGLineSeries *s) {
             f.host->setRows("ANNEES", column("AN", {"2024"}));
             ChartFixture::fromIteration(s->RGXValues(), "ANNEES", "AN", rgdtNumeric);
             ChartFixture::fromIteration(s->RGYValues(), "MOIS", "TOTAL", rgdtNumeric);
             s->RGXValues()->SetIIAlias("ALIAS");
             s->RGXValues()->SetIIDescription("Années");
             s->RGYValues()->SetChildIteration(true);
         },
         {"Graphe_Serie_1", "ALIAS" + cr + "Années" + cr + "ANNEES" + cr + "1" + cr + "Graphe_Serie_1#ToeotGraphe_Serie_2",
          "Graphe_Serie_1"}},
        {"copies: each source in the base occurrence",
         [](ChartFixture &f, TRGLineSeries *s) {
             s->SetIterativeSerie(true);
             s->SetISName("CLIENTS");
             s->SetISDescription("Clients");
             f.host->setRows("CLIENTS", column("NOM", {"Alpha"}));
             ChartFixture::fromIteration(s->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
         },
         {"Graphe_Serie_IBase_CLIENTS",
          cr + "Clients" + cr + "CLIENTS" + cr + "1" + cr + "Graphe_Serie_IBase_CLIENTS#ToeotGraphe_Serie_2",
          "Graphe_Serie_IBase_CLIENTS"}},
    };
    for (const IdCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture f;
        c.build(f, f.addSeries<TRGLineSeries>());
        f.feed();
        EXPECT_EQ(f.host->iterationIds, c.ids);
    }

    // Inside an iteration: its occurrence being laid out comes first.
    ChartFixture f;
    auto *body = f.builder.addStructure(2, "Corps", 400);
    TRGIteration *outer = f.builder.addIteration("Clients", "CLIENTS", body, 0, 300);
    outer->SetIterationAlias("CLI");
    outer->SetDescription("Les clients");
    outer->RunState().AskedAtPageStart = 3;
    f.chart->SetParent(outer);
    auto *s = f.addSeries<TRGLineSeries>();
    ChartFixture::fromIteration(s->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
    f.feed();
    EXPECT_EQ(f.host->iterationIds,
              QStringList({"CLI" + cr + "Les clients" + cr + "CLIENTS" + cr + "3" + cr + "Clients#ToeotGraphe_Serie_2"}));
}

TEST(TRGPrintCharts, SourcesTheSeriesCannotTakeRaiseTheirTexts)
{
    ChartFixture f;
    auto *s = f.addSeries<TRGLineSeries>();
    ChartFixture::fromList(s->RGXValues(), {f.number("X1", 1)});
    ChartFixture::fromList(s->RGYValues(), {f.number("Y1", 1)});
    ChartFixture::fromIteration(s->RGLabelValues(), "NOMS", "NOM", rgdtAlphanumeric);
    try {
        f.feed();
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ValueType for Label can't be different of 'rgvtListField'."));
    }

    struct ErrorCase
    {
        const char *name;
        int source;
        bool withSource;
        bool withValues;
        QString message;
    };
    const QList<ErrorCase> cases = {
        {"no X source", rgcsX, false, false, "X's value cannot be null."},
        {"no Y source", rgcsY, false, false, "Y's value cannot be null."},
        {"no label source", rgcsLabel, false, false, "Label's value cannot be null."},
        {"X over values already there", rgcsX, true, true, "The list of value for X would be void."},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        TRGChartFeed feed;
        feed.Chart = f.chart;
        feed.Series = feed.SourceSeries = s;
        if (c.withSource)
            feed.Sources[c.source].Value = s->RGXValues();
        if (c.withValues)
            feed.Values.emplace_back();
        int count = -1;
        try {
            f.feeder().FeedFromIteration(feed, c.source, count);
            ADD_FAILURE() << "no exception";
        } catch (const ERGException &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(TRGPrintCharts, BadAnswersGiveAPointAtZeroOrNone)
{
    struct BadCase
    {
        const char *name;
        QList<TableRow> rows;
        QStringList points;
    };
    const QList<BadCase> cases = {
        {"a text for a numeric axis", {TableRow{{"MOIS", "1"}, {"MONTANT", "'beaucoup"}}}, {"1;0;"}},
        {"not a number", {TableRow{{"MOIS", "nan"}, {"MONTANT", "inf"}}}, {"0;0;"}},
        {"no value at all", {TableRow{{"MOIS", "2"}}}, {"2;0;"}},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.name);
        ChartFixture f;
        auto *s = f.addSeries<TRGLineSeries>();
        f.host->setRows("VENTES", c.rows);
        ChartFixture::fromIteration(s->RGXValues(), "VENTES", "MOIS", rgdtNumeric);
        ChartFixture::fromIteration(s->RGYValues(), "VENTES", "MONTANT", rgdtNumeric);
        f.feed();
        EXPECT_EQ(ChartFixture::points(s), c.points);
    }

    // A listed field deleted since: its entry is worth 0.
    ChartFixture f;
    auto *s = f.addSeries<TRGLineSeries>();
    TRGCustomField *gone = f.number("X2", 2);
    ChartFixture::fromList(s->RGXValues(), {f.number("X1", 1), gone});
    ChartFixture::fromList(s->RGYValues(), {f.number("Y1", 5), f.number("Y2", 6)});
    delete gone;
    f.feed();
    EXPECT_EQ(ChartFixture::points(s), QStringList({"0;6;", "1;5;"})) << "points kept in X order";

    // A calculated source no longer on the form is asked of nobody.
    ChartFixture g;
    auto *t = g.addSeries<TRGLineSeries>();
    g.host->setRows("VENTES", column("MOIS", {"1"}));
    ChartFixture::fromIteration(t->RGXValues(), "VENTES", "MOIS", rgdtNumeric);
    ChartFixture::fromIteration(t->RGYValues(), "VENTES", "Supprime", rgdtNumeric, rgvtCalTotField);
    g.feed();
    EXPECT_EQ(ChartFixture::points(t), QStringList({"1;0;"}));
    EXPECT_EQ(g.callsOf("NeedFieldDataOf"), QStringList({"NeedFieldDataOf MOIS"}));
}

TEST(TRGPrintCharts, AHostFailingMidSeriesPassesItsErrorAndTheCopiesCanGo)
{
    LinesForm l;
    l.amount->Value() = TRGData::numeric(7);
    auto *model = l.f.addSeries<TRGLineSeries>();
    model->SetIterativeSerie(true);
    model->SetISName("CLIENTS");
    ChartFixture::fromIteration(model->RGYValues(), "LIGNES", "Montant", rgdtNumeric, rgvtCalTotField);
    l.f.host->setRows("CLIENTS", column("NOM", {"Alpha", "Beta"}));
    l.f.host->setFailure("NeedIteration LIGNES 2");
    EXPECT_THROW(l.f.feed(), Exception);
    EXPECT_EQ(l.f.control().SeriesCount(), 2) << "the copy made so far";
    EXPECT_EQ(double(l.amount->GetAsNumeric()), 7) << "the calculated field got its value back";
    l.f.feeder().RemoveChartCopies(l.f.chart, 1);
    EXPECT_EQ(l.f.control().SeriesCount(), 1);
    EXPECT_TRUE(model->Active());
}
