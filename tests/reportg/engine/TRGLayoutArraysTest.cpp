// Array fields printed row under row from their memory tables.
#include "support/FrameFixture.h"
#include "support/LayoutFixture.h"

#include "fixtures/reportg/StoredField.h"
#include "platform/data/TField.h"
#include "platform/data/TFieldDefs.h"
#include "platform/print/PagePrimitive.h"
#include "platform/print/PageRecord.h"
#include "platform/print/VirtualPrinter.h"
#include "reportg/engine/RGPageGeometry.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGLayoutArrays.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/export/TRGExportRecordingGenerator.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/fields/TRGArrayField.h"

#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

using layouttest::LayoutFixture;

namespace {

// A body with an array line at y 20 and a field Dessous at y 60; the host
// gives `rows` rows whose VAL is 10, 20, ...
struct ArrayLine
{
    // Sets up everything but the run, so a test can still change the cell, the host or the report
    // before generate(). The handlers installed here keep this object's address, so it must stay
    // where it was built and not be copied or moved.
    explicit ArrayLine(int rows) : rows(rows)
    {
        body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
        value = rgfixtures::storedField<TRGArrayField>(&f.builder.form(), QStringLiteral("N"), QStringLiteral("VAL"),
                                                       rgdtNumeric);
        cell = addCell(QStringLiteral("Cellule"), value, 10);
        f.builder.addFieldControl(QStringLiteral("Dessous"), nullptr, body, QRect(10, 60, 80, 20));
        // Rows are asked by number from 1, and a false result ends them. The member is written
        // this->rows because the bare name would be the constructor's parameter, which the lambda
        // does not capture. VAL is set even for the refused number; that value belongs to no row.
        f.host->OnNeedArray = [this](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
            asked << int(n);
            result = int(n) <= this->rows;
            f.host->setUnique(QStringLiteral("VAL"), QString::number(10 * n));
        };
        // The fixture's own handler is copied into the capture before it is replaced, then called
        // first, so the fixture still hears of each placement while this one adds the values.
        f.host->OnNotifyFieldGenerated = [this, placed = f.host->OnNotifyFieldGenerated](
                                             TRGInterfaceGenerating *sender, IRGPrint *print, TComponent *component,
                                             int left, int top) {
            placed(sender, print, component, left, top);
            // The value is read at the moment of the notification, when the field holds the row
            // being printed; read after the run it would no longer tell the rows apart. Controls
            // without a field, such as Dessous, are passed over.
            if (auto *control = dynamic_cast<TRGField *>(component); control && control->CustomField())
                shown << QString::number(double(control->CustomField()->GetAsNumeric()));
        };
    }
    // Cells made here share the top 20 and the height 20, so several of them stand on the one
    // array line and become columns of one table.
    TRGFieldArray *addCell(const QString &name, TRGCustomField *field, int left)
    {
        auto *control = new TRGFieldArray(&f.builder.form());
        control->SetName(name);
        control->SetParent(body);
        control->SetBounds(left, 20, 60, 20);
        control->SetCustomField(field);
        return control;
    }
    // As addCell, but for another control class and with a free rectangle. AutoSize goes off
    // before the bounds are set, so that an odd size, such as a width of 5, is kept.
    template <class Control>
    Control *addControl(const QString &name, TRGCustomField *field, const QRect &rect)
    {
        auto *control = new Control(&f.builder.form());
        control->SetName(name);
        control->SetParent(body);
        control->SetAutoSize(false);
        control->SetBounds(rect.left(), rect.top(), rect.width(), rect.height());
        control->SetCustomField(field);
        return control;
    }
    // Runs a whole generation and returns the number of pages. Each call builds a new print and
    // layout, so pointers or references taken from an earlier run, table() included, no longer
    // hold.
    int generate(int runMode = 0)
    {
        // Fields show their values, not their names, as in a preview.
        f.builder.report().SetShownInPreview(true);
        f.print = std::make_unique<TRGPrint>(&f.builder.report(), TRGGenerateParams());
        auto owned = std::make_unique<TRGLayoutControls>();
        // The raw pointer is taken before ownership moves to the print; it is valid as long as
        // f.print is.
        layout = owned.get();
        f.print->SetLayoutControls(std::move(owned));
        f.print->Start(runMode);
        // The loop ends when the generation is done, when a page comes back as 0, or at ten pages,
        // so a layout that never finishes fails a test instead of hanging it.
        while (!f.print->IsGenerationDone() && f.print->PageCount < 10)
            if (f.print->GeneratePage() == 0)
                break;
        return f.print->PageCount;
    }
    // Gives the first placement of that name over all pages, or -1 when the name was never placed.
    int top(const QString &name) const
    {
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name)
                return field.top;
        return -1;
    }
    // The printer tops of every field of that name, page by page.
    QList<int> tops(const QString &name, int page = 0) const
    {
        QList<int> result;
        // The default page 0 takes all pages; real pages count from 1.
        for (const layouttest::PlacedField &field : f.fields)
            if (field.name == name && (page == 0 || field.page == page))
                result << field.top;
        return result;
    }
    // Valid only after generate(): before it, layout is null. It reads the first array, so the
    // line must have produced one.
    TKDMemTable &table() const { return *layout->m_arrays->Items.at(0)->Table; }

    LayoutFixture f;
    int rows;
    TRGStructure *body = nullptr;
    TRGCustomField *value = nullptr;
    TRGFieldArray *cell = nullptr;
    TRGLayoutControls *layout = nullptr;
    // Holds the refused number too when the host ends the rows; a maximum reached first leaves no
    // such entry.
    QList<int> asked;
    QStringList shown;
};

TEST(Arrays, AMaximumOfFiveKeepsFiveRowsOfEight)
{
    ArrayLine a(8);
    a.cell->GetArrayProperty()->SetMaxOccurrence(5);
    a.generate();
    EXPECT_EQ(a.shown, (QStringList{"10", "20", "30", "40", "50"}));
    // No sixth number: the maximum stops the asking itself, rather than dropping rows the host has
    // already given.
    EXPECT_EQ(a.asked, (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(a.table().RecordCount(), 5);
    QList<int> tops;
    for (const layouttest::PlacedField &field : a.f.fields)
        if (field.name == QStringLiteral("Cellule"))
            tops << field.top;
    ASSERT_EQ(tops.size(), 5);
    // A row is as high as its control, but never lower than one line of its text.
    const int rowHeight = std::max(a.cell->Height(), a.cell->LineHeight());
    // Tops are in printer units and heights in design units, hence the conversion; the tolerance
    // of 1 absorbs its rounding.
    EXPECT_NEAR(tops[1] - tops[0], a.f.yToDevice(rowHeight), 1) << "one row height apart";
}

TEST(Arrays, RowsPushTheLinesBelowUnlessTheHeightIsFixed)
{
    ArrayLine pushed(4);
    pushed.generate();
    ArrayLine fixed(4);
    fixed.cell->GetArrayProperty()->SetHeightFixed(true);
    fixed.generate();
    const int rowHeight = std::max(pushed.cell->Height(), pushed.cell->LineHeight());
    // A title row and four rows take five row heights, and the design already holds one, so the
    // field below moves down by four. With a fixed height it does not move.
    EXPECT_NEAR(pushed.top(QStringLiteral("Dessous")) - fixed.top(QStringLiteral("Dessous")),
                pushed.f.yToDevice(4 * rowHeight), 1);
    // Fixing the height changes what lies below, not the number of rows printed.
    EXPECT_EQ(fixed.shown.size(), 4);
}

TEST(Arrays, ColumnsAreNamedAfterTheFieldsAndTyped)
{
    ArrayLine a(2);
    // The same field twice, then one of each type.
    a.addCell(QStringLiteral("Bis"), a.value, 80);
    const struct
    {
        const char *name;
        TRGDataType type;
        // For alphanumeric fields the size picks the column type: 12 gives a string column, 0 a
        // memo.
        int size;
        TFieldType expected;
    } kinds[] = {{"Libelle", rgdtAlphanumeric, 12, ftString}, {"Note", rgdtAlphanumeric, 0, ftMemo},
                 {"Jour", rgdtDateTime, 0, ftDateTime},       {"Montant", rgdtCurrency, 0, ftCurrency}};
    // Starts past Bis, which covers 80 to 140, and moves by 70, so the cells, 60 wide, do not
    // overlap.
    int left = 150;
    for (const auto &k : kinds) {
        auto *field = rgfixtures::storedField<TRGArrayField>(&a.f.builder.form(), QString::fromLatin1(k.name),
                                                             QString::fromLatin1(k.name).toUpper(), k.type);
        field->SetSize(k.size);
        a.addCell(QStringLiteral("C%1").arg(left), field, left);
        left += 70;
    }
    a.generate();
    TKDMemTable &table = a.table();
    // The row number's column takes the name of the control, not of a field.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Cellule_0"))->DataType(), ftFloat) << "the row number";
    EXPECT_EQ(table.FieldByName(QStringLiteral("N"))->DataType(), ftFloat);
    // The second column on the same field cannot reuse the name N, so it gets a suffix.
    EXPECT_EQ(table.FieldByName(QStringLiteral("N_0"))->DataType(), ftFloat);
    for (const auto &k : kinds)
        EXPECT_EQ(table.FieldByName(QString::fromLatin1(k.name))->DataType(), k.expected) << k.name;
    // The table has to stand on a record before its fields can be read.
    table.First();
    EXPECT_EQ(table.FieldByName(QStringLiteral("N_0"))->AsFloat(), 10.0);
}

TEST(Arrays, AnArrayControlWithoutFieldPrintsAsAPlainField)
{
    ArrayLine a(3);
    // Takes away the field the constructor gave, leaving the line with no array to fill.
    a.cell->SetCustomField(nullptr);
    EXPECT_NO_THROW(a.generate());
    EXPECT_TRUE(a.asked.isEmpty());
    // top() gives -1 for a name never placed, so any other value shows that the control was
    // printed.
    EXPECT_GE(a.top(QStringLiteral("Cellule")), 0);
}

} // namespace

namespace {

// A text drawn on a page, with the top of where it was drawn.
struct DrawnText
{
    QString text;
    qreal y = 0;
};

// Pages count from 1 here but from 0 in the page list. A page outside the list gives an empty
// result instead of an error.
QList<DrawnText> textsOfPage(TRGPrint &print, int page)
{
    QList<DrawnText> result;
    TRGPageInfos *pages = print.GetPageInfos();
    if (page < 1 || page > pages->Count())
        return result;
    // Text is stored with a point and TextInRect with a rectangle, so the height comes from one or
    // the other; other kinds of primitive are left out.
    for (const PagePrimitive &p : pages->Items(page - 1)->GetMetafile().primitives())
        if (p.Kind == PrimitiveKind::Text || p.Kind == PrimitiveKind::TextInRect)
            result << DrawnText{p.Text, p.Kind == PrimitiveKind::TextInRect ? p.Rect.top() : p.Point.y()};
    return result;
}

// Looks at the first page only, and accepts a text that merely contains the one asked for.
bool drawn(TRGPrint &print, const QString &text)
{
    const QList<DrawnText> texts = textsOfPage(print, 1);
    return std::any_of(texts.begin(), texts.end(), [&](const DrawnText &t) { return t.text.contains(text); });
}

TEST(ArrayTitles, TheTitleRowComesAboveTheRowsUnlessHidden)
{
    // Kept across the loop: the titled pass stores where the title row stood, and the hidden pass
    // expects its first row there.
    int arrayTop = -1;
    // The order matters: the pass with titles has to run first to fill arrayTop.
    for (const bool hidden : {false, true}) {
        ArrayLine a(3);
        a.cell->GetArrayProperty()->SetTitle(QStringLiteral("Montants"));
        a.cell->GetArrayProperty()->SetHideGridTitle(hidden);
        a.generate();
        const QList<int> rows = a.tops(QStringLiteral("Cellule"));
        ASSERT_EQ(rows.size(), 3) << "hidden " << hidden;
        // RowHeight is in design units, as the layout worked it out, and is converted to compare
        // it with printer tops.
        const int rowHeight = a.f.yToDevice(a.layout->m_arrays->Items.at(0)->RowHeight);
        EXPECT_NEAR(rows[2] - rows[1], rowHeight, 1);
        const QList<int> titles = a.tops(QStringLiteral("CelluleTitre"));
        EXPECT_EQ(drawn(*a.f.print, QStringLiteral("Montants")), !hidden);
        if (hidden) {
            EXPECT_TRUE(titles.isEmpty());
            EXPECT_EQ(rows[0], arrayTop) << "the first row in the array's place";
        } else {
            ASSERT_EQ(titles.size(), 1);
            arrayTop = titles[0];
            // Placements are written as name@page; index 0 means that nothing was placed before
            // the title row.
            EXPECT_EQ(a.f.placements().indexOf(QStringLiteral("CelluleTitre@1")), 0) << "before the rows";
            EXPECT_NEAR(rows[0] - titles[0], rowHeight, 1) << "the first row under the titles";
        }
    }
}

TEST(ArrayTitles, AColumnWithoutTitleIsNamedByItsPlaceInTheWalk)
{
    ArrayLine a(1);
    a.generate();
    // The array's control comes first in its body's walk.
    EXPECT_TRUE(drawn(*a.f.print, QStringLiteral("0")));
}

// Each column is as wide as its control, its title or 15; the grid adds a
// pixel a column to the row indicator's 33, 13 less when it is hidden.
TEST(ArrayTitles, ColumnsTakeTheirWidthsCaptionsAndEditRules)
{
    for (const bool indicatorHidden : {false, true}) {
        ArrayLine a(2);
        TRGArrayProperty *first = a.cell->GetArrayProperty();
        first->SetTitle(QStringLiteral("Un titre bien plus large que sa colonne"));
        first->SetHideGridIndicator(indicatorHidden);
        // The edit flag comes out reversed on the column: false here makes it read-only, true on
        // the narrow cell makes it writable.
        a.cell->SetEdit(false);
        a.cell->SetDisplayFormat(QStringLiteral("# ##0,00;-# ##0,00"));
        auto *code = rgfixtures::storedField<TRGArrayField>(&a.f.builder.form(), QStringLiteral("Code"),
                                                            QStringLiteral("CODE"), rgdtAlphanumeric);
        code->SetSize(4);
        // Both the width of 5 and the one-letter title are under 15, so this column shows the
        // minimum.
        auto *narrow = a.addControl<TRGFieldArray>(QStringLiteral("Etroite"), code, QRect(200, 20, 5, 20));
        narrow->GetArrayProperty()->SetTitle(QStringLiteral("C"));
        narrow->SetEdit(true);
        a.generate();

        // The page state is filled by the generation, so it can be read only after it.
        const int wide = first->PageState.ColumnWidth;
        EXPECT_GT(wide, a.cell->Width()) << "the title is wider";
        EXPECT_EQ(narrow->GetArrayProperty()->PageState.ColumnWidth, 15);
        // With a wide column of W this is 33 + W + 1 + 16 = W + 50, or W + 37 once the indicator
        // is hidden.
        EXPECT_EQ(first->PageState.GridWidth, 33 + (wide + 1) + (15 + 1) - (indicatorHidden ? 13 : 0));

        TKDMemTable &table = a.table();
        TField *value = table.FieldByName(QStringLiteral("N"));
        EXPECT_EQ(value->DisplayLabel(), first->Title());
        EXPECT_TRUE(value->ReadOnly());
        // The part before the semicolon is kept and its comma removed: "# ##0,00" becomes "#
        // ##000".
        EXPECT_EQ(value->EditMask(), QStringLiteral("# ##000"));
        EXPECT_FALSE(table.FieldByName(QStringLiteral("Code"))->ReadOnly());
        EXPECT_EQ(table.FieldByName(QStringLiteral("Code"))->DisplayLabel(), QStringLiteral("C"));
    }
}

// A check box and a list box of the array print one value a row, beside
// the array's field.
TEST(ArrayControls, CheckBoxesAndListBoxesPrintOneRowEach)
{
    ArrayLine a(3);
    auto *flag = rgfixtures::storedField<TRGArrayField>(&a.f.builder.form(), QStringLiteral("Coche"),
                                                        QStringLiteral("COCHE"), rgdtAlphanumeric);
    flag->SetSize(1);
    auto *choice = rgfixtures::storedField<TRGArrayField>(&a.f.builder.form(), QStringLiteral("Choix"),
                                                          QStringLiteral("CHOIX"), rgdtListBox);
    choice->SetSize(10);
    a.addControl<TRGCheckBoxArray>(QStringLiteral("Case"), flag, QRect(80, 20, 13, 13));
    a.addControl<TRGListBoxArray>(QStringLiteral("Liste"), choice, QRect(110, 20, 120, 16));
    const QStringList flags{"O", "N", "O"};
    const QStringList choices{"A1|Un", "A2|Deux", "A3|Trois"};
    // Replaces the handler of ArrayLine, so a.asked stays empty in this test. It holds the two
    // lists by reference, and they must outlive the generation.
    a.f.host->OnNeedArray = [&](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
        result = n <= 3;
        // Leaves before the lists are read: the fourth number would index past their three
        // entries.
        if (!result)
            return;
        a.f.host->setUnique(QStringLiteral("VAL"), QString::number(10 * n));
        a.f.host->setUnique(QStringLiteral("COCHE"), flags.at(int(n) - 1));
        a.f.host->setUnique(QStringLiteral("CHOIX"), choices.at(int(n) - 1));
    };
    a.generate();

    TKDMemTable &table = a.table();
    ASSERT_EQ(table.RecordCount(), 3);
    table.Last();
    // A list-box value is split at the bar into two columns: "A3|Trois" gives the code A3 here and
    // the wording in the column with the suffix Lib.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Choix"))->AsString(), QStringLiteral("A3"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("ChoixLib"))->AsString(), QStringLiteral("Trois"));

    QList<qreal> listTops;
    // A wording is matched at the end of the drawn text, so anything drawn before it in the same
    // text does not matter.
    for (const DrawnText &t : textsOfPage(*a.f.print, 1))
        for (const char *wording : {"Un", "Deux", "Trois"})
            if (t.text.endsWith(QLatin1String(wording)))
                listTops << t.y;
    ASSERT_EQ(listTops.size(), 3) << "one list-box value a row";
    const int rowHeight = a.f.yToDevice(a.layout->m_arrays->Items.at(0)->RowHeight);
    EXPECT_NEAR(listTops[1] - listTops[0], rowHeight, 1);
    EXPECT_NEAR(listTops[2] - listTops[1], rowHeight, 1);

    // A checked box is crossed corner to corner: two rows of three checked.
    int diagonals = 0;
    // Counts lines that are neither vertical nor horizontal, which leaves out box borders and
    // rules. Each of the two "O" rows gives two diagonals, and the "N" row none.
    for (const QLineF &l : frametest::linesOfPage(*a.f.print, 1))
        diagonals += l.x1() != l.x2() && l.y1() != l.y2();
    EXPECT_EQ(diagonals, 4);
}

// An array control left without a field prints as a plain control: no row
// is asked and the generation ends.
TEST(ArrayControls, AControlWithoutFieldPrintsPlain)
{
    // 0 puts a check box beside the cell, 1 a list box.
    for (const int kind : {0, 1}) {
        ArrayLine a(3);
        // The cell loses its field as well, otherwise it would still make an array and the host
        // would be asked.
        a.cell->SetCustomField(nullptr);
        if (kind == 0)
            a.addControl<TRGCheckBoxArray>(QStringLiteral("Case"), nullptr, QRect(80, 20, 13, 13));
        else
            a.addControl<TRGListBoxArray>(QStringLiteral("Liste"), nullptr, QRect(80, 20, 120, 16));
        EXPECT_NO_THROW(a.generate()) << kind;
        EXPECT_TRUE(a.asked.isEmpty());
        EXPECT_TRUE(a.f.print->IsGenerationDone());
    }
}

// Rows beyond the page go on at the top of the next page, one row height
// apart, and the line under the array follows the last of them.
TEST(ArrayPages, RowsGoOnAtTheTopOfTheNextPage)
{
    ArrayLine a(150);
    const int pages = a.generate();
    ASSERT_GE(pages, 2);
    QStringList expected;
    for (int n = 1; n <= 150; ++n)
        expected << QString::number(10 * n);
    // The values are compared in order over all pages, so a row lost or printed twice at a page
    // break shows up here.
    EXPECT_EQ(a.shown, expected);
    const int rowHeight = a.f.yToDevice(a.layout->m_arrays->Items.at(0)->RowHeight);
    for (int page = 1; page <= pages; ++page) {
        const QList<int> rows = a.tops(QStringLiteral("Cellule"), page);
        ASSERT_FALSE(rows.isEmpty()) << page;
        // Starts at the second row of the page, since the distance to the last row of the page
        // before means nothing.
        for (int i = 1; i < rows.size(); ++i)
            ASSERT_NEAR(rows[i] - rows[i - 1], rowHeight, 1) << "page " << page << " row " << i;
        if (page > 1) {
            // On page 1 the first row stands lower, under the array's design top of 20 and its
            // title row.
            EXPECT_LE(rows.first(), a.tops(QStringLiteral("Cellule"), 1).first()) << "at the top of page " << page;
        }
    }
    const QList<int> last = a.tops(QStringLiteral("Cellule"), pages);
    const QList<int> below = a.tops(QStringLiteral("Dessous"), pages);
    // The field is expected on the last page, the one that also holds the last row.
    ASSERT_EQ(below.size(), 1);
    EXPECT_NEAR(below[0] - last.last(), a.f.yToDevice(60 - 20), 1) << "the design gap under the last row";
}

// A row of a number and a word-wrapped text near the bottom of the page,
// titles hidden; the host gives rows (number, text) in order.
struct BottomArray
{
    BottomArray(const QList<QPair<QString, QString>> &rows, int linesAboveBottom)
    {
        // Worked out from the same A4 printer sizes, so that the cells can be placed relative to
        // the bottom of the page.
        const int pageHeight = rgComputePageGeometry(VirtualPrinter::a4At600(), -1, -1, std::nullopt).PageHeight;
        TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), pageHeight);
        auto *number = rgfixtures::storedField<TRGArrayField>(&f.builder.form(), QStringLiteral("N"),
                                                              QStringLiteral("NUM"), rgdtAlphanumeric);
        auto *text = rgfixtures::storedField<TRGArrayField>(&f.builder.form(), QStringLiteral("T"),
                                                            QStringLiteral("TXT"), rgdtAlphanumeric);
        numberCell = new TRGFieldArray(&f.builder.form());
        textCell = new TRGFieldArray(&f.builder.form());
        // Tuple deduction turns both names into const char *, so the two tuples have one type in
        // spite of names of unequal length.
        for (auto [cell, name, field, left] : {std::tuple{numberCell, "Numero", number, 10},
                                               std::tuple{textCell, "Texte", text, 80}}) {
            cell->SetName(QString::fromLatin1(name));
            cell->SetParent(body);
            cell->SetCustomField(field);
            cell->SetAutoSize(false);
            // Without a title row the first row starts at the cells' own top, which the reckoning
            // below relies on.
            cell->GetArrayProperty()->SetHideGridTitle(true);
        }
        textCell->SetWordWrap(true);
        lineHeight = textCell->LineHeight();
        // Room for linesAboveBottom lines and a half under the row's top.
        const int top = pageHeight - linesAboveBottom * lineHeight - lineHeight / 2;
        numberCell->SetBounds(10, top, 60, lineHeight);
        textCell->SetBounds(80, top, 150, lineHeight);
        // The rows are captured by copy, because the constructor's reference may end long before
        // the generation asks for them.
        f.host->OnNeedArray = [this, rows](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
            result = int(n) <= rows.size();
            if (result) {
                f.host->setUnique(QStringLiteral("NUM"), rows.at(int(n) - 1).first);
                f.host->setUnique(QStringLiteral("TXT"), rows.at(int(n) - 1).second);
            }
        };
    }
    // The texts drawn on a page (from 1), in drawing order.
    QStringList texts(int page) const
    {
        // Has no range check, unlike textsOfPage: the caller first makes sure that the page
        // exists.
        QStringList result;
        for (const PagePrimitive &p : f.print->GetPageInfos()->Items(page - 1)->GetMetafile().primitives())
            if (p.Kind == PrimitiveKind::Text || p.Kind == PrimitiveKind::TextInRect)
                result << p.Text;
        return result;
    }

    LayoutFixture f;
    TRGFieldArray *numberCell = nullptr;
    TRGFieldArray *textCell = nullptr;
    int lineHeight = 0;
};

TEST(ArrayPages, AWrappedCellMeetingTheBottomPrintsWhatFitsAndGoesOnAtTheTopOfTheNextPage)
{
    // Five lines in one cell, with room for two and a half.
    BottomArray a({{QStringLiteral("1"), QStringLiteral("l1\r\nl2\r\nl3\r\nl4\r\nl5")}}, 2);
    ASSERT_GT(a.lineHeight, 0);
    ASSERT_EQ(a.f.generate(), 2);
    EXPECT_TRUE(a.f.ended);
    // The cut falls between lines: l1 and l2 fit, and l3 moves on rather than being printed in
    // half.
    EXPECT_EQ(a.texts(1), QStringList({"1", "l1", "l2"}));
    EXPECT_EQ(a.texts(2), QStringList({"l3", "l4", "l5"})) << "the row's other cell printed once";
}

TEST(ArrayPages, ARowWhoseLineDoesNotStartOnThePageMovesWhole)
{
    // The first row ends at the bottom of the page: the second one's line
    // starts below it.
    BottomArray a({{QStringLiteral("1"), QStringLiteral("un")}, {QStringLiteral("2"), QStringLiteral("deux")}}, 1);
    // Adds back the same half line the constructor took off, so the rounding cancels too: the top
    // is pageHeight - lineHeight. Row 1 then ends exactly at the bottom and row 2 would start on
    // it.
    a.numberCell->SetBounds(a.numberCell->Left(), a.numberCell->Top() + a.lineHeight / 2, 60, a.lineHeight);
    a.textCell->SetBounds(a.textCell->Left(), a.textCell->Top() + a.lineHeight / 2, 150, a.lineHeight);
    ASSERT_EQ(a.f.generate(), 2);
    EXPECT_EQ(a.texts(1), QStringList({"1", "un"}));
    // The whole second row moves, its number together with its text, and nothing of it stays on
    // page 1.
    EXPECT_EQ(a.texts(2), QStringList({"2", "deux"}));
}

// The vertical lines beside a 40-row array merge into one stroke per
// column and page.
TEST(ArrayPages, FortyRowsGiveOneVerticalLinePerColumnAndPage)
{
    ArrayLine a(40);
    // AutoSize goes off first so that the height of 30 holds; 40 such rows need 1200 design units.
    a.cell->SetAutoSize(false);
    a.cell->SetBounds(10, 20, 60, 30);
    // The lines have the cell's top and height, so they belong to the array's line and are carried
    // down along its rows.
    for (int x : {100, 200})
        frametest::addLine(a.f.builder, QStringLiteral("L%1").arg(x), QRect(x, 20, 1, 30), true);
    const int pages = a.generate();
    ASSERT_GE(pages, 2) << "rows of 30 fill more than a page";
    EXPECT_EQ(a.shown.size(), 40);
    for (int page = 1; page <= pages; ++page) {
        const QList<QLineF> lines = frametest::verticalLinesOfPage(*a.f.print, page);
        // One stroke for each of the two x positions; unmerged, there would be one for each row.
        ASSERT_EQ(lines.size(), 2) << "page " << page;
        // The page's record is drawn from the printable area's top.
        const int rowsBottom = a.tops(QStringLiteral("Cellule"), page).last() + a.f.yToDevice(30)
                               - a.f.yToDevice(a.f.print->Geometry().TopWaste);
        EXPECT_NEAR(lines[0].y2(), rowsBottom, 2) << "down to the last row of page " << page;
    }
}

// Occurrences of an iteration each ask their own rows.
TEST(ArrayPages, AnArrayInAnIterationAsksItsRowsForEachOccurrence)
{
    LayoutFixture f;
    TRGStructure *body = f.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("B"), 400);
    TRGIteration *lines = f.builder.addIteration(QStringLiteral("I1"), QStringLiteral("FACTURES"), body, 10, 60);
    f.host->setRows(QStringLiteral("FACTURES"), LayoutFixture::rows(QStringLiteral("NUM"), 2));
    auto *value = rgfixtures::storedField<TRGArrayField>(&f.builder.form(), QStringLiteral("N"), QStringLiteral("VAL"),
                                                         rgdtNumeric);
    auto *cell = new TRGFieldArray(&f.builder.form());
    cell->SetName(QStringLiteral("Cellule"));
    cell->SetParent(lines);
    cell->SetBounds(10, 10, 60, 20);
    cell->SetCustomField(value);
    // Runs on over both occurrences, so the values 30 and 40 can only come from the second one.
    int given = 0;
    QList<int> asked;
    f.host->OnNeedArray = [&](TRGInterfaceGenerating *, IRGPrint *, std::uint32_t n, bool &result) {
        asked << int(n);
        result = n <= 2;
        // Counts accepted rows only; a refused number must not use up a value.
        if (result)
            f.host->setUnique(QStringLiteral("VAL"), QString::number(10 * ++given));
    };
    QStringList shown;
    // Wraps the fixture's handler as ArrayLine does, because the cell sits in an iteration here
    // and that helper is not used.
    f.host->OnNotifyFieldGenerated = [&, placed = f.host->OnNotifyFieldGenerated](
                                         TRGInterfaceGenerating *sender, IRGPrint *print, TComponent *component,
                                         int left, int top) {
        placed(sender, print, component, left, top);
        if (auto *control = dynamic_cast<TRGField *>(component); control && control->CustomField())
            shown << QString::number(double(control->CustomField()->GetAsNumeric()));
    };
    f.generate();
    // Row numbers start again at 1 for each occurrence, and each ends with its own refused 3.
    EXPECT_EQ(asked, (QList<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(shown, (QStringList{"10", "20", "30", "40"}));
    // The next occurrence comes under the rows of the one before.
    QList<int> titles;
    for (const layouttest::PlacedField &field : f.fields)
        if (field.name == QStringLiteral("CelluleTitre"))
            titles << field.top;
    ASSERT_EQ(titles.size(), 2);
    const int rowHeight = std::max(cell->Height(), cell->LineHeight());
    // The iteration is 60 high and has room for one row. A title and two rows need three, so two
    // are added: with a row height of 20 the second title comes 60 + 40 = 100 design units lower.
    EXPECT_NEAR(titles[1] - titles[0], f.yToDevice(60 + 2 * rowHeight), 1);
}

// Currency columns hold the amount times 10000, given back as the amount;
// a value the host does not give stays null.
TEST(ArrayValues, CurrencyIsStoredTimesTenThousandAndMissingValuesStayNull)
{
    ArrayLine a(1);
    auto *amount = rgfixtures::storedField<TRGArrayField>(&a.f.builder.form(), QStringLiteral("Montant"),
                                                          QStringLiteral("MONTANT"), rgdtCurrency);
    auto *missing = rgfixtures::storedField<TRGArrayField>(&a.f.builder.form(), QStringLiteral("Vide"),
                                                           QStringLiteral("VIDE"), rgdtNumeric);
    a.addControl<TRGFieldArray>(QStringLiteral("C1"), amount, QRect(80, 20, 60, 20));
    a.addControl<TRGFieldArray>(QStringLiteral("C2"), missing, QRect(150, 20, 60, 20));
    // Given once, outside the row handler, which sets only VAL. Nothing is given for VIDE.
    a.f.host->setUnique(QStringLiteral("MONTANT"), QStringLiteral("12.5"));
    a.generate();
    TKDMemTable &table = a.table();
    table.First();
    // 12.5 x 10000 = 125000.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Montant"))->AsFloat(), 125000.0);
    // Null and not 0: a column must keep a missing number apart from a real zero.
    EXPECT_TRUE(table.FieldByName(QStringLiteral("Vide"))->IsNull());
    EXPECT_EQ(double(amount->Value().Extended), 12.5) << "the first row is loaded back";
    EXPECT_TRUE(rgIsNullExtended(missing->Value().Extended));
}

// A row whose condition is false is dropped; the kept rows keep the
// number the host gave them.
TEST(ArrayValues, ARowWhoseConditionIsFalseIsDropped)
{
    ArrayLine a(3);
    // The condition reads VAL, so it has to be evaluated row by row, after the host has given that
    // row's value. Row 2, with 20, fails it.
    a.cell->Condition()->SetExpression(QStringLiteral("VAL <> 20"));
    a.generate();
    EXPECT_EQ(a.shown, (QStringList{"10", "30"}));
    TKDMemTable &table = a.table();
    ASSERT_EQ(table.RecordCount(), 2);
    table.Last();
    // The second record holds 3, the host's number, not its own position in the table.
    EXPECT_EQ(table.FieldByName(QStringLiteral("Cellule_0"))->AsFloat(), 3.0);
}

// While the rows are asked, the trace reads the array's left and the top
// of its line; both are unknown afterwards.
TEST(ArrayValues, TheTraceReadsTheArrayLeftAndItsLineTop)
{
    // Two rows make three questions, the refused one included, and the trace is read in each.
    ArrayLine a(2);
    QList<QPair<int, int>> traced;
    a.f.host->OnNeedArray = [&](TRGInterfaceGenerating *, IRGPrint *print, std::uint32_t n, bool &result) {
        traced << qMakePair(print->TraceArrayLeft(), print->TraceTop());
        result = n <= 2;
    };
    a.generate();
    ASSERT_EQ(traced.size(), 3);
    const QList<int> lineTop = a.tops(QStringLiteral("CelluleTitre"));
    ASSERT_EQ(lineTop.size(), 1);
    for (const auto &t : traced) {
        // The left is the cell's design left, not converted to printer units.
        EXPECT_EQ(t.first, 10);
        // The traced top counts from the printable area, so the top waste is added before
        // converting. The title row is the first thing on the line, which makes its top the line's
        // top.
        EXPECT_EQ(a.f.yToDevice(a.f.print->Geometry().TopWaste + t.second), lineTop[0]);
    }
    EXPECT_EQ(a.f.print->TraceArrayLeft(), -1);
}

// In an export each row's XML context is closed before the next row.
TEST(ArrayValues, AnExportClosesEachRowBeforeTheNext)
{
    ArrayLine a(3);
    QTemporaryDir folder;
    // The file name is an expression, so the path is put in quotes to be read as a text constant.
    a.f.builder.report().Export()->XMLFileName()->SetExpression(QStringLiteral("\"%1/sortie.xml\"").arg(folder.path()));
    a.f.builder.report().Export()->SetFileType(rgeftXML);
    a.generate(2);
    auto *recording = dynamic_cast<TRGExportRecordingGenerator *>(a.f.builder.report().Export()->Generator());
    // The cast gives null when the export used another generator, and the calls below could not be
    // read.
    ASSERT_NE(recording, nullptr);
    const QStringList calls = recording->calls();
    // The space after the name keeps out longer names that begin the same way, such as
    // CelluleTitre.
    EXPECT_EQ(calls.filter(QStringLiteral("AppendToFile Cellule ")).size(), 3);
    // Three rows have two gaps between them, and a close is made in each before the next row
    // begins.
    EXPECT_EQ(calls.filter(QStringLiteral("CloseContainer 0")).size(), 2);
}

} // namespace
