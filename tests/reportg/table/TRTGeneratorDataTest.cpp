// The data generator's field requests: each field class by the requested
// type, names in another case, missing names, the iteration's constant
// field, and answers given by the application's handler.
#include "reportg/table/TRTGenerator.h"
#include "reportg/table/TRTIteration.h"

#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

struct OneRecord : ::testing::Test
{
    OneRecord() : generator(nullptr), iteration(nullptr)
    {
        const struct
        {
            const char *name;
            TFieldType type;
            int size;
        } defs[] = {{"CODE", ftString, 10}, {"NOTE", ftMemo, 0},     {"JOUR", ftDate, 0},
                    {"PRIX", ftFloat, 0},   {"QTE", ftInteger, 0},  {"RANG", ftSmallint, 0},
                    {"ACTIF", ftBoolean, 0}, {"CLOS", ftBoolean, 0}, {"MONTANT", ftCurrency, 0},
                    {"EXACT", ftBCD, 0}};
        for (const auto &d : defs)
            rows.FieldDefs().Add(QString::fromLatin1(d.name), d.type, d.size);
        rows.CreateDataSet();
        rows.Append();
        field("CODE")->SetAsString(QStringLiteral("AB12"));
        field("NOTE")->SetAsString(QStringLiteral("ligne 1\r\nligne 2"));
        field("JOUR")->SetAsDateTime(EncodeDate(2026, 3, 14));
        field("PRIX")->SetAsFloat(12.5);
        field("QTE")->SetAsInteger(7);
        field("RANG")->SetAsInteger(-3);
        field("ACTIF")->SetAsBoolean(true);
        field("CLOS")->SetAsBoolean(false);
        field("MONTANT")->SetAsFloat(3.25);
        field("EXACT")->SetAsCurrency(Currency::fromExtended(1.2345L));
        rows.Post();
        iteration.SetIterationName(QStringLiteral("LIGNES"));
        iteration.SetParentManager(&generator);
        iteration.SetDataSet(&rows);
    }
    ~OneRecord() override { iteration.SetParentManager(nullptr); }

    TField *field(const char *name) { return rows.FieldByName(QString::fromLatin1(name)); }

    // Data of type starts as start; the answer to a request for name.
    TRGData ask(const QString &name, TRGData start, const QString &iterationName = QStringLiteral("LIGNES"))
    {
        TRGInterfaceIteration it;
        it.IterationName = iterationName;
        TRGInterfaceField f;
        f.Name = name;
        f.DataType = start.DataType;
        QString displayFormat;
        TRGIGAFieldParams params;
        generator.NeedData(nullptr, nullptr, it, f, start, displayFormat, params);
        return start;
    }

    TMemDataSet rows;
    TRTGenerator generator;
    TRTIteration iteration;
};

TEST_F(OneRecord, EachFieldClassByTheRequestedType)
{
    const long double previous = 42;
    struct Case
    {
        const char *name;
        TRGDataType type;
        const char *text;
        long double number;
        const char *why;
    };
    const Case cases[] = {
        {"CODE", rgdtAlphanumeric, "AB12", 0, "a text field: its edit text"},
        {"code", rgdtAlphanumeric, "AB12", 0, "names match ignoring case"},
        {"NOTE", rgdtAlphanumeric, "ligne 1\r\nligne 2", 0, "a memo: its whole text"},
        {"PRIX", rgdtNumeric, nullptr, 12.5L, "floating-point"},
        {"QTE", rgdtNumeric, nullptr, 7, "integer"},
        {"RANG", rgdtNumeric, nullptr, -3, "small integer"},
        {"ACTIF", rgdtNumeric, nullptr, 1, "Boolean true"},
        {"CLOS", rgdtNumeric, nullptr, 0, "Boolean false"},
        {"MONTANT", rgdtNumeric, nullptr, 3.25L, "currency"},
        {"EXACT", rgdtNumeric, nullptr, 1.2345L, "BCD gives its value, not the previous one"},
        {"CODE", rgdtNumeric, nullptr, previous, "a text gives no number: unchanged"},
        {"INCONNU", rgdtNumeric, nullptr, previous, "no such field: unchanged"},
        {"", rgdtNumeric, nullptr, previous, "an empty name: unchanged"},
        {"INCONNU", rgdtAlphanumeric, "", 0, "no such field: an empty text"},
        {"", rgdtAlphanumeric, "", 0, "an empty name: an empty text"},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        if (c.type == rgdtAlphanumeric) {
            const TRGData data = ask(name, TRGData::alphanumeric(QStringLiteral("avant")));
            ASSERT_TRUE(data.Text.has_value()) << c.why;
            EXPECT_EQ(*data.Text, QString::fromUtf8(c.text)) << c.why;
        } else {
            const TRGData data = ask(name, TRGData::numeric(previous));
            EXPECT_NEAR(double(data.Extended), double(c.number), 1e-9) << c.why;
        }
    }
    const TRGData date = ask(QStringLiteral("jour"), TRGData::dateTime(0));
    EXPECT_EQ(date.DateTime, EncodeDate(2026, 3, 14));
}

TEST_F(OneRecord, TheConstantFieldAlwaysAnswersTheSameValue)
{
    bool handlerCalled = false;
    generator.OnNeedData = [&](TObject *, IRGPrint *, const TRGInterfaceIteration &, const TRGInterfaceField &,
                               TRGData &, QString &, bool &) { handlerCalled = true; };
    const TRGData data = ask(QStringLiteral("LIGNES"), TRGData::alphanumeric(QStringLiteral("x")));
    EXPECT_EQ(data.text(), QStringLiteral("AlwaysSameValue"));
    EXPECT_FALSE(handlerCalled);
    EXPECT_EQ(ask(QStringLiteral("lignes"), TRGData::alphanumeric(QString())).text(), QString())
        << "the constant field's name is exact";
}

TEST_F(OneRecord, AHandlerThatProcessedTheRequestSkipsTheLookUp)
{
    generator.OnNeedData = [](TObject *, IRGPrint *, const TRGInterfaceIteration &, const TRGInterfaceField &field,
                              TRGData &data, QString &displayFormat, bool &processed) {
        displayFormat = QStringLiteral("#0.000");
        if (field.Name == QLatin1String("QTE")) {
            data.Extended = 99;
            processed = true;
        }
    };
    EXPECT_EQ(double(ask(QStringLiteral("QTE"), TRGData::numeric(0)).Extended), 99.0);
    EXPECT_EQ(double(ask(QStringLiteral("PRIX"), TRGData::numeric(0)).Extended), 12.5);
}

TEST_F(OneRecord, NoIterationOrAClosedDataSetGiveNoAnswer)
{
    EXPECT_EQ(double(ask(QStringLiteral("QTE"), TRGData::numeric(5), QStringLiteral("AUTRE")).Extended), 5.0);
    EXPECT_EQ(ask(QStringLiteral("CODE"), TRGData::alphanumeric(QStringLiteral("x")), QStringLiteral("AUTRE")).text(),
              QString());
    TRTIteration bare(nullptr);
    bare.SetIterationName(QStringLiteral("SANS"));
    bare.SetParentManager(&generator);
    EXPECT_EQ(double(ask(QStringLiteral("QTE"), TRGData::numeric(5), QStringLiteral("SANS")).Extended), 5.0);
    bare.SetParentManager(nullptr);
    rows.Close();
    EXPECT_EQ(double(ask(QStringLiteral("QTE"), TRGData::numeric(5)).Extended), 5.0);
}

} // namespace
