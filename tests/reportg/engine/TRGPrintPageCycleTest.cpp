// The page cycle over a scripted layout: which structures land on which
// page, in which order, in the preview and in an XML export.
#include "support/EngineFixture.h"

#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace {

enum Tag { HD = TRGReport::HighDocumentIndex, HP, B, LP, LD };

const char *tagName(int index)
{
    static const char *names[] = {"HD", "HP", "B", "LP", "LD"};
    return names[index];
}

struct CycleCase
{
    const char *name;
    // Structures and their heights; the builder adds them in this order.
    std::vector<std::pair<Tag, int>> structures;
    std::function<void(TRGReport &)> setUp;
    std::function<void(ScriptedLayout &)> script;
    quint8 runMode;
    std::vector<const char *> pages;
};

class PageCycleTable : public testing::TestWithParam<CycleCase>
{
};

// The body continues on pages 1 and 2 and ends on page 3.
void bodyOverThreePages(ScriptedLayout &layout)
{
    layout.steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, false}, {1, 0, true}};
}

TEST_P(PageCycleTable, LaysTheStructuresOutInThePartsOrder)
{
    const CycleCase &c = GetParam();
    EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    for (const auto &[tag, height] : c.structures)
        builder.addStructure(tag, QString::fromLatin1(tagName(tag)), height);
    if (c.setUp)
        c.setUp(builder.report());

    TRGPrint print(&builder.report(), TRGGenerateParams());
    auto layout = std::make_unique<ScriptedLayout>();
    if (c.script)
        c.script(*layout);
    ScriptedLayout &log = *layout;
    print.SetLayoutControls(std::move(layout));
    print.Start(c.runMode);
    int guard = 0;
    while (print.GeneratePage() != 0 && ++guard < 10) {
    }

    QStringList expected;
    for (const char *page : c.pages)
        expected << QString::fromLatin1(page);
    EXPECT_EQ(pagesOf(log.log), expected) << log.log.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(print.PageCount, int(c.pages.size()));
}

// The recording generator stands for the XML file; it writes nothing.
void xmlExport(TRGReport &report)
{
    report.Export()->SetFileType(rgeftXML);
    report.Export()->XMLFileName()->SetExpression(QStringLiteral("\"export.xml\""));
}

INSTANTIATE_TEST_SUITE_P(
    Structures, PageCycleTable,
    testing::Values(
        // Later pages repeat only the page header.
        CycleCase{"HighDocumentOnce",
                  {{HD, 100}, {HP, 50}, {B, 300}, {LP, 50}},
                  nullptr,
                  bodyOverThreePages,
                  0,
                  {"HD HP B LP", "HP B LP", "HP B LP"}},
        CycleCase{"HighDocumentOnEveryPage",
                  {{HD, 100}, {HP, 50}, {B, 300}, {LP, 50}},
                  [](TRGReport &r) { r.HighDocument()->SetPrintToAllPage(true); },
                  bodyOverThreePages,
                  0,
                  {"HD HP B LP", "HD HP B LP", "HD HP B LP"}},
        // An XML export gives the top once and never a page footer.
        CycleCase{"HighDocumentOnEveryPageInXML",
                  {{HD, 100}, {HP, 50}, {B, 300}, {LP, 50}},
                  [](TRGReport &r) {
                      r.HighDocument()->SetPrintToAllPage(true);
                      xmlExport(r);
                  },
                  bodyOverThreePages,
                  2,
                  {"HD HP B", "B", "B"}},
        // With its option the high document comes after the page header.
        CycleCase{"HighDocumentWithoutOption",
                  {{HD, 100}, {HP, 50}, {B, 300}},
                  [](TRGReport &r) { r.HighDocument()->SetOption(false); },
                  nullptr,
                  0,
                  {"HP HD B"}},
        CycleCase{"LowDocumentFits",
                  {{HP, 50}, {B, 200}, {LP, 50}, {LD, 100}},
                  nullptr,
                  nullptr,
                  0,
                  {"HP B LP LD"}},
        CycleCase{"LowDocumentWithoutOptionFirst",
                  {{HP, 50}, {B, 200}, {LP, 50}, {LD, 100}},
                  [](TRGReport &r) { r.LowDocument()->SetOption(false); },
                  nullptr,
                  0,
                  {"HP B LD LP"}},
        // No room under the body: the low document goes to the next page.
        CycleCase{"LowDocumentMovedToNextPage",
                  {{HP, 50}, {B, 200}, {LP, 50}, {LD, 100}},
                  nullptr,
                  [](ScriptedLayout &l) { l.steps[QStringLiteral("B")] = {{1, 1000, true}}; },
                  0,
                  {"HP B LP", "HP LP LD"}},
        CycleCase{"LowDocumentOnEveryPage",
                  {{HP, 50}, {B, 200}, {LP, 50}, {LD, 100}},
                  [](TRGReport &r) { r.LowDocument()->SetPrintToAllPage(true); },
                  [](ScriptedLayout &l) { l.steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, true}}; },
                  0,
                  {"HP B LP LD", "HP B LP LD"}},
        // Without its option the page footer starts on the second page.
        CycleCase{"LowPageOption",
                  {{HP, 50}, {B, 300}, {LP, 50}},
                  [](TRGReport &r) { r.LowPage()->SetOption(false); },
                  [](ScriptedLayout &l) { l.steps[QStringLiteral("B")] = {{1, 0, false}, {1, 0, true}}; },
                  0,
                  {"HP B", "HP B LP"}},
        // A page break in the high document ends the page after it.
        CycleCase{"PageBreakInHighDocument",
                  {{HD, 100}, {HP, 50}, {B, 300}, {LP, 50}},
                  nullptr,
                  [](ScriptedLayout &l) {
                      l.steps[QStringLiteral("HD")] = {
                          {1, 0, false, [](TRGPrint &p) { p.NewPageInHighDocument = true; }}, {1, 0, true}};
                  },
                  0,
                  {"HD", "HD HP B LP"}},
        // A page break in the low document: the next page holds only the
        // rest of the low document.
        CycleCase{"PageBreakInLowDocument",
                  {{HP, 50}, {B, 200}, {LP, 50}, {LD, 100}},
                  nullptr,
                  [](ScriptedLayout &l) {
                      l.steps[QStringLiteral("LD")] = {
                          {1, 0, false, [](TRGPrint &p) { p.NewPageInLowDocument = true; }}, {1, 0, true}};
                  },
                  0,
                  {"HP B LP LD", "LD"}}),
    [](const testing::TestParamInfo<CycleCase> &info) { return std::string(info.param.name); });

TEST(PageCycle, FixedBottomStructuresSitAtThePageEnd)
{
    EnginePrinter printer;
    rgfixtures::ReportBuilder builder;
    builder.addStructure(HP, QStringLiteral("HP"), 50);
    builder.addStructure(B, QStringLiteral("B"), 200);
    builder.addStructure(LP, QStringLiteral("LP"), 50);
    builder.addStructure(LD, QStringLiteral("LD"), 100);
    TRGPrint print(&builder.report(), TRGGenerateParams());
    auto layout = std::make_unique<ScriptedLayout>();
    ScriptedLayout &log = *layout;
    print.SetLayoutControls(std::move(layout));
    print.Start(0);
    ASSERT_EQ(print.GeneratePage(), 1);
    // A4 at 600 dpi: 1091 design pixels printable. The page footer sits
    // above the low document, both at the bottom.
    EXPECT_EQ(log.log, (QStringList{"1:HP@0", "1:B@50", "1:LP@941", "1:LD@991"}));
}

} // namespace
