// A field write stores the same value whichever way it goes: straight into
// the record buffer when nothing watches the write, or through the dataset's
// checked write (SetFieldData) when something does. Both are compared in the
// record buffer and in the bytes of the stored row; the watchers still see
// every write, and settings changed after a first write still apply.
#include "platform/data/DatabaseError.h"
#include "platform/data/TDataLink.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// The bytes of the current row, as the store keeps them.
class RowBytesDataSet : public TMemDataSet
{
public:
    // Always returns the first row, whichever row was current, and leaves the cursor there. The
    // tests that call it keep a single row and have no edit pending.
    QByteArray storedRow()
    {
        // Read again, so that the buffer holds the row as stored.
        First();
        return activeBuffer().row;
    }
};

// Every field kind whose row bytes are the value itself (texts of up to 32
// characters, numbers, dates); Long holds its text elsewhere and is compared
// by value.
std::unique_ptr<RowBytesDataSet> makeTable(bool watched)
{
    auto ds = std::make_unique<RowBytesDataSet>();
    // The size of 4 splits the Code cases: "AB" leaves room, "ABCD" fills the field, and "ABCDEF"
    // and "ABCDEFG" run past it.
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 4);
    // A size of 40 is over the 32 characters that fit in the row itself, so this field takes the
    // other way of storing a text.
    ds->FieldDefs().Add(QStringLiteral("Long"), ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("Montant"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("Qte"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Petit"), ftSmallint);
    ds->FieldDefs().Add(QStringLiteral("Exact"), ftBCD);
    ds->FieldDefs().Add(QStringLiteral("Actif"), ftBoolean);
    ds->FieldDefs().Add(QStringLiteral("Jour"), ftDate);
    ds->FieldDefs().Add(QStringLiteral("Moment"), ftDateTime);
    ds->FieldDefs().Add(QStringLiteral("Heure"), ftTime);
    ds->CreateDataSet();
    // An empty handler is enough: having one set is what makes a write count as watched. Handlers
    // belong to a field, so every field needs its own.
    if (watched)
        for (int i = 0; i < ds->FieldCount(); ++i)
            ds->Fields(i)->OnChange = [](TField *) {};
    return ds;
}

// One write to try on both tables. No expected value is given, since a case passes when the two
// tables end up alike.
struct WriteCase
{
    // Ends the generated test name, so it must be unique and made of letters, digits and
    // underscores only.
    const char *name;
    // Must be one of the names added in makeTable, as the tests look the field up by it in both
    // tables.
    const char *field;
    // Takes the base TField, so a case can use a setter of another type, such as SetAsFloat on the
    // text field Code. It runs on two tables, and twice on each in the edit test, so it must not
    // keep state between calls.
    std::function<void(TField &)> write;
};

// gtest finds this through the argument's namespace, so it has to stay beside WriteCase. Without
// it a failure would print the struct's raw bytes.
void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.name;
}

// Some cases need the byte comparison to mean anything: -0.0 equals 0.0 as a number, yet its sign
// bit differs in the row.
const WriteCase writeCases[] = {
    {"FloatOverFloat", "Prix", [](TField &f) { f.SetAsFloat(1234.5); }},
    {"TinyFloat", "Prix", [](TField &f) { f.SetAsFloat(1e-300); }},
    {"NegativeZero", "Prix", [](TField &f) { f.SetAsFloat(-0.0); }},
    {"FloatText", "Prix", [](TField &f) { f.SetAsString(QStringLiteral("19,6")); }},
    {"FloatVariant", "Prix", [](TField &f) { f.SetAsVariant(Variant(7)); }},
    {"FloatVariantDouble", "Prix", [](TField &f) { f.SetAsVariant(Variant(12.25)); }},
    {"FloatVariantExtended", "Prix", [](TField &f) { f.SetAsVariant(Variant(0.1L)); }},
    {"FloatVariantNull", "Prix", [](TField &f) { f.SetAsVariant(Variant::Null()); }},
    {"FloatVariantText", "Prix", [](TField &f) { f.SetAsVariant(Variant(QStringLiteral("2,5"))); }},
    {"FloatCleared", "Prix", [](TField &f) { f.Clear(); }},
    {"FloatEmptyText", "Prix", [](TField &f) { f.SetAsString(QString()); }},
    {"Money", "Montant", [](TField &f) { f.SetAsFloat(0.1 + 0.2); }},
    {"MoneyAsCurrency", "Montant", [](TField &f) { f.SetAsCurrency(Currency::fromRaw(12345)); }},
    {"TextFits", "Code", [](TField &f) { f.SetAsString(QStringLiteral("AB")); }},
    {"TextFull", "Code", [](TField &f) { f.SetAsString(QStringLiteral("ABCD")); }},
    {"TextCut", "Code", [](TField &f) { f.SetAsString(QStringLiteral("ABCDEF")); }},
    {"TextEmpty", "Code", [](TField &f) { f.SetAsString(QString()); }},
    {"TextVariant", "Code", [](TField &f) { f.SetAsVariant(Variant(QStringLiteral("XY"))); }},
    {"TextVariantCut", "Code", [](TField &f) { f.SetAsVariant(Variant(QStringLiteral("ABCDEFG"))); }},
    {"TextVariantEmpty", "Code", [](TField &f) { f.SetAsVariant(Variant(QString())); }},
    {"TextVariantUnassigned", "Code", [](TField &f) { f.SetAsVariant(Variant()); }},
    {"TextVariantOfNumber", "Code", [](TField &f) { f.SetAsVariant(Variant(12.5)); }},
    {"TextOfNumber", "Code", [](TField &f) { f.SetAsFloat(2.5); }},
    {"TextCleared", "Code", [](TField &f) { f.Clear(); }},
    {"LongText", "Long", [](TField &f) { f.SetAsString(QStringLiteral("Article de démonstration, quarante car.")); }},
    {"LongTextCut", "Long", [](TField &f) { f.SetAsString(QString(50, QLatin1Char('x'))); }},
    {"IntegerOfFloat", "Qte", [](TField &f) { f.SetAsFloat(2.5); }},
    {"Integer", "Qte", [](TField &f) { f.SetAsInteger(-42); }},
    {"IntegerText", "Qte", [](TField &f) { f.SetAsString(QStringLiteral("17")); }},
    {"Smallint", "Petit", [](TField &f) { f.SetAsInteger(32767); }},
    {"Bcd", "Exact", [](TField &f) { f.SetAsFloat(0.12345); }},
    {"Boolean", "Actif", [](TField &f) { f.SetAsBoolean(true); }},
    {"BooleanCleared", "Actif", [](TField &f) { f.Clear(); }},
    {"DateKeepsTheDay", "Jour", [](TField &f) { f.SetAsDateTime(EncodeDateTime(2026, 12, 16, 10, 30, 0, 0)); }},
    {"Moment", "Moment", [](TField &f) { f.SetAsDateTime(EncodeDateTime(2026, 12, 16, 10, 30, 15, 250)); }},
    {"MomentVariant", "Moment", [](TField &f) { f.SetAsVariant(Variant::fromDateTime(46000.5)); }},
    {"TimeOfDay", "Heure", [](TField &f) { f.SetAsDateTime(46000.25); }},
};

// Holds nothing, as each test builds its own tables. The plain TESTs further down share the name
// but do not use this fixture.
class FieldWrites : public ::testing::TestWithParam<WriteCase> {};

// The row starts with a value in every field, so that a write replaces one.
void fillRow(TDataSet &ds)
{
    // The dataset must already be in insert or edit, and the caller posts.
    ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("ZZ"));
    ds.FieldByName(QStringLiteral("Long"))->SetAsString(QStringLiteral("avant"));
    for (const char *name : {"Prix", "Montant", "Qte", "Petit", "Exact"})
        ds.FieldByName(QLatin1String(name))->SetAsFloat(3);
    // 3.5 is day 3 plus half a day, so neither the date part nor the time part is zero.
    for (const char *name : {"Jour", "Moment", "Heure"})
        ds.FieldByName(QLatin1String(name))->SetAsDateTime(3.5);
    // False rather than blank, so that writing true changes a value and Clear removes one.
    ds.FieldByName(QStringLiteral("Actif"))->SetAsBoolean(false);
}

// The value a field holds now, as a variant and as its type.
void expectSameValue(TField &plain, TField &watched)
{
    const Variant a = plain.Value();
    const Variant b = watched.Value();
    // Checked apart from the value, so that a failure tells a wrong type from a wrong value.
    EXPECT_EQ(a.type(), b.type());
    EXPECT_EQ(a, b);
    EXPECT_EQ(plain.IsNull(), watched.IsNull());
}

// The stored rows, the long text's slot (a text object's address) aside.
void expectSameRows(RowBytesDataSet &plain, RowBytesDataSet &watched)
{
    // Both tables must be posted and on the row to compare. Long is blank in both afterwards, so
    // this check comes last in a test.
    TField *longPlain = plain.FieldByName(QStringLiteral("Long"));
    TField *longWatched = watched.FieldByName(QStringLiteral("Long"));
    // Read before the Clear below wipes the texts; they are compared at the end.
    const QString textPlain = longPlain->AsString();
    const QString textWatched = longWatched->AsString();
    // Blank both long texts the same way, so that their slots hold the same bytes.
    plain.Edit();
    longPlain->Clear();
    plain.Post();
    watched.Edit();
    longWatched->Clear();
    watched.Post();
    EXPECT_EQ(plain.storedRow().toHex(), watched.storedRow().toHex());
    EXPECT_EQ(textPlain, textWatched);
}

// Covers a write into a new row, where the field holds nothing yet.
TEST_P(FieldWrites, StoreTheSameValueWhetherWatchedOrNot)
{
    const WriteCase &c = GetParam();
    auto plain = makeTable(false);
    auto watched = makeTable(true);
    for (RowBytesDataSet *ds : {plain.get(), watched.get()}) {
        ds->Append();
        c.write(*ds->FieldByName(QLatin1String(c.field)));
    }
    // Done before Post, so this compares the record buffers; expectSameRows then compares what was
    // stored.
    expectSameValue(*plain->FieldByName(QLatin1String(c.field)), *watched->FieldByName(QLatin1String(c.field)));
    plain->Post();
    watched->Post();
    expectSameRows(*plain, *watched);
}

// Covers a write over a stored value: with FloatOverFloat, Prix goes from 3 to 1234.5, then is
// written again with 1234.5 in the same edit.
TEST_P(FieldWrites, StoreTheSameValueInAnEditWhetherWatchedOrNot)
{
    const WriteCase &c = GetParam();
    auto plain = makeTable(false);
    auto watched = makeTable(true);
    for (RowBytesDataSet *ds : {plain.get(), watched.get()}) {
        ds->Append();
        fillRow(*ds);
        ds->Post();
        ds->Edit();
        // Twice: the second write replaces a value the edit wrote.
        c.write(*ds->FieldByName(QLatin1String(c.field)));
        c.write(*ds->FieldByName(QLatin1String(c.field)));
    }
    expectSameValue(*plain->FieldByName(QLatin1String(c.field)), *watched->FieldByName(QLatin1String(c.field)));
    plain->Post();
    watched->Post();
    expectSameRows(*plain, *watched);
}

// The name shown joins all parts, for example
// Kinds/FieldWrites.StoreTheSameValueWhetherWatchedOrNot/TinyFloat.
INSTANTIATE_TEST_SUITE_P(Kinds, FieldWrites, ::testing::ValuesIn(writeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FieldWrites, ACancelledEditKeepsTheRowItStartedFrom)
{
    // Unwatched, so the writes go straight into the record buffer and Cancel has to undo them
    // there.
    auto ds = makeTable(false);
    ds->Append();
    fillRow(*ds);
    ds->Post();
    const QByteArray before = ds->storedRow();
    ds->Edit();
    ds->FieldByName(QStringLiteral("Prix"))->SetAsFloat(99.5);
    ds->FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("NEW"));
    ds->FieldByName(QStringLiteral("Qte"))->Clear();
    // A write that skips the checked path must still mark the record as modified.
    EXPECT_TRUE(ds->Modified());
    ds->Cancel();
    // The fields show that the buffer was restored; the bytes compared below show that the store
    // was never touched.
    EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("Prix"))->AsFloat(), 3);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("ZZ"));
    EXPECT_EQ(ds->storedRow().toHex(), before.toHex());
}

// Counts the field changes a data source passes on.
class ChangeLink : public TDataLink
{
public:
    // Kept in order with repeats, so a test can check the exact sequence of notices.
    std::vector<TField *> changed;

protected:
    // A null field names no single field. Recording it would upset the exact list that
    // WatchersSeeEveryWrite compares.
    void RecordChanged(TField *field) override
    {
        if (field)
            changed.push_back(field);
    }
};

// Each watcher or setting is added, tried and removed before the next, so a count or an exception
// has one possible cause. The order of the steps therefore matters.
TEST(FieldWrites, WatchersSeeEveryWrite)
{
    auto ds = makeTable(false);
    TField *prix = ds->FieldByName(QStringLiteral("Prix"));
    TField *code = ds->FieldByName(QStringLiteral("Code"));
    ds->Append();
    // A first write learns how the field writes; what is set afterwards still counts.
    prix->SetAsFloat(1);
    code->SetAsString(QStringLiteral("A"));

    int changes = 0;
    prix->OnChange = [&](TField *) { ++changes; };
    prix->SetAsFloat(2);
    EXPECT_EQ(changes, 1);
    // The handler refers to a local that is destroyed before ds, so it is removed once it has
    // served.
    prix->OnChange = nullptr;

    double validated = 0;
    prix->OnValidate = [&](TField *f) {
        validated = f->AsFloat();
        if (validated < 0)
            DatabaseError(QStringLiteral("négatif"));
    };
    prix->SetAsFloat(5);
    EXPECT_DOUBLE_EQ(validated, 5) << "OnValidate sees the value being written";
    EXPECT_THROW(prix->SetAsFloat(-1), EDatabaseError);
    EXPECT_DOUBLE_EQ(prix->AsFloat(), 5) << "a refused value is not stored";
    prix->OnValidate = nullptr;

    static_cast<TFloatField *>(prix)->SetMaxValue(10);
    EXPECT_THROW(prix->SetAsFloat(11), EDatabaseError);
    // With no minimum set, a maximum of 0 lifts the bound: 11, refused under 10, now goes through.
    static_cast<TFloatField *>(prix)->SetMaxValue(0);
    prix->SetAsFloat(11);
    EXPECT_DOUBLE_EQ(prix->AsFloat(), 11);

    prix->SetReadOnly(true);
    EXPECT_THROW(prix->SetAsFloat(12), EDatabaseError);
    EXPECT_THROW(prix->Clear(), EDatabaseError);
    prix->SetReadOnly(false);
    // Repeated on the text field, since the checks on Prix say nothing about how a text is
    // written.
    code->SetReadOnly(true);
    EXPECT_THROW(code->SetAsString(QStringLiteral("B")), EDatabaseError);
    code->SetReadOnly(false);

    TDataSource source;
    source.SetDataSet(ds.get());
    ChangeLink link;
    link.SetDataSource(&source);
    prix->SetAsFloat(13);
    code->SetAsString(QStringLiteral("C"));
    code->Clear();
    // Only writes made since the link was attached appear, and Clear counts as a change like any
    // other.
    EXPECT_EQ(link.changed, (std::vector<TField *>{prix, code, code}));
    // Controls off: the source is not told, the value is stored all the same.
    ds->DisableControls();
    prix->SetAsFloat(14);
    ds->EnableControls();
    EXPECT_EQ(link.changed.size(), 3u);
    EXPECT_DOUBLE_EQ(prix->AsFloat(), 14);
    link.SetDataSource(nullptr);
    ds->Post();
    EXPECT_DOUBLE_EQ(prix->AsFloat(), 14);
    EXPECT_TRUE(code->IsNull());
    // Earlier writes to this field succeeded, but the dataset's state must still be checked on
    // each one.
    EXPECT_THROW(prix->SetAsFloat(15), EDatabaseError) << "not in edit or insert";
}

// Prix has no handler of its own here; the dataset's OnCalcFields alone must keep its writes from
// going unnoticed.
TEST(FieldWrites, CalculatedFieldsFollowEveryWrite)
{
    TMemDataSet ds;
    auto *prix = ds.CreateField<TFloatField>(QStringLiteral("Prix"));
    auto *twice = ds.CreateField<TFloatField>(QStringLiteral("Double"), fkCalculated);
    // Runs on a write to Prix, before any Post: 1.5 gives 3 at once.
    ds.OnCalcFields = [&](TDataSet *) { twice->SetAsFloat(prix->AsFloat() * 2); };
    ds.CreateDataSet();
    ds.Append();
    prix->SetAsFloat(1.5);
    EXPECT_DOUBLE_EQ(twice->AsFloat(), 3);
    // A second write must recalculate too, giving 8; a stale result would still read 3.
    prix->SetAsFloat(4);
    EXPECT_DOUBLE_EQ(twice->AsFloat(), 8);
    ds.Post();
    EXPECT_DOUBLE_EQ(twice->AsFloat(), 8);
}

} // namespace
