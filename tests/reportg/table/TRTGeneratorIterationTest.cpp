// The data generator's occurrence requests: the walk over a dataset from
// each starting state, walked to the end or abandoned, and where the
// dataset is left; the iteration look-up; sort fields; bad input.
#include "GeneratorFixtures.h"

#include "reportg/table/TRTGenerator.h"
#include "reportg/table/TRTIteration.h"
#include "reportg/table/TRTSortFieldInfos.h"

#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "platform/controls/THeadlessForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using rttest::LinesTable;

namespace {

TRGInterfaceIteration rtInterfaceIteration(const QString &name, const QString &id = QString())
{
    TRGInterfaceIteration iteration;
    iteration.IterationName = name;
    iteration.IterationId = id;
    return iteration;
}

// How a walk ends before its end.
enum class Abandon { None, FreeGenerator, FreeIteration, OtherDataSet, NewFirstRequest };

struct WalkCase
{
    const char *name;
    int rows;
    // 0: closed; k: open on row k (1-based); -1: open and empty.
    int openOnRow;
    Abandon abandon;
    // Occurrences asked before abandoning; all of them when not abandoned.
    int asked;
    std::vector<bool> results;
    bool activeAfter;
    // Row after, when active.
    int rowAfter;
};

class NeedIterationWalk : public ::testing::TestWithParam<WalkCase>
{
};

TEST_P(NeedIterationWalk, ResultsThenWhereTheDataSetIsLeft)
{
    const WalkCase &c = GetParam();
    LinesTable lines(c.rows);
    TTable &table = *lines.table;
    if (c.openOnRow != 0) {
        table.Open();
        if (c.openOnRow > 1)
            table.MoveBy(c.openOnRow - 1);
    }
    auto generator = std::make_unique<TRTGenerator>(nullptr);
    auto iteration = std::make_unique<TRTIteration>(nullptr);
    iteration->SetIterationName(QStringLiteral("LIGNES"));
    iteration->SetParentManager(generator.get());
    iteration->SetDataSet(&table);
    int updates = 0;
    generator->OnUpdateIteration = [&](const TRGInterfaceIteration &, quint32 occurrence, TRGIGAIterationParams &) {
        ++updates;
        EXPECT_EQ(table.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("L%1").arg(occurrence));
    };
    const TRGInterfaceIteration asked = rtInterfaceIteration(QStringLiteral("lignes"));

    std::vector<bool> results;
    for (int n = 1; n <= c.asked; ++n) {
        bool result = false;
        TRGIGAIterationParams params;
        generator->NeedIteration(nullptr, nullptr, asked, quint32(n), result, params);
        results.push_back(result);
    }
    const int updatesBefore = updates;
    switch (c.abandon) {
    case Abandon::None:
        break;
    case Abandon::FreeGenerator:
        generator.reset();
        break;
    case Abandon::FreeIteration:
        iteration.reset();
        break;
    case Abandon::OtherDataSet:
        iteration->SetDataSet(nullptr);
        break;
    case Abandon::NewFirstRequest: {
        // A second run starts over, then walks to the end.
        for (quint32 n = 1;; ++n) {
            bool result = false;
            TRGIGAIterationParams params;
            generator->NeedIteration(nullptr, nullptr, asked, n, result, params);
            if (!result)
                break;
        }
        break;
    }
    }
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(updatesBefore, int(std::count(c.results.begin(), c.results.end(), true)));
    EXPECT_EQ(table.Active(), c.activeAfter);
    if (c.activeAfter && c.rowAfter > 0) {
        EXPECT_EQ(table.RecNo(), c.rowAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RTGenerator, NeedIterationWalk,
    ::testing::Values(
        WalkCase{"ClosedToTheEnd", 3, 0, Abandon::None, 4, {true, true, true, false}, false, 0},
        WalkCase{"OpenOnRow2ToTheEnd", 3, 2, Abandon::None, 4, {true, true, true, false}, true, 2},
        WalkCase{"OpenAndEmpty", 0, -1, Abandon::None, 1, {false}, true, 0},
        WalkCase{"ClosedAndEmpty", 0, 0, Abandon::None, 1, {false}, false, 0},
        WalkCase{"AskedAgainAfterTheEnd", 3, 2, Abandon::None, 5, {true, true, true, false, false}, true, 2},
        WalkCase{"OpenOnRow3GeneratorFreed", 3, 3, Abandon::FreeGenerator, 2, {true, true}, true, 3},
        WalkCase{"ClosedGeneratorFreed", 3, 0, Abandon::FreeGenerator, 2, {true, true}, false, 0},
        WalkCase{"OpenOnRow2IterationFreed", 3, 2, Abandon::FreeIteration, 2, {true, true}, true, 2},
        WalkCase{"ClosedIterationFreed", 3, 0, Abandon::FreeIteration, 2, {true, true}, false, 0},
        WalkCase{"OpenOnRow3OtherDataSet", 3, 3, Abandon::OtherDataSet, 2, {true, true}, true, 3},
        WalkCase{"ClosedOtherDataSet", 3, 0, Abandon::OtherDataSet, 2, {true, true}, false, 0},
        WalkCase{"OpenOnRow3NewFirstRequest", 3, 3, Abandon::NewFirstRequest, 2, {true, true}, true, 3},
        WalkCase{"ClosedNewFirstRequest", 3, 0, Abandon::NewFirstRequest, 2, {true, true}, false, 0}),
    [](const ::testing::TestParamInfo<WalkCase> &info) { return std::string(info.param.name); });

struct GeneratorWithLines : ::testing::Test
{
    GeneratorWithLines() : lines(3), generator(nullptr), iteration(nullptr)
    {
        iteration.SetParentManager(&generator);
        iteration.SetDataSet(lines.table.get());
    }
    ~GeneratorWithLines() override { iteration.SetParentManager(nullptr); }

    bool ask(const QString &name, quint32 occurrence, bool initial = false)
    {
        bool result = initial;
        TRGIGAIterationParams params;
        generator.NeedIteration(nullptr, nullptr, rtInterfaceIteration(name), occurrence, result, params);
        return result;
    }

    LinesTable lines;
    TRTGenerator generator;
    TRTIteration iteration;
};

TEST_F(GeneratorWithLines, AnUnnamedIterationServesIteration1Only)
{
    EXPECT_EQ(generator.IndexOfIteration(QStringLiteral("Iteration1")), 0);
    EXPECT_EQ(generator.IndexOfIteration(QStringLiteral("ITERATION1")), -1) << "the fallback is exact";
    EXPECT_EQ(generator.IndexOfIteration(QStringLiteral("Autre")), -1);
    EXPECT_TRUE(ask(QStringLiteral("Iteration1"), 1));
}

TEST_F(GeneratorWithLines, AnUnservedIterationGoesToTheEventElseHasNoOccurrence)
{
    EXPECT_FALSE(ask(QStringLiteral("Autre"), 1, true));
    TRTCustomIterationManager &base = generator;
    bool result = true;
    TRGIGAIterationParams params;
    base.TRTCustomIterationManager::NeedIteration(nullptr, nullptr, rtInterfaceIteration(QStringLiteral("Autre")), 1,
                                                  result, params);
    EXPECT_TRUE(result) << "the manager itself sets nothing";

    generator.OnNeedIteration = [](TObject *, IRGPrint *, const TRGInterfaceIteration &it, quint32 n, bool &r,
                                   TRGIGAIterationParams &) { r = it.IterationName == QLatin1String("Autre") && n < 3; };
    EXPECT_TRUE(ask(QStringLiteral("Autre"), 2));
    EXPECT_FALSE(ask(QStringLiteral("Autre"), 3, true));
}

TEST_F(GeneratorWithLines, BeforeIterationOnEveryFirstRequestUpdateOnlyForOccurrences)
{
    int before = 0;
    std::vector<quint32> updated;
    generator.BeforeIteration = [&](TObject *, const TRGInterfaceIteration &) { ++before; };
    generator.OnUpdateIteration = [&](const TRGInterfaceIteration &, quint32 n, TRGIGAIterationParams &) {
        updated.push_back(n);
    };
    for (quint32 n = 1; ask(QStringLiteral("Iteration1"), n); ++n) {
    }
    ask(QStringLiteral("Iteration1"), 1);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(updated, (std::vector<quint32>{1, 2, 3, 1}));
}

TEST(TRTIterationBadInput, NoDataSetAndADataSetThatFailsToOpenGiveNoOccurrence)
{
    TRTGenerator generator(nullptr);
    TRTIteration iteration(nullptr);
    iteration.SetParentManager(&generator);
    bool result = true;
    TRGIGAIterationParams params;
    generator.NeedIteration(nullptr, nullptr, rtInterfaceIteration(QString()), 1, result, params);
    EXPECT_FALSE(result);

    TTable missing;
    missing.SetDatabaseName(QStringLiteral("/nonexistent-folder"));
    missing.SetTableName(QStringLiteral("ABSENT"));
    iteration.SetDataSet(&missing);
    result = true;
    EXPECT_NO_THROW(generator.NeedIteration(nullptr, nullptr, rtInterfaceIteration(QString()), 1, result, params));
    EXPECT_FALSE(result);
    EXPECT_FALSE(missing.Active());
    result = true;
    generator.NeedIteration(nullptr, nullptr, rtInterfaceIteration(QString()), 2, result, params);
    EXPECT_FALSE(result);
    iteration.SetParentManager(nullptr);
}

TEST(TRTIterationLifetime, AFreedDataSetIsForgottenMidWalk)
{
    TRTGenerator generator(nullptr);
    TRTIteration iteration(nullptr);
    iteration.SetParentManager(&generator);
    {
        LinesTable lines(3);
        iteration.SetDataSet(lines.table.get());
        bool result = false;
        TRGIGAIterationParams params;
        generator.NeedIteration(nullptr, nullptr, rtInterfaceIteration(QString()), 1, result, params);
        ASSERT_TRUE(result);
    }
    EXPECT_EQ(iteration.DataSet(), nullptr);
    EXPECT_EQ(iteration.PositioningMode(), TRTIteration::pmNone);
    bool result = true;
    TRGIGAIterationParams params;
    generator.NeedIteration(nullptr, nullptr, rtInterfaceIteration(QString()), 2, result, params);
    EXPECT_FALSE(result);
}

TEST(TRTIterationLifetime, AFreedManagerLeavesItsIterationsUnlinked)
{
    TRTIteration iteration(nullptr);
    {
        TRTGenerator generator(nullptr);
        iteration.SetParentManager(&generator);
        EXPECT_EQ(generator.IterationCount(), 1);
    }
    EXPECT_EQ(iteration.ParentManager(), nullptr);
    EXPECT_EQ(iteration.Container(), nullptr);
}

// Sort fields of the report iteration reach OnNeedSortData up to the first
// without a name, when the request comes from a generation interface.
TEST(TRTGeneratorSortFields, UpToTheFirstEmptyName)
{
    RegisterReportModelClasses();
    THeadlessForm form(nullptr);
    form.SetName(QStringLiteral("Etat"));
    form.SetBounds(0, 0, 600, 400);
    auto *report = new TRGReport(&form);
    report->SetName(QStringLiteral("RGReport1"));
    auto *interface = new TRGInterfaceGenerating(&form);
    auto *control = new TRGIteration(&form);
    control->SetName(QStringLiteral("I0"));
    control->SetParent(&form);
    LinesTable lines(3);
    TRTGenerator generator(nullptr);
    TRTIteration iteration(nullptr);
    iteration.SetParentManager(&generator);
    iteration.SetDataSet(lines.table.get());

    struct Case
    {
        const char *names[3];
        QStringList expected;
    };
    const Case cases[] = {
        {{"CODE", "QTE", "DATE"}, {QStringLiteral("CODE+"), QStringLiteral("QTE-"), QStringLiteral("DATE+")}},
        {{"CODE", "", "DATE"}, {QStringLiteral("CODE+")}},
        {{"", "QTE", ""}, {}},
    };
    for (const Case &c : cases) {
        // As a report stream sets them: the designer's checks need a design
        // interface.
        control->BeginLoading();
        for (int i = 0; i < 3; ++i) {
            control->SetSortFieldName(i + 1, QString::fromLatin1(c.names[i]));
            control->SetSortFieldKind(i + 1, i == 1 ? rgsfkDescending : rgsfkAscending);
        }
        control->CancelLoading();
        QStringList seen;
        bool called = false;
        generator.OnNeedSortData = [&](TObject *, const TRGInterfaceIteration &, const QList<TRTSortFieldInfos *> &list) {
            called = true;
            for (const TRTSortFieldInfos *info : list)
                seen << info->SortFieldName() + (info->SortKind() == rgsfkAscending ? "+" : "-");
        };
        bool result = false;
        TRGIGAIterationParams params;
        generator.NeedIteration(interface, nullptr, rtInterfaceIteration(QString(), QStringLiteral("I0")), 1, result,
                                params);
        EXPECT_TRUE(result);
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(called, !c.expected.isEmpty()) << "no list without a first sort field";
    }
    iteration.SetParentManager(nullptr);
}

TEST(TRTIterationNames, ClashesAreRefusedWithAnErrorBox)
{
    rttest::RecordedBoxes boxes;
    TRTGenerator generator(nullptr);
    TRTIteration first(nullptr);
    TRTIteration second(nullptr);
    first.SetIterationName(QStringLiteral("Lignes"));
    first.SetParentManager(&generator);
    second.SetIterationName(QStringLiteral("LIGNES"));
    second.SetParentManager(&generator);
    EXPECT_EQ(second.ParentManager(), nullptr);
    EXPECT_EQ(generator.IterationCount(), 1);

    second.SetIterationName(QStringLiteral("Autres"));
    second.SetParentManager(&generator);
    EXPECT_EQ(generator.IterationCount(), 2);
    second.SetIterationName(QStringLiteral("lignes"));
    EXPECT_EQ(second.IterationName(), QStringLiteral("Autres"));
    first.SetIterationName(QStringLiteral("LIGNES"));
    EXPECT_EQ(first.IterationName(), QStringLiteral("LIGNES")) << "its own name is no clash";

    EXPECT_EQ(boxes.messages,
              (QStringList{QStringLiteral("Le nom de l'itération \"LIGNES\" étant déjà utilisé, \r\nla liaison au "
                                          "Manager ne peut-être effectuée."),
                           QStringLiteral("Le nom de l'itération \"lignes\" est déjà utilisé.")}));
    first.SetParentManager(nullptr);
    second.SetParentManager(nullptr);
}

} // namespace

namespace {

// A fixed iteration inside a fixed parent of the same application iteration
// shares the parent's record: its first request does not move the dataset.
TEST(TRTGeneratorFixedIterations, TheInnerIterationKeepsTheParentRecord)
{
    RegisterReportModelClasses();
    THeadlessForm form(nullptr);
    form.SetName(QStringLiteral("Etat"));
    form.SetBounds(0, 0, 600, 400);
    auto *report = new TRGReport(&form);
    report->SetName(QStringLiteral("RGReport1"));
    auto *interface = new TRGInterfaceGenerating(&form);
    auto *outer = new TRGIteration(&form);
    outer->SetName(QStringLiteral("I0"));
    outer->SetParent(&form);
    outer->SetBounds(0, 0, 500, 200);
    outer->SetIterationName(QStringLiteral("LIGNES"));
    outer->SetFixed(true);
    auto *inner = new TRGIteration(&form);
    inner->SetName(QStringLiteral("I1"));
    inner->SetParent(outer);
    inner->SetIterationName(QStringLiteral("LIGNES"));
    inner->SetFixed(true);

    LinesTable lines(3);
    TRTGenerator generator(nullptr);
    TRTIteration iteration(nullptr);
    iteration.SetIterationName(QStringLiteral("LIGNES"));
    iteration.SetParentManager(&generator);
    iteration.SetDataSet(lines.table.get());
    auto ask = [&](const char *id, quint32 n) {
        bool result = false;
        TRGIGAIterationParams params;
        generator.NeedIteration(interface, nullptr,
                                rtInterfaceIteration(QStringLiteral("LIGNES"), QString::fromLatin1(id)), n, result,
                                params);
        return result;
    };
    ASSERT_TRUE(ask("I0", 1));
    ASSERT_TRUE(ask("I0", 2));
    EXPECT_TRUE(ask("I1", 1));
    EXPECT_EQ(lines.table->RecNo(), 2) << "the inner iteration starts on the parent's record";
    EXPECT_TRUE(ask("I1", 2));
    EXPECT_EQ(lines.table->RecNo(), 3);

    inner->SetIterationName(QStringLiteral("AUTRES"));
    EXPECT_TRUE(ask("I1", 1)) << "under another name the inner iteration is walked from the start";
    EXPECT_EQ(lines.table->RecNo(), 1);
    iteration.SetParentManager(nullptr);
}

} // namespace

namespace {

TEST(TRTGeneratorPageNumber, ZeroWithoutALinkedRunElseTheRunsOwn)
{
    TRTGenerator generator(nullptr);
    generator.SetPageNumber(5);
    EXPECT_EQ(generator.PageNumber(), 0);
    int runPage = 3;
    generator.LinkRun({[&] { return runPage; }, [&](int value) { runPage = value; }});
    EXPECT_EQ(generator.PageNumber(), 3);
    generator.SetPageNumber(7);
    EXPECT_EQ(runPage, 7);
    generator.LinkRun({});
    EXPECT_EQ(generator.PageNumber(), 0);
}

} // namespace
