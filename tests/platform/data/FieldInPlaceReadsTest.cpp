// The reads meant for passes over many rows give what the ordinary getters
// give, and the class tests tell the platform's own field classes from a
// descendant that may convert otherwise.
#include "platform/data/TField.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/data/TextCase.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TMemDataSet> ligne()
{
    auto ds = std::make_unique<TMemDataSet>();
    ds->FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    ds->FieldDefs().Add(QStringLiteral("Prix"), ftFloat);
    ds->FieldDefs().Add(QStringLiteral("Montant"), ftCurrency);
    ds->FieldDefs().Add(QStringLiteral("Qte"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("Jour"), ftDate);
    ds->CreateDataSet();
    ds->Append();
    return ds;
}

} // namespace

TEST(TextCase, FoldsAsQtDoesWithOrWithoutTheAsciiPath)
{
    const std::pair<const char16_t *, const char16_t *> paires[] = {
        {u"c2", u"C2"},   {u"C2", u"C3"},     {u"", u""},       {u"a", u""},  {u"é1", u"É1"},
        {u"é1", u"e1"},   {u"straße", u"STRASSE"}, {u"[", u"{"}, {u"@", u"`"}, {u"Z", u"z"}};
    for (const auto &[a, b] : paires) {
        const QString ta = QString::fromUtf16(a);
        const QString tb = QString::fromUtf16(b);
        SCOPED_TRACE((ta + QStringLiteral(" / ") + tb).toStdString());
        EXPECT_EQ(SameTextNoCase(ta, tb), ta.compare(tb, Qt::CaseInsensitive) == 0);
        EXPECT_EQ(UpperCaseKey(ta), ta.toUpper());
    }
}

TEST(FieldInPlaceReads, GiveWhatTheGettersGive)
{
    const auto ds = ligne();
    TField *code = ds->FieldByName(QStringLiteral("Code"));
    TField *prix = ds->FieldByName(QStringLiteral("Prix"));
    TField *montant = ds->FieldByName(QStringLiteral("Montant"));
    TField *qte = ds->FieldByName(QStringLiteral("Qte"));

    // Blank row: blank values read 0 and an empty text.
    QString tampon;
    EXPECT_TRUE(code->HeldBlank());
    EXPECT_TRUE(code->TextInPlace(tampon).isEmpty());
    EXPECT_EQ(prix->NumberOrZero(), 0.0);
    double nombre = -1;
    EXPECT_FALSE(prix->NumberIfNotNull(nombre));

    code->SetAsString(QStringLiteral("tva5"));
    prix->SetAsFloat(0);
    montant->SetAsFloat(12.5);
    qte->SetAsInteger(7);
    ds->Post();

    EXPECT_FALSE(code->HeldBlank());
    // A held text is given as it is held, not copied into the buffer.
    tampon = QStringLiteral("inchangé");
    EXPECT_EQ(code->TextInPlace(tampon), QStringLiteral("tva5"));
    EXPECT_EQ(&code->TextInPlace(tampon), code->HeldValue().stringIfText());
    // Another type's text goes through AsString into the buffer.
    EXPECT_EQ(qte->TextInPlace(tampon), QStringLiteral("7"));
    EXPECT_EQ(tampon, QStringLiteral("7"));

    EXPECT_EQ(montant->NumberOrZero(), 12.5);
    EXPECT_EQ(qte->NumberOrZero(), 7.0);
    // A number set to 0 is not null.
    EXPECT_TRUE(prix->NumberIfNotNull(nombre));
    EXPECT_EQ(nombre, 0.0);
}

TEST(FieldInPlaceReads, ClassTestsTellThePlatformsOwnClasses)
{
    const auto ds = ligne();
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("Prix"))->IsPlainNumber());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("Montant"))->IsPlainNumber());
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("Qte"))->IsPlainNumber());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("Code"))->IsPlainText());
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("Code"))->IsPlainMoment());
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("Jour"))->IsPlainMoment());

    // A descendant may convert otherwise: it is not taken for its base.
    struct PrixArrondi : TFloatField
    {
    };
    PrixArrondi derive;
    EXPECT_FALSE(derive.IsPlainNumber());
}
