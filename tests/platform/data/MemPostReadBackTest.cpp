// The record read back after a post or a cancel. A dataset that shows one
// record reads it over its one buffer; one shown in a window of several
// (a grid) reads it into the scratch buffer and swaps. Both must show the
// row as the store keeps it, and put the cursor on the same record.
#include "platform/data/DatabaseError.h"
#include "platform/data/TDataLink.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class WindowLink : public TDataLink
{
};

// Two tables alike, the second shown in a window of three records.
struct ReadBackPair
{
    TMemDataSet quiet;
    TMemDataSet shown;
    TDataSource source;
    WindowLink window;

    ReadBackPair()
    {
        for (TMemDataSet *ds : {&quiet, &shown}) {
            ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
            ds->FieldDefs().Add(QStringLiteral("Libelle"), ftString, 60);
            ds->FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
            ds->FieldDefs().Add(QStringLiteral("Montant"), ftCurrency);
            ds->FieldDefs().Add(QStringLiteral("Jour"), ftDate);
            ds->FieldDefs().Add(QStringLiteral("Moment"), ftDateTime);
            ds->FieldDefs().Add(QStringLiteral("Qte"), ftInteger);
            ds->FieldDefs().Add(QStringLiteral("Actif"), ftBoolean);
            ds->IndexDefs().Add(QStringLiteral("I_Code"), QStringLiteral("Code"));
            ds->CreateDataSet();
        }
        source.SetDataSet(&shown);
        window.SetBufferCount(3);
        window.SetDataSource(&source);
    }
    template <class Step>
    void both(Step step)
    {
        step(quiet);
        step(shown);
    }
};

// Every field of the current record as the caller sees it, a line each.
std::string seen(TDataSet &ds)
{
    QStringList out;
    out << QStringLiteral("state %1 bof %2 eof %3").arg(int(ds.State())).arg(ds.Bof()).arg(ds.Eof());
    if (ds.IsEmpty())
        return out.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField *f = ds.Fields(i);
        const Variant v = f->AsVariant();
        out << QStringLiteral("%1 type %2 null %3 text [%4] textnull %5")
                   .arg(f->FieldName())
                   .arg(int(v.type()))
                   .arg(f->IsNull())
                   .arg(f->AsString())
                   .arg(f->AsString().isNull());
        if (v.type() == VarType::Extended || v.type() == VarType::Date)
            out << QString::number(double(v.toExtended()), 'g', 17);
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

struct Written
{
    const char *field;
    Variant value;
};

// Values the store keeps in its own form: texts cut to the column, floats
// as doubles, money to four places, dates and times, nulls, empty texts.
const std::vector<std::vector<Written>> writes = {
    {{"Code", QStringLiteral("A1")}, {"Prix", 0.1 + 0.2}, {"Qte", 3}, {"Actif", true}},
    {{"Code", QStringLiteral("BBBBBBBBBB")}, {"Libelle", QString(80, QLatin1Char('x'))}},
    {{"Code", QStringLiteral("C")}, {"Prix", Variant(1.0L / 3.0L)}, {"Montant", Variant(12.345678)}},
    {{"Code", QStringLiteral("D")}, {"Jour", Variant::fromDateTime(46000.75)}, {"Moment", Variant::fromDateTime(46000.1)}},
    {{"Code", QStringLiteral("E")}, {"Libelle", QString()}, {"Prix", Variant::Null()}, {"Qte", QStringLiteral("42")}},
    {{"Code", QStringLiteral("F")}, {"Libelle", QStringLiteral("")}, {"Montant", Variant(7)}, {"Actif", false}},
    {{"Code", QStringLiteral("G")}, {"Prix", Variant(Currency::fromRaw(123456))}, {"Jour", Variant(46001)}},
};

TEST(MemPostReadBack, APostShowsTheRowAsStoredWhateverTheWindow)
{
    ReadBackPair pair;
    for (const auto &row : writes) {
        pair.both([&row](TDataSet &ds) {
            ds.Append();
            for (const Written &w : row)
                ds.FieldByName(QLatin1String(w.field))->SetAsVariant(w.value);
            ds.Post();
        });
        EXPECT_EQ(seen(pair.quiet), seen(pair.shown)) << "appended " << row.front().value.toString().toStdString();
    }
    // Edits of fields already there, the key among them (the row moves).
    pair.both([](TDataSet &ds) {
        ds.First();
        ds.Edit();
        ds.FieldByName(QStringLiteral("Prix"))->SetAsFloat(2.5);
        ds.FieldByName(QStringLiteral("Libelle"))->SetAsString(QString(70, QLatin1Char('y')));
        ds.Post();
    });
    EXPECT_EQ(seen(pair.quiet), seen(pair.shown));
    pair.both([](TDataSet &ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("Z9"));
        ds.FieldByName(QStringLiteral("Jour"))->Clear();
        ds.Post();
    });
    EXPECT_EQ(seen(pair.quiet), seen(pair.shown));
    // Each row read again from the start agrees too.
    pair.quiet.First();
    pair.shown.First();
    for (; !pair.quiet.Eof(); pair.quiet.Next(), pair.shown.Next())
        EXPECT_EQ(seen(pair.quiet), seen(pair.shown));
    EXPECT_TRUE(pair.shown.Eof());
}

// Where the posted row cannot be shown (out of the range), and after a
// cancel, both windows go to the same record.
TEST(MemPostReadBack, ARowLeftOutOfTheRangeOrCancelledMovesBothCursorsAlike)
{
    ReadBackPair pair;
    pair.both([](TMemDataSet &ds) {
        for (const char *code : {"A", "B", "C", "D"})
            ds.AppendRecord({QString::fromLatin1(code)});
        ds.SetIndexName(QStringLiteral("I_Code"));
        ds.SetRange({QStringLiteral("B")}, {QStringLiteral("C")});
    });
    EXPECT_EQ(seen(pair.quiet), seen(pair.shown));
    // A scan of the range steps alike (the one-record window reads each row over its buffer).
    const auto scan = [](TDataSet &ds) {
        std::string rows;
        for (ds.First(); !ds.Eof(); ds.Next())
            rows += seen(ds) + '\n';
        return rows + seen(ds);
    };
    EXPECT_EQ(scan(pair.quiet), scan(pair.shown));
    pair.both([](TDataSet &ds) {
        ds.Append();
        ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("X"));
        ds.Post();
    });
    EXPECT_EQ(seen(pair.quiet), seen(pair.shown));
    EXPECT_EQ(pair.quiet.FieldByName(QStringLiteral("Code"))->AsString(), pair.shown.FieldByName(QStringLiteral("Code"))->AsString());
    pair.both([](TDataSet &ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("A"));
        ds.Post();
    });
    EXPECT_EQ(seen(pair.quiet), seen(pair.shown));
    pair.both([](TDataSet &ds) {
        ds.Edit();
        ds.FieldByName(QStringLiteral("Prix"))->SetAsFloat(9);
        ds.Cancel();
    });
    EXPECT_EQ(seen(pair.quiet), seen(pair.shown));
    pair.both([](TDataSet &ds) {
        ds.Append();
        ds.Cancel();
    });
    EXPECT_EQ(seen(pair.quiet), seen(pair.shown));
    pair.both([](TMemDataSet &ds) {
        ds.AppendRecord({QStringLiteral("BB"), QStringLiteral("dans")});
        ds.First();
        ds.Delete();
    });
    EXPECT_EQ(scan(pair.quiet), scan(pair.shown));
}

// An edit whose post fails (its key taken by another row under a unique
// index) leaves the stored row as it was: numbers, dates, short and long
// texts, nulls, put back from what the row held before the write.
TEST(MemPostReadBack, AFailedEditPutsBackEveryFieldItWrote)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("Libelle"), ftString, 60);
    ds.FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("Jour"), ftDate);
    ds.FieldDefs().Add(QStringLiteral("Qte"), ftInteger);
    ds.IndexDefs().Add(QStringLiteral("I_Code"), QStringLiteral("Code"), ixUnique);
    ds.CreateDataSet();
    ds.SetIndexName(QStringLiteral("I_Code"));
    const QString libelle = QString(50, QLatin1Char('l'));
    ds.AppendRecord({QStringLiteral("A"), libelle, 1.5, Variant::fromDateTime(46000), Variant::Null()});
    ds.AppendRecord({QStringLiteral("B"), Variant::Null(), Variant::Null(), Variant::Null(), 4});
    const auto rowOf = [&ds](const char *code) {
        EXPECT_TRUE(ds.FindKey({QString::fromLatin1(code)}));
        return seen(ds);
    };
    for (const char *code : {"A", "B"}) {
        const std::string before = rowOf(code);
        ds.Edit();
        ds.FieldByName(QStringLiteral("Libelle"))->SetAsString(QString(55, QLatin1Char('n')));
        ds.FieldByName(QStringLiteral("Prix"))->SetAsFloat(9.25);
        ds.FieldByName(QStringLiteral("Jour"))->Clear();
        ds.FieldByName(QStringLiteral("Qte"))->SetAsInteger(8);
        ds.FieldByName(QStringLiteral("Code"))->SetAsString(QString::fromLatin1(code[0] == 'A' ? "B" : "A"));
        EXPECT_THROW(ds.Post(), EDatabaseError);
        ds.Cancel();
        EXPECT_EQ(rowOf(code), before) << code;
    }
    EXPECT_EQ(ds.RecordCount(), 2);
}

// Whether a field is required is looked for once per field set: a field
// made required later, or through its definition, still stops the post,
// and the record stays as it was being edited.
TEST(MemPostReadBack, AFieldMadeRequiredAtAnyTimeStopsThePost)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds.FieldDefs().Add(QStringLiteral("Prix"), ftFloat, 0, true);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("A"));
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsInsert);
    ds.FieldByName(QStringLiteral("Prix"))->SetAsFloat(1);
    ds.Post();
    ds.FieldByName(QStringLiteral("Prix"))->SetRequired(false);
    ds.AppendRecord({QStringLiteral("B")});
    EXPECT_EQ(ds.RecordCount(), 2);

    ds.FieldByName(QStringLiteral("Code"))->SetRequired(true);
    ds.Append();
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsInsert);
    ds.Cancel();
    EXPECT_EQ(ds.RecordCount(), 2);
    ds.FieldByName(QStringLiteral("Code"))->SetRequired(false);
    ds.AppendRecord({});
    EXPECT_EQ(ds.RecordCount(), 3);
}

} // namespace
