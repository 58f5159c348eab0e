/*
 * Checks that a row cannot be edited while the row before it has an empty no-gap column.
 * NoGapTable puts a memory table, a data source and the check together, and its editRow turns the
 * warning thrown by Edit into text that the tests compare with the message built by refusal. The
 * remaining tests switch the data controls off and on, and read the list of names without any
 * form.
 */
#include "reportg/preview/TRGPreviousRcd.h"

#include "fixtures/reportg/StoredField.h"
#include "kordan/app/EKDAppli.h"
#include "platform/rtl/Variant.h"
#include "reportg/model/fields/TRGApplicationField.h"

#include <gtest/gtest.h>

namespace {

// A grid table with the two no-gap columns A and B; the form names B
// "Montant".
struct NoGapTable
{
    // The check is declared last and so destroyed first, before the source and form it was given;
    // the source likewise goes before its table.
    TComponent form{nullptr};
    TKDMemTable table;
    TKDDataSource source;
    std::unique_ptr<TRGPreviousRcd> check;

    explicit NoGapTable(const std::vector<std::pair<Variant, Variant>> &rows)
    {
        // Only B gets a field on the form, so a refusal over A falls back on the column's own
        // name.
        rgfixtures::storedField<TRGApplicationField>(&form, QStringLiteral("B"), QStringLiteral("Montant"),
                                                     rgdtAlphanumeric);
        table.FieldDefs().Add(QStringLiteral("A"), ftString, 10);
        table.FieldDefs().Add(QStringLiteral("B"), ftString, 10);
        table.CreateDataSet();
        // The rows go in before the check exists, so it has no part in filling the table with
        // gaps.
        for (const auto &[a, b] : rows)
            table.AppendRecord({a, b});
        source.SetDataSet(&table);
        check = TRGPreviousRcd::CreateWithDataSource(&form, &source);
        check->SetFieldNames(QStringLiteral("A,B"));
    }

    // Edits row (from 1); the refusal's text, empty when the edit was taken.
    QString editRow(int row)
    {
        table.First();
        // Row 3 is reached by moving 2 from the first.
        table.MoveBy(row - 1);
        try {
            // Only the warning counts as a refusal; another exception passes through and fails the
            // test.
            table.Edit();
        } catch (const EKDWarning &warning) {
            return warning.Message();
        }
        // Leaves the edit state, so that the next editRow starts afresh.
        table.Cancel();
        return QString();
    }
};

QString refusal(const QString &name)
{
    return QStringLiteral("Le champ %1 de la ligne précédente doit être renseigné pour pouvoir saisir une nouvelle "
                          "ligne")
        .arg(name);
}

TEST(TRGPreviousRcd, PreviousRowChecks)
{
    const Variant null = Variant::Null();
    // Only the row just before the edited one matters. In the second case row 3 is edited and row
    // 2 holds x and null, so B is reported, as Montant; row 1 has no row before it and passes.
    const struct
    {
        const char *name;
        std::vector<std::pair<Variant, Variant>> rows;
        int row;
        QString expected;
    } cases[] = {
        {"first row never refused", {{null, null}, {null, null}}, 1, QString()},
        {"A filled, B empty names B", {{"x", "y"}, {"x", null}, {null, null}}, 3, refusal(QStringLiteral("Montant"))},
        {"both empty names A first", {{"x", "y"}, {null, null}, {null, null}}, 3, refusal(QStringLiteral("A"))},
        {"empty string counts as empty", {{"", "y"}, {null, null}}, 2, refusal(QStringLiteral("A"))},
        {"a space passes", {{" ", " "}, {null, null}}, 2, QString()},
        {"both filled", {{"x", "y"}, {null, null}}, 2, QString()},
    };
    for (const auto &c : cases) {
        NoGapTable t(c.rows);
        EXPECT_EQ(t.editRow(c.row), c.expected) << c.name;
    }
}

TEST(TRGPreviousRcd, DataControlsOffNeverRefuse)
{
    NoGapTable t({{Variant::Null(), Variant::Null()}, {Variant::Null(), Variant::Null()}});
    // The last row follows an empty one, so this edit would be refused with the controls on.
    t.table.Last();
    t.table.DisableControls();
    EXPECT_NO_THROW(t.table.Edit());
    t.table.Cancel();
    t.table.EnableControls();
    EXPECT_FALSE(t.editRow(2).isEmpty()) << "on again, the check is back";
}

TEST(TRGPreviousRcd, NamesSplitAndLookedUp)
{
    TRGPreviousRcd check;
    check.SetFieldNames(QStringLiteral("A, B,,C"));
    // The space after a comma is trimmed and the empty piece between two commas dropped: four
    // pieces give three names.
    EXPECT_EQ(check.FieldNames(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(check.ReferenceName(QStringLiteral("Z")), QStringLiteral("Z")) << "no form: the name itself";
}

} // namespace
