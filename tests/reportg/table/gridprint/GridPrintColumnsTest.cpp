// The printed table's columns from descriptions of grid columns: which
// print, their type, format, width in letters "A" and alignments; then the
// same read from a real grid over its dataset.
#include "GridPrintFixtures.h"

#include "reportg/table/gridprint/GridPrintColumns.h"
#include "reportg/table/TRTBuilderTableData.h"

#include "platform/graphics/TFont.h"

#include <gtest/gtest.h>

namespace {

using gptest::FixedMeasures;

// The default width of 66 gives a display width of exactly 10 with a 7-pixel "A": (66 + 4) / 7.
// The caption is the field name in lower case, so a layout that took its title from the field name
// instead of the caption would be noticed.
TGridPrintColumnSource gpSource(const char *fieldName, TFieldType type, int width = 66)
{
    TGridPrintColumnSource source;
    source.FieldName = QString::fromLatin1(fieldName);
    source.FieldType = type;
    source.Width = width;
    source.TitleCaption = QString::fromLatin1(fieldName).toLower();
    return source;
}

// Each case is one source column sent alone through gpColumnLayouts and compared member by member
// with the expected layout. The title is expected to be the caption as it stands, whatever the
// field's type.
TEST(GridPrintColumns, MapsEachGridColumnByItsField)
{
    // Has to live as long as layouts are computed: its destructor takes the text measurer away
    // again.
    FixedMeasures measures(7);
    struct Case
    {
        const char *why;
        TGridPrintColumnSource source;
        bool printed;
        TRTDataType type;
        bool checkBox;
        const char *format;
        int displayWidth;
        TRTFieldAlignment alignment;
        TAlignment titleAlignment;
    };
    // Takes the source by value and returns the changed copy, so a case can alter a member or two
    // of a gpSource in place, inside the table's initializer.
    auto with = [](TGridPrintColumnSource source, auto change) {
        change(source);
        return source;
    };
    // In the cases that do not print, the values after the printed flag are fillers: the loop goes
    // on to the next case before it compares them.
    const Case cases[] = {
        {"a Boolean prints a check box", gpSource("ACTIF", ftBoolean), true, rtdtNumeric, true, "", 10,
         rtfaLeftJustify, taLeftJustify},
        {"a date only prints as a date", gpSource("ECHEANCE", ftDate), true, rtdtDateTime, false, "", 10,
         rtfaLeftJustify, taLeftJustify},
        {"a date-time prints as text", gpSource("MAJ", ftDateTime), true, rtdtAlphanumeric, false, "", 10,
         rtfaLeftJustify, taLeftJustify},
        {"a time prints as text", gpSource("HEURE", ftTime), true, rtdtAlphanumeric, false, "", 10, rtfaLeftJustify,
         taLeftJustify},
        {"a memo prints as text", gpSource("NOTE", ftMemo), true, rtdtAlphanumeric, false, "", 10, rtfaLeftJustify,
         taLeftJustify},
        {"a float keeps its own format",
         with(gpSource("TOTALHT", ftFloat), [](auto &s) { s.FieldDisplayFormat = QStringLiteral("# ##0.00"); }), true,
         rtdtNumeric, false, "# ##0.00", 10, rtfaLeftJustify, taLeftJustify},
        {"an integer is a number", gpSource("QTE", ftInteger), true, rtdtNumeric, false, "", 10, rtfaLeftJustify,
         taLeftJustify},
        {"a currency is a number",
         with(gpSource("PRIX", ftCurrency), [](auto &s) { s.FieldDisplayFormat = QStringLiteral("0.00 €"); }), true,
         rtdtNumeric, false, "0.00 €", 10, rtfaLeftJustify, taLeftJustify},
        {"a fixed-point number", gpSource("EXACT", ftBCD), true, rtdtNumeric, false, "", 10, rtfaLeftJustify,
         taLeftJustify},
        {"a text field's format is not taken",
         with(gpSource("CODE", ftString), [](auto &s) { s.FieldDisplayFormat = QStringLiteral("!>"); }), true,
         rtdtAlphanumeric, false, "", 10, rtfaLeftJustify, taLeftJustify},
        {"right-aligned cells and centred title",
         with(gpSource("CODE", ftString),
              [](auto &s) {
                  // Cells and title get different alignments, here and in the next case, so that a
                  // mix-up of the two would show.
                  s.Alignment = kdcaRightJustify;
                  s.TitleAlignment = kdcaCenter;
              }),
         true, rtdtAlphanumeric, false, "", 10, rtfaRightJustify, taCenter},
        {"centred cells and right-aligned title",
         with(gpSource("CODE", ftString),
              [](auto &s) {
                  s.Alignment = kdcaCenter;
                  s.TitleAlignment = kdcaRightJustify;
              }),
         true, rtdtAlphanumeric, false, "", 10, rtfaCenter, taRightJustify},
        {"a missing field prints as empty text", gpSource("DISPARU", ftUnknown), true, rtdtAlphanumeric, false, "", 10,
         rtfaLeftJustify, taLeftJustify},
        {"a zero-width column: 4 / 7 rounds to 1", gpSource("CODE", ftString, 0), true, rtdtAlphanumeric, false, "",
         1, rtfaLeftJustify, taLeftJustify},
        {"a hidden column does not print", with(gpSource("CODE", ftString), [](auto &s) { s.Visible = false; }),
         false, rtdtAlphanumeric, false, "", 0, rtfaLeftJustify, taLeftJustify},
        {"\"montant\" excludes \"Montant\"", gpSource("Montant", ftFloat), false, rtdtAlphanumeric, false, "", 0,
         rtfaLeftJustify, taLeftJustify},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The same exclusion list serves all the cases. "montant" meets the field "Montant" of the
        // last case, which shows that names are compared ignoring case; "AUTRE" matches no case,
        // so an entry without a column does no harm.
        const std::vector<TGridPrintColumnLayout> layouts =
            gpColumnLayouts({c.source}, {QStringLiteral("montant"), QStringLiteral("AUTRE")});
        // An ASSERT rather than an EXPECT, because front() below needs a layout to be there.
        ASSERT_EQ(layouts.size(), c.printed ? 1u : 0u);
        if (!c.printed)
            continue;
        const TGridPrintColumnLayout &layout = layouts.front();
        EXPECT_EQ(layout.FieldName, c.source.FieldName);
        EXPECT_EQ(layout.DataType, c.type);
        EXPECT_EQ(layout.CheckBox, c.checkBox);
        // The expected format is read as UTF-8 because the currency case holds a euro sign.
        EXPECT_EQ(layout.DisplayFormat, QString::fromUtf8(c.format));
        EXPECT_EQ(layout.DisplayWidth, c.displayWidth);
        EXPECT_EQ(layout.FieldAlignment, c.alignment);
        EXPECT_EQ(layout.TitleAlignment, c.titleAlignment);
        EXPECT_EQ(layout.Title, c.source.TitleCaption);
    }
}

// Of A, B, C and D, B is hidden and C is excluded by "c", so A and D remain in their order.
// SourceIndex keeps the position in the source list and not among the printed columns: D is the
// second layout but has index 3.
TEST(GridPrintColumns, KeepsSourceOrderAndSkipsWhatDoesNotPrint)
{
    FixedMeasures measures(7);
    std::vector<TGridPrintColumnSource> sources = {gpSource("A", ftString), gpSource("B", ftString),
                                                   gpSource("C", ftString), gpSource("D", ftString)};
    sources[1].Visible = false;
    const std::vector<TGridPrintColumnLayout> layouts = gpColumnLayouts(sources, {QStringLiteral("c")});
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0].FieldName, QStringLiteral("A"));
    EXPECT_EQ(layouts[0].SourceIndex, 0);
    EXPECT_EQ(layouts[1].FieldName, QStringLiteral("D"));
    EXPECT_EQ(layouts[1].SourceIndex, 3);
}

// The width in letters is (width + 4) / advance, rounded to the nearest integer, an exact half
// going to the even neighbour. Widths 1 and 3 with a 2-pixel letter give 2.5 and 3.5, which become
// 2 and 4; rounding halves up would give 3 and 4. An advance of 0 must give 0 rather than divide
// by it.
TEST(GridPrintColumns, DisplayWidthRoundsHalvesToEvenWithTheLetterOfTheFont)
{
    struct Case
    {
        int advance;
        int width;
        int expected;
    };
    const Case cases[] = {
        {7, 66, 10},  // 70 / 7
        {7, 0, 1},    // 4 / 7 = 0.57
        {8, 0, 0},    // 4 / 8 = 0.5: to even
        {2, 1, 2},    // 2.5: to even
        {2, 3, 4},    // 3.5: to even
        {3, 0, 1},    // 1.33
        {0, 66, 0},   // an "A" measuring nothing
    };
    TFont font;
    for (const Case &c : cases) {
        // Made anew in each round, before the width is asked for, because the measurer it installs
        // is the one gpDisplayWidth measures the "A" with.
        FixedMeasures measures(c.advance);
        EXPECT_EQ(gpDisplayWidth(c.width, font), c.expected) << c.advance << " " << c.width;
    }
}

// Cell font and title font differ in name, size, style and colour, so a layout that mixed them up
// would fail. One is sized in pixels and the other in points, which covers both ways a QFont can
// carry its size.
TEST(GridPrintColumns, FontsFollowTheGridColumn)
{
    FixedMeasures measures(7);
    TGridPrintColumnSource source = gpSource("CODE", ftString);
    source.Font = QFont(QStringLiteral("Courier New"));
    source.Font.setPixelSize(13);
    source.Font.setItalic(true);
    source.FontColor = clRed;
    source.TitleFont = QFont(QStringLiteral("Arial"));
    source.TitleFont.setPointSize(9);
    source.TitleFont.setBold(true);
    source.TitleFontColor = clNavy;
    const std::vector<TGridPrintColumnLayout> layouts = gpColumnLayouts({source}, {});
    ASSERT_EQ(layouts.size(), 1u);
    const TFont &font = *layouts.front().Font;
    EXPECT_EQ(font.Name(), QStringLiteral("Courier New"));
    // A size in pixels becomes the same number, negated, as the font's height.
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(font.Style(), FontStyleBit(fsItalic));
    EXPECT_EQ(font.Color(), clRed);
    const TFont &title = *layouts.front().TitleFont;
    EXPECT_EQ(title.Name(), QStringLiteral("Arial"));
    // 9 points are 9 * 96 / 72 = 12 pixels, again stored as a negative height.
    EXPECT_EQ(title.Height(), -12) << "9 points at 96 pixels per inch";
    EXPECT_EQ(title.Style(), FontStyleBit(fsBold));
    EXPECT_EQ(title.Color(), clNavy);
}

// gpGridColumnSources only describes the grid's columns. It gives one source for each of the
// three, the hidden one and the one without a field included; leaving columns out is the work of
// gpColumnLayouts.
TEST(GridPrintColumns, ReadsTheGridColumnsAndTheirFields)
{
    FixedMeasures measures(7);
    gptest::GridOverRows host;
    TKDColumn *code = host.addColumn(QStringLiteral("CODE"), 50, QStringLiteral("Code"));
    code->SetAlignment(kdcaRightJustify);
    // The dataset names this field MONTANT; the column's lower-case name must still find it and
    // bring its type and display format along.
    host.addColumn(QStringLiteral("montant"), 80);
    // DISPARU is not among the dataset's fields, so its type has to come out as ftUnknown instead
    // of raising an error.
    host.addColumn(QStringLiteral("DISPARU"), 40)->SetVisible(false);
    const std::vector<TGridPrintColumnSource> sources = gpGridColumnSources(*host.grid);
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0].FieldName, QStringLiteral("CODE"));
    EXPECT_EQ(sources[0].FieldType, ftString);
    EXPECT_EQ(sources[0].Width, 50);
    EXPECT_EQ(sources[0].Alignment, kdcaRightJustify);
    EXPECT_EQ(sources[0].TitleCaption, QStringLiteral("Code"));
    EXPECT_EQ(sources[1].FieldType, ftFloat) << "the field is found ignoring case";
    EXPECT_EQ(sources[1].FieldDisplayFormat, QStringLiteral("# ##0.00"));
    EXPECT_EQ(sources[2].FieldType, ftUnknown);
    EXPECT_FALSE(sources[2].Visible);
}

// gpApplyColumnLayout has to attach the column to the builder before making it visible. The order
// is observed through the width handler, which must be called while the layout is applied.
TEST(GridPrintColumns, AppliedColumnJoinsTheBuilderBeforeItBecomesVisible)
{
    FixedMeasures measures(7);
    TDmPrintGrid module(nullptr);
    int checksWhileVisible = 0;
    // Takes the place of the handler the module installs itself, so the checks are counted and the
    // page is not turned to landscape.
    module.RTBuilderTable()->OnDesignWidthOver = [&](TObject *) { ++checksWhileVisible; };
    // At 0.1 cm the page is narrower than any real column (20 cm are 756 pixels, so this is under
    // 4), and the one column added below is sure to exceed it.
    module.RTBuilderTable()->SetDesignWidth(0.1L);
    // Drops whatever setting the width may have counted, so that the calls counted from here on
    // come from applying the layout.
    checksWhileVisible = 0;
    TGridPrintColumnSource source = gpSource("MONTANT", ftFloat);
    source.FieldDisplayFormat = QStringLiteral("0.00");
    source.Alignment = kdcaRightJustify;
    const std::vector<TGridPrintColumnLayout> layouts = gpColumnLayouts({source}, {});
    // The module is the column's owner, so the test does not delete it.
    auto *column = new TRTBuilderTableData(&module);
    gpApplyColumnLayout(layouts.front(), *column, module.RTBuilderTable());
    // At least one call is required, not exactly one: how many times the builder checks its width
    // is left open.
    EXPECT_GE(checksWhileVisible, 1) << "the width is checked with the column counted";
    EXPECT_EQ(column->ParentBuilder(), module.RTBuilderTable());
    EXPECT_EQ(column->ColumnIndex(), 0);
    EXPECT_EQ(column->FieldName(), QStringLiteral("MONTANT"));
    EXPECT_EQ(column->DataType(), rtdtNumeric);
    EXPECT_EQ(column->DisplayFormat(), QStringLiteral("0.00"));
    EXPECT_EQ(column->DisplayWidth(), 10);
    EXPECT_EQ(column->Size(), 10);
    EXPECT_EQ(column->FieldAlignment(), rtfaRightJustify);
    EXPECT_EQ(column->Title(), QStringLiteral("montant"));
    EXPECT_FALSE(column->PreviousTitle());
    EXPECT_TRUE(column->RightLine());
    EXPECT_TRUE(column->Visible());
}

} // namespace
