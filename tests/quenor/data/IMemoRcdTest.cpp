// The wizard's record buffer: names without regard to case, several names
// joined by ";", the first of two equal names only, copies between records.
#include "quenor/data/IMemoRcd.h"
#include "support/RaisedMessage.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A dataset seen through the record's field source: names and the current row.
class ScriptedFieldSource : public IRcdFieldSource
{
public:
    // The position in names is the field's index. A row that isn't empty must hold one value per
    // name in the same order.
    QStringList names;
    QList<Variant> row; // empty: no current row

    int FieldCount() const override { return int(names.size()); }
    QString FieldName(int index) const override { return names.at(index); }
    // Without a row, each index answers Null. With one, at() needs the index to lie inside row, so
    // a row shorter than names would break the read.
    Variant FieldValue(int index) const override { return row.isEmpty() ? Variant::Null() : row.at(index); }
};

} // namespace

TEST(TIMemoRcd, StartsEmptyWithItsDefaults)
{
    TIMemoRcd record(nullptr);
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(record.Count(), 0);
    // An index past the end answers a null pointer instead of raising, so callers can probe an
    // empty record.
    EXPECT_EQ(record.GetField(0), nullptr);
    EXPECT_EQ(record.FieldListKind(), flkExcludedField);
    EXPECT_EQ(record.UpdateFieldKind(), gufAll);
    EXPECT_EQ(record.FieldList().Count(), 0);
}

TEST(TIMemoRcd, GetValueAndGetValuesAnswerNullForMissingNames)
{
    TIMemoRcd record(nullptr);
    record.AddField(QStringLiteral("AncienCode"), QStringLiteral("1"));
    record.AddField(QStringLiteral("AncienTaux"), 19.6);
    EXPECT_FALSE(record.IsEmpty());

    EXPECT_EQ(record.GetValue(QStringLiteral("ancientaux")).toDouble(), 19.6);
    EXPECT_TRUE(record.GetValue(QStringLiteral("NouveauCode")).isNull());

    // Blanks around the ";" are not part of a name: this list asks for two names, and the answers
    // come back in the order asked.
    const QList<Variant> values = record.GetValues(QStringLiteral("ANCIENCODE ; NouveauCode"));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].toString(), QStringLiteral("1"));
    EXPECT_TRUE(values[1].isNull());
    // An empty name between two ";" stays a name, and matches no field.
    EXPECT_EQ(record.GetValues(QStringLiteral("AncienCode;;AncienTaux")).size(), 3);
    // A list exists when all its names do, so the empty name in the middle makes the whole answer
    // false.
    EXPECT_FALSE(record.FieldExists(QStringLiteral("AncienCode;;AncienTaux")));
    // The order of the names asked need not follow the order of the fields.
    EXPECT_TRUE(record.FieldExists(QStringLiteral(" ancientaux;AncienCode ")));
    // Both fields exist here, yet the single-value read raises on a list. GetValues is the call
    // that takes several names.
    EXPECT_THROW(record.GetValue(QStringLiteral("AncienCode;AncienTaux")), EVariantError);
}

TEST(TIMemoRcd, AddFieldOfAnExistingNameRaisesAndChangesNothing)
{
    TIMemoRcd record(nullptr);
    record.AddField(QStringLiteral("NouveauCompte"), QStringLiteral("706100"));
    // The message quotes the name as the failing call spelled it, not as the record stores it.
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { record.AddField(QStringLiteral("NOUVEAUCOMPTE"), QStringLiteral("x")); }),
              QStringLiteral("TICustomRcd.AddField : NOUVEAUCOMPTE Already Exist"));
    ASSERT_EQ(record.Count(), 1);
    EXPECT_EQ(record.GetValue(QStringLiteral("NouveauCompte")).toString(), QStringLiteral("706100"));
}

TEST(TIMemoRcd, SetValueOfOneOrSeveralNames)
{
    TIMemoRcd record(nullptr);
    record.AddField(QStringLiteral("A"), 1);
    record.AddField(QStringLiteral("B"), 2);

    // Names and values are paired by position: "a" takes 10 and "B" takes Null. A Null given on
    // purpose overwrites the former value.
    record.SetValues(QStringLiteral("a;B"), {Variant(10), Variant::Null()});
    EXPECT_EQ(record.GetValue(QStringLiteral("A")).toInt(), 10);
    EXPECT_TRUE(record.GetValue(QStringLiteral("B")).isNull());

    // Two names with one plain value raise an error whose text carries the list as given.
    const QString message = testsupport::raisedMessage<Exception>([&] { record.SetValue(QStringLiteral("A;B"), 5); });
    EXPECT_TRUE(message.endsWith(QStringLiteral(" Value must be an array"))) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("TICustomRcd.SetValue : A;B Value must be an array"));
    // An array of the wrong length is refused too, but with EVariantError: one value can't serve
    // two names.
    EXPECT_THROW(record.SetValues(QStringLiteral("A;B"), {Variant(1)}), EVariantError);

    record.SetValue(QStringLiteral("C"), 3); // no field is added
    EXPECT_EQ(record.Count(), 2);
}

TEST(TIMemoRcd, OnlyTheFirstOfTwoEqualNamesIsReadOrWritten)
{
    TIMemoRcd record(nullptr);
    // AddValue accepts a name that is already there, where AddField raises. That is how a record
    // comes to hold equal names.
    record.AddValue(QStringLiteral("Code"), QStringLiteral("premier"));
    record.AddValue(QStringLiteral("CODE"), QStringLiteral("second"));
    record.SetValue(QStringLiteral("code"), QStringLiteral("nouveau"));
    // Read by index, because a look-up by name stops at the first match and could not show the
    // second field.
    EXPECT_EQ(record.GetField(0)->Value.toString(), QStringLiteral("nouveau"));
    EXPECT_EQ(record.GetField(1)->Value.toString(), QStringLiteral("second"));
}

TEST(TIMemoRcd, LoadFromDataSetCopiesEveryFieldInOrder)
{
    ScriptedFieldSource source;
    source.names = {QStringLiteral("TypeTva"), QStringLiteral("AncienTVATaux"), QStringLiteral("NouveauCompte")};

    TIMemoRcd record(nullptr);
    record.AddField(QStringLiteral("Ancien"), 1);
    // The load drops the field "Ancien" added by hand, so the record holds the source's three
    // fields and not four.
    record.LoadFromDataSet(source); // no current row: every value Null
    ASSERT_EQ(record.Count(), 3);
    EXPECT_FALSE(record.IsEmpty());
    EXPECT_FALSE(record.FieldExists(QStringLiteral("Ancien")));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record.GetField(i)->Name, source.names[i]);
        EXPECT_TRUE(record.GetField(i)->Value.isNull());
    }

    source.row = {Variant(QStringLiteral("ve")), Variant(5.5), Variant::Null()};
    // Look-up by name stops at the first match, so reading "ve" below shows that the Null fields
    // of the first load are gone and not merely followed by new ones.
    record.LoadFromDataSet(source);
    EXPECT_EQ(record.GetValue(QStringLiteral("typetva")).toString(), QStringLiteral("ve"));
    EXPECT_EQ(record.GetValue(QStringLiteral("AncienTVATaux")).toDouble(), 5.5);
    EXPECT_TRUE(record.GetValue(QStringLiteral("NouveauCompte")).isNull());

    // Another dataset's row: its fields replace the former ones, names as the source spells them.
    ScriptedFieldSource other;
    other.names = {QStringLiteral("TYPETVA"), QStringLiteral("Taux")};
    other.row = {Variant(QStringLiteral("ac")), Variant(20.0)};
    record.LoadFromDataSet(other);
    ASSERT_EQ(record.Count(), 2);
    EXPECT_EQ(record.GetField(0)->Name, QStringLiteral("TYPETVA"));
    EXPECT_EQ(record.GetField(1)->Value.toDouble(), 20.0);
    EXPECT_FALSE(record.FieldExists(QStringLiteral("NouveauCompte")));

    // Clear removes the fields themselves, names included, and does not just set their values to
    // Null.
    record.Clear();
    EXPECT_TRUE(record.IsEmpty());
    EXPECT_EQ(record.Count(), 0);
}

TEST(TIMemoRcd, AssignCopiesIntoAnotherRecordOnly)
{
    TIMemoRcd source(nullptr);
    source.AddField(QStringLiteral("A"), 1);
    source.AddField(QStringLiteral("B"), QStringLiteral("deux"));
    TIMemoRcd copie(nullptr);
    // A field the source lacks: it has to disappear in the copy, which the count of 2 below
    // checks.
    copie.AddField(QStringLiteral("Z"), 0);

    copie.Assign(&source);
    ASSERT_EQ(copie.Count(), 2);
    EXPECT_EQ(copie.GetField(0)->Name, QStringLiteral("A"));
    EXPECT_EQ(copie.GetValue(QStringLiteral("B")).toString(), QStringLiteral("deux"));
    source.SetValue(QStringLiteral("A"), 9); // a copy, not shared
    EXPECT_EQ(copie.GetValue(QStringLiteral("A")).toInt(), 1);

    // Clearing the target before copying would lose the fields here, since source and target are
    // the same object.
    source.Assign(&source); // a record assigned to itself keeps its fields
    EXPECT_EQ(source.Count(), 2);

    // The failure comes from the target: a plain component does not know how to take a record's
    // fields.
    TComponent autre(nullptr);
    EXPECT_THROW(autre.Assign(&source), EConvertError);
}

TEST(TIMemoRcd, CanUpdateFieldAsksTheHandlerWhenSet)
{
    TIMemoRcd record(nullptr);
    // With no handler set, the update is accepted.
    EXPECT_TRUE(record.CanUpdateField(QStringLiteral("A")));
    QStringList asked;
    // The handler finds accept already true, so it needs to write to it just to refuse a field.
    record.SetOnUpdateField([&](const QString &name, bool &accept) {
        asked.append(name);
        EXPECT_TRUE(accept);
        accept = name != QStringLiteral("B");
    });
    EXPECT_TRUE(record.CanUpdateField(QStringLiteral("A")));
    EXPECT_FALSE(record.CanUpdateField(QStringLiteral("B")));
    // One question per call, in call order. The call made before the handler was set left no
    // trace.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(TIMemoRcd, FieldListIsCopiedAndANullListChangesNothing)
{
    TStringList champs{QStringLiteral("AncienCode"), QStringLiteral("AncienTaux")};
    TIMemoRcd record(nullptr);
    record.SetFieldList(&champs);
    // The caller's list grows after it was handed over. The record still counts 2, so it holds its
    // own copy.
    champs.Add(QStringLiteral("NouveauCode"));
    EXPECT_EQ(record.FieldList().Count(), 2);
    // A null list means "leave as is", not "empty the list".
    record.SetFieldList(nullptr);
    EXPECT_EQ(record.FieldList().Count(), 2);
}
