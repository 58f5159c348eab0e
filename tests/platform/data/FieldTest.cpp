// Field conversions, texts and the errors that name the field or the dataset;
// data links seeing the record window.
#include "platform/data/TBooleanField.h"
#include "platform/data/TDataLink.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TFieldDataLink.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TIntegerField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Field behaviour is tested on an in-memory dataset that makeFields returns already inserting a
// blank row, so values can be written at once. The error table pairs an action with the exception
// class and French message it must raise, and one parameterised test runs each case on a new
// dataset. The value tests write through one getter or setter and read back through another to
// show rounding, cutting and formatting. The last tests attach data links through a TDataSource
// and check the record window, editing through a link, and destruction in either order.
std::unique_ptr<TMemDataSet> makeFields()
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->SetName(QStringLiteral("mtArticles"));
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 4);
    ds->FieldDefs().Add(QStringLiteral("Qte"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Petit"), ftSmallint);
    ds->FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("Montant"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("Exact"), ftBCD);
    ds->FieldDefs().Add(QStringLiteral("Actif"), ftBoolean);
    ds->FieldDefs().Add(QStringLiteral("Jour"), ftDate);
    ds->FieldDefs().Add(QStringLiteral("Note"), ftMemo);
    ds->FieldDefs().Add(QStringLiteral("Num"), ftAutoInc);
    ds->CreateDataSet();
    ds->Append();
    return ds;
}

struct ErrorCase
{
    const char *name;
    std::function<void(TMemDataSet &)> action;
    // Compared as text with the class name the exception reports, so a descendant with its own
    // name would not match.
    const char *exceptionClass;
    // An empty message means that only the exception class is checked, as WrongVariantType does.
    QString message;
};

// The limits are those of a signed 64-bit integer counted in ten-thousandths: 9223372036854775807
// / 10000 gives 922337203685477,5807. The %1 is filled by each case with the refused value as the
// error prints it. Defined before the table because the table's entries use it while they are
// initialised.
const QString BcdRangeError = QStringLiteral("%1 n'est pas une valeur correcte pour le champ 'Exact'. Les valeurs "
                                            "autorisées vont de -922337203685477,5808 à 922337203685477,5807");

// An action starts with the dataset inserting a blank row, so cases that need another state must
// leave it first.
const ErrorCase errorCases[] = {
    {"UnknownField", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Nope")); }, "EDatabaseError",
     QStringLiteral("mtArticles: Champ 'Nope' non trouvé")},
    {"PostWhileInactive",
     [](TMemDataSet &ds) {
         // Closing ends the insertion. On a closed dataset Post complains about the missing edit
         // state, whereas Edit in the next case complains that the dataset is closed.
         ds.Close();
         ds.Post();
     },
     "EDatabaseError", QStringLiteral("mtArticles: L'ensemble de données n'est pas en mode édition ou insertion")},
    {"EditWhileInactive",
     [](TMemDataSet &ds) {
         ds.Close();
         ds.Edit();
     },
     "EDatabaseError", QStringLiteral("mtArticles: Opération non applicable sur un ensemble de données fermé")},
    {"WriteWhileBrowsing",
     [](TMemDataSet &ds) {
         // Drops the blank row, then adds a finished record. That leaves the dataset browsing on a
         // real row, so the write fails because of the state and not for lack of a record.
         ds.Cancel();
         ds.AppendRecord({QStringLiteral("A")});
         ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("B"));
     },
     "EDatabaseError", QStringLiteral("mtArticles: L'ensemble de données n'est pas en mode édition ou insertion")},
    {"IntegerText", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Qte"))->SetAsString(QStringLiteral("12a")); },
     "EDatabaseError", QStringLiteral("'12a' n'est pas une valeur entière correcte pour le champ 'Qte'")},
    {"FloatText", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Prix"))->SetAsString(QStringLiteral("1.2.3")); },
     "EDatabaseError", QStringLiteral("'1.2.3' n'est pas une valeur en virgule flottante correcte pour le champ 'Prix'")},
    {"BooleanText", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Actif"))->SetAsString(QStringLiteral("peut-être")); },
     "EDatabaseError", QStringLiteral("'peut-être' n'est pas une valeur booléenne correcte pour le champ 'Actif'")},
    {"WrongVariantType", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Qte"))->SetValue(QStringLiteral("abc")); },
     "EVariantError", QString()},
    {"NoSuchAccess", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Qte"))->AsDateTime(); }, "EDatabaseError",
     QStringLiteral("Impossible d'accéder au champ 'Qte' comme type DateTime")},
    {"SmallintRange", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Petit"))->SetAsInteger(40000); },
     "EDatabaseError",
     QStringLiteral("40000 n'est pas une valeur correcte pour le champ 'Petit'. Les valeurs autorisées vont de -32768 à 32767")},
    // Beyond the range a BCD field holds (a Currency's), whichever way it is given.
    {"BcdFloatTooLarge", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Exact"))->SetAsFloat(1e20); },
     "EDatabaseError", BcdRangeError.arg(QStringLiteral("1E20"))},
    {"BcdTextTooLarge", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Exact"))->SetAsString(QStringLiteral("-1E16")); },
     "EDatabaseError", BcdRangeError.arg(QStringLiteral("-1E16"))},
    {"BcdVariantTooLarge", [](TMemDataSet &ds) { ds.FieldByName(QStringLiteral("Exact"))->SetValue(Variant(1e300)); },
     "EDatabaseError", BcdRangeError.arg(QStringLiteral("1E300"))},
    {"ReadOnlyField",
     [](TMemDataSet &ds) {
         // The dataset is inserting and would accept the write, so the refusal can only come from
         // the field's own flag.
         ds.FieldByName(QStringLiteral("Code"))->SetReadOnly(true);
         ds.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("X"));
     },
     "EDatabaseError", QStringLiteral("Le champ 'Code' ne peut pas être modifié")},
    {"DuplicateField", [](TMemDataSet &ds) { ds.FieldDefs().Add(QStringLiteral("code"), ftString); }, "EDatabaseError",
     QStringLiteral("Nom de champ 'code' en double")},
    {"UnknownIndex", [](TMemDataSet &ds) {
         // Leaves the pending blank row first, so the missing index is the only thing left to
         // raise an error.
         ds.Cancel();
         ds.SetIndexName(QStringLiteral("I_Absent"));
     },
     "EDatabaseError", QStringLiteral("mtArticles: Index 'I_Absent' non trouvé")},
};

class FieldErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FieldErrors, RaiseThePlatformsError)
{
    // Built again for every case, since actions close the dataset, cancel its row or alter its
    // fields.
    auto ds = makeFields();
    try {
        GetParam().action(*ds);
        // Reached only when the action raised nothing. It records a failure and returns from the
        // test, so the catch below does not see it.
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_STREQ(e.ClassName(), GetParam().exceptionClass);
        if (!GetParam().message.isEmpty()) {
            EXPECT_EQ(e.Message(), GetParam().message);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BadInput, FieldErrors, ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The steps share one row and build on each other: the display checks reuse the 1234.5 put into
// Prix and the 2 put into Qte earlier, so moving a step can break later ones.
TEST(Fields, ValuesAndTexts)
{
    auto ds = makeFields();
    TMemDataSet &d = *ds;
    d.FieldByName(QStringLiteral("Code"))->SetAsString(QStringLiteral("ABCDEF"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("ABCD")) << "cut to Size";
    // 2.5 lies exactly between two integers and goes to the even one, 2; rounding halves up would
    // give 3.
    d.FieldByName(QStringLiteral("Qte"))->SetAsFloat(2.5);
    EXPECT_EQ(d.FieldByName(QStringLiteral("Qte"))->AsInteger(), 2) << "half to even";
    // Text uses the comma as decimal separator, while the FloatText case above shows that a text
    // with two points is refused.
    d.FieldByName(QStringLiteral("Prix"))->SetAsString(QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(d.FieldByName(QStringLiteral("Prix"))->AsFloat(), 1234.5);
    // Currency counts in ten-thousandths, so 0.1234 is exactly the raw value 1234 and nothing is
    // lost to rounding.
    d.FieldByName(QStringLiteral("Exact"))->SetAsFloat(0.1234);
    EXPECT_EQ(d.FieldByName(QStringLiteral("Exact"))->AsCurrency(), Currency::fromRaw(1234));
    // The one-letter form is accepted on input, but the field reads back as the full word.
    d.FieldByName(QStringLiteral("Actif"))->SetAsString(QStringLiteral("v"));
    EXPECT_TRUE(d.FieldByName(QStringLiteral("Actif"))->AsBoolean());
    EXPECT_EQ(d.FieldByName(QStringLiteral("Actif"))->AsString(), QStringLiteral("Vrai"));
    d.FieldByName(QStringLiteral("Jour"))->SetAsDateTime(EncodeDateTime(2026, 12, 14, 10, 30, 0, 0));
    EXPECT_EQ(d.FieldByName(QStringLiteral("Jour"))->AsDateTime(), EncodeDate(2026, 12, 14)) << "a date keeps the day";
    d.FieldByName(QStringLiteral("Note"))->SetAsString(QStringLiteral("ligne 1\r\nligne 2"));
    // A memo displays a fixed marker in place of its content, so DisplayText is no way to read the
    // text.
    EXPECT_EQ(d.FieldByName(QStringLiteral("Note"))->DisplayText(), QStringLiteral("(MEMO)"));
    d.FieldByName(QStringLiteral("Prix"))->SetDisplayFormat(QStringLiteral("0.00"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("Prix"))->DisplayText(), FormatFloat(QStringLiteral("0.00"), 1234.5));
    EXPECT_EQ(d.FieldByName(QStringLiteral("Prix"))->Text(), QStringLiteral("1234,50")) << "without EditFormat, editing uses DisplayFormat";
    // Once set, the edit format wins over the display format for Text: the optional digits drop
    // the trailing zero, and 1234,50 becomes 1234,5.
    d.FieldByName(QStringLiteral("Prix"))->SetEditFormat(QStringLiteral("0.###"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("Prix"))->Text(), QStringLiteral("1234,5"));
    // The display flag is true when called for DisplayText and false for Text, which lets one
    // handler show a unit and still give a bare number for editing.
    d.FieldByName(QStringLiteral("Qte"))->OnGetText = [](TField *f, QString &text, bool display) {
        text = display ? QStringLiteral("%1 u").arg(f->AsInteger()) : f->AsString();
    };
    EXPECT_EQ(d.FieldByName(QStringLiteral("Qte"))->DisplayText(), QStringLiteral("2 u"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("Qte"))->Text(), QStringLiteral("2"));
    // Code is not mandatory in this dataset, so the Post below succeeds with it Null.
    d.FieldByName(QStringLiteral("Code"))->SetAsString(QString());
    EXPECT_TRUE(d.FieldByName(QStringLiteral("Code"))->IsNull()) << "empty text is Null";
    d.Post();
    EXPECT_EQ(d.FieldByName(QStringLiteral("Num"))->AsInteger(), 1) << "numbered by the store";
    d.AppendRecord({});
    // The blank record supplied no number, so the store continued from 1 to 2 by itself.
    EXPECT_EQ(d.FieldByName(QStringLiteral("Num"))->AsInteger(), 2);
}

// A string field given a variant: a text that fits is kept, a longer one is
// cut to Size, an empty one stores Null, another type is written as text.
TEST(Fields, StringFieldTakesAVariantAsItsText)
{
    struct Case
    {
        Variant given;
        Variant stored;
    };
    // Size is 4, so ABCD fits exactly and ABCDEF loses two letters. The cut also applies after
    // conversion: 123456 becomes the text 123456 and then 1234.
    const std::vector<Case> cases = {
        {Variant(QStringLiteral("AB")), Variant(QStringLiteral("AB"))},
        {Variant(QStringLiteral("ABCD")), Variant(QStringLiteral("ABCD"))},
        {Variant(QStringLiteral("ABCDEF")), Variant(QStringLiteral("ABCD"))},
        {Variant(QString()), Variant::Null()},
        {Variant(12), Variant(QStringLiteral("12"))},
        {Variant(123456), Variant(QStringLiteral("1234"))},
    };
    auto ds = makeFields();
    TField *code = ds->FieldByName(QStringLiteral("Code"));
    // The same field of the same pending row is overwritten on each pass, so nothing is posted
    // between cases.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toString().toStdString());
        code->SetValue(c.given);
        // The type is checked apart from the value, so a number stored without conversion would be
        // caught even if the comparison treated it as equal to its text.
        EXPECT_EQ(code->Value().type(), c.stored.type());
        EXPECT_EQ(code->Value(), c.stored);
    }
}

TEST(Fields, MinMaxAndSetText)
{
    TMemDataSet ds;
    // The field object is created directly, before CreateDataSet and without a FieldDefs entry, so
    // its limits can be set through the TFloatField type.
    auto *taux = ds.CreateField<TFloatField>(QStringLiteral("Taux"));
    taux->SetMinValue(0);
    taux->SetMaxValue(100);
    // Strips the percent sign and then the space it leaves: 19,6 % becomes 19,6 and is converted
    // as ordinary text.
    taux->OnSetText = [](TField *f, const QString &text) { f->SetAsString(QString(text).remove(QLatin1Char('%')).trimmed()); };
    ds.CreateDataSet();
    ds.Append();
    taux->SetText(QStringLiteral("19,6 %"));
    EXPECT_DOUBLE_EQ(taux->AsFloat(), 19.6);
    // 100.5 exceeds the maximum of 100. The check after it shows that a refused value leaves the
    // earlier 19.6 in place.
    EXPECT_THROW(taux->SetAsFloat(100.5), EDatabaseError);
    EXPECT_DOUBLE_EQ(taux->AsFloat(), 19.6);
    ds.Cancel();
}

// A grid-like link: a window of three rows over a five-row dataset.
class GridLink : public TDataLink
{
public:
    // Running sum of the reported distances, so moves in opposite directions would cancel out.
    int scrolled = 0;

protected:
    void DataSetScrolled(int distance) override { scrolled += distance; }
};

TEST(DataLinks, GridWindowFollowsTheActiveRecord)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds.CreateDataSet();
    for (int i = 1; i <= 5; ++i)
        ds.AppendRecord({i});
    TDataSource source;
    source.SetDataSet(&ds);
    GridLink grid;
    grid.SetBufferCount(3);
    grid.SetDataSource(&source);
    ds.First();
    EXPECT_EQ(grid.RecordCount(), 3);
    EXPECT_EQ(grid.ActiveRecord(), 0);
    // Reads each row by making it the link's active record for a moment, which redirects field
    // reads without moving the dataset. The old active row must be put back, or later reads would
    // come from the last row visited.
    const auto rowsShown = [&] {
        QList<int> shown;
        const int active = grid.ActiveRecord();
        for (int row = 0; row < grid.RecordCount(); ++row) {
            grid.SetActiveRecord(row);
            shown << ds.FieldByName(QStringLiteral("N"))->AsInteger();
        }
        grid.SetActiveRecord(active);
        return shown;
    };
    EXPECT_EQ(rowsShown(), (QList<int>{1, 2, 3}));
    // From record 1 to record 4. The window 1 to 3 has to slide by one to include it, so the
    // scroll distance is 1 and the record sits in the last row, index 2.
    ds.MoveBy(3);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("N"))->AsInteger(), 4);
    EXPECT_EQ(grid.ActiveRecord(), 2);
    EXPECT_EQ(grid.scrolled, 1);
    EXPECT_EQ(rowsShown(), (QList<int>{2, 3, 4}));
    ds.Last();
    EXPECT_EQ(rowsShown(), (QList<int>{3, 4, 5}));
    // From record 5 back to record 1. The window slides only until that record is its first row,
    // so the active index becomes 0.
    ds.MoveBy(-4);
    EXPECT_EQ(grid.ActiveRecord(), 0);
    EXPECT_EQ(rowsShown(), (QList<int>{1, 2, 3}));
    // The link goes before the source: no dangling pointer either way.
    grid.SetDataSource(nullptr);
    // With the grid detached nothing needs three rows any more, and the dataset falls back to a
    // single buffer.
    EXPECT_EQ(ds.BufferCount(), 1);
}

TEST(DataLinks, FieldLinkEditsThroughTheSource)
{
    TMemDataSet ds;
    ds.FieldDefs().Add(QStringLiteral("Code"), ftString, 5);
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("A")});
    TDataSource source;
    source.SetDataSet(&ds);
    TFieldDataLink link;
    QString shown;
    QString typed;
    // The link may have no field, for example once the dataset is closed, so the handler checks
    // before reading it.
    link.OnDataChange = [&](TFieldDataLink *l) { shown = l->Field() ? l->Field()->AsString() : QString(); };
    link.OnUpdateData = [&](TFieldDataLink *l) { l->Field()->SetAsString(typed); };
    link.SetDataSource(&source);
    // Field names match whatever their case. The shown text turning to A proves that the link
    // reports its data when it finds the field.
    link.SetFieldName(QStringLiteral("code"));
    EXPECT_EQ(shown, QStringLiteral("A"));
    // Asserted and not merely expected, because the steps below need the dataset to be in edit
    // state.
    ASSERT_TRUE(link.Edit());
    EXPECT_EQ(ds.State(), dsEdit);
    // Must be filled before Post, since OnUpdateData reads it at that moment through the captured
    // reference.
    typed = QStringLiteral("B");
    link.Modified();
    ds.Post(); // the link writes its text first
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("B"));
    EXPECT_FALSE(link.Editing());
    // With AutoEdit off the source no longer starts an edit on the link's behalf, so Edit returns
    // false.
    source.SetAutoEdit(false);
    EXPECT_FALSE(link.Edit());
    ds.Close();
    EXPECT_EQ(link.Field(), nullptr);
}

TEST(DataLinks, SourceAndDataSetDestroyedInEitherOrder)
{
    auto source = std::make_unique<TDataSource>();
    auto ds = std::make_unique<TMemDataSet>();
    ds->FieldDefs().Add(QStringLiteral("N"), ftInteger);
    ds->CreateDataSet();
    source->SetDataSet(ds.get());
    // The source must hear of the destruction and forget its dataset; otherwise State below would
    // read through a dead pointer.
    ds.reset();
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_EQ(source->State(), dsInactive);
    TFieldDataLink link;
    link.SetDataSource(source.get());
    // The opposite order: here the source goes while a link still points at it, and the link has
    // to clear its own pointer.
    source.reset();
    EXPECT_EQ(link.DataSource(), nullptr);
}

} // namespace
