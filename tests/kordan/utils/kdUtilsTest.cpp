#include "kordan/app/EKDAppli.h"
#include "kordan/utils/TKDStringList.h"
#include "kordan/utils/kdFileUtils.h"
#include "kordan/utils/kdMathUtils.h"
#include "kordan/utils/kdStrUtils.h"
#include "kordan/utils/kdTokenizer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(kdRound, ModesAndDecimals)
{
    struct Case { int mode; int decimals; long double value; double expected; };
    const Case cases[] = {
        {0, 1, 0.25L, 0.3},
        {0, 1, -0.25L, -0.3},
        {1, 2, 2.671L, 2.68},
        {2, 2, -2.671L, -2.68},
        {1, 0, -2.5L, -2},
        {0, 0, 2.5L, 3},            // away from zero, unlike the banker's Round
        {0, -2, 1234.5L, 1235},     // no decimals below 1
        {1, 2, 1.1, 1.1},           // 110.0000000000000089 is taken back to 110 before the ceiling
        {2, 2, 0.29, 0.29},         // and 28.999999999999998 to 29 before the floor
        {0, 8, 1e-9L, 0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(static_cast<double>(kdRound(c.mode, c.decimals, c.value)), c.expected)
            << c.mode << " " << c.decimals << " " << static_cast<double>(c.value);
    EXPECT_EQ(kdRound(0, 4000, 1e300L), 1e300L); // overflow: the value unchanged
}

TEST(kdCompareFloat, ToleranceRelativeToTheSmaller)
{
    EXPECT_EQ(kdCompareFloat(1.0L, 1.0L + 1e-13L, 0), 0);
    EXPECT_EQ(kdCompareFloat(2, 1, 0), 1);
    EXPECT_EQ(kdCompareFloat(1, 2, 0), -1);
    EXPECT_EQ(kdCompareFloat(1e6L, 1e6L + 1e-7L, 0), 0);
    EXPECT_EQ(kdCompareFloat(1e6L, 1e6L + 1e-5L, 0), -1);
    EXPECT_EQ(kdCompareFloat(1.0L, 1.05L, 0.1L), 0);
    EXPECT_TRUE(kdSameFloat(0, 1e-12L, 0));
    EXPECT_FALSE(kdSameFloat(0, 2e-12L, 0));
}

TEST(kdStrToFloatEx, IgnoresGroupingBlanksAndCurrency)
{
    EXPECT_EQ(kdStrToFloatEx(QStringLiteral("1 234,50 €")), 1234.5L);
    EXPECT_EQ(kdStrToFloatEx(QStringLiteral("1\u00A0234,50\u00A0€")), 1234.5L);
    EXPECT_EQ(kdStrToFloatEx(QStringLiteral("-12")), -12);
    EXPECT_THROW(kdStrToFloatEx(QStringLiteral("1.234,50")), EConvertError);
    EXPECT_THROW(kdStrToFloatEx(QStringLiteral("€")), EConvertError);
}

TEST(kdFormatDigits, SectionsAndSeparator)
{
    struct Case { const char *format; bool thousands; long double value; bool decimals; int expected; };
    const Case cases[] = {
        {",0.00;-,0.00;0.00", true, 1, true, 2},
        {",0.00;-,0.00;0.00", true, -3, false, 1},
        {",0.00;-,0.00;0.000", true, 0, true, 3},
        {"0.0;-0.000", false, -1, true, 3},
        {"0.0;-0.000", false, 0, true, 1},
        {"#,##0", true, 5, false, 4},
        {"#,##0", false, 5, false, 5},
        {"0.", false, 5, true, 0},
        {"  ", false, 5, true, 0},
        {"-", false, 5, false, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdFormatDigits(QString::fromLatin1(c.format), c.thousands, QLatin1Char('.'), c.value, c.decimals),
                  c.expected) << c.format << " " << static_cast<double>(c.value);
}

TEST(kdStrUtils, RemoveChar)
{
    EXPECT_EQ(kdRemoveChar(QStringLiteral("1 234 567"), QLatin1Char(' ')), QStringLiteral("1234567"));
    EXPECT_EQ(kdRemoveChar(QString(), QLatin1Char(' ')), QString());
}

TEST(kdFileUtils, NamesAndSeparators)
{
    struct Case { const char *path; const char *name; };
    const Case cases[] = {
        {"C:\\Dossier\\Fichier.txt", "Fichier"}, {"/home/u/a.b.xml", "a.b"}, {"sans", "sans"}, {"dir/", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(kdExtractFileNameOnly(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;

    QString empty;
    kdAddBackslash(empty);
    EXPECT_EQ(empty, QStringLiteral("/"));
    QString drive = QStringLiteral("C:\\");
    kdAddBackslash(drive);
    EXPECT_EQ(drive, QStringLiteral("C:\\"));
    EXPECT_EQ(kdIncludeBackslash(QStringLiteral("/tmp/x")), QStringLiteral("/tmp/x/"));
    EXPECT_EQ(kdIncludeBackslash(QStringLiteral("/tmp/x/")), QStringLiteral("/tmp/x/"));
}

TEST(kdFileUtils, FileInfoOrReadError)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("f.dat"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12345");
    }
    TDateTime date = 0;
    qint64 size = 0;
    kdGetFileInfo(file, date, size);
    EXPECT_EQ(size, 5);
    EXPECT_NEAR(date, Now(), 1.0 / 24);

    const QString missing = dir.filePath(QStringLiteral("absent.dat"));
    try {
        kdGetFileInfo(missing, date, size);
        FAIL();
    } catch (const EKDInfoError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur lors de la lecture de ") + missing);
    }
}

TEST(kdFileUtils, TempPathIsPrivate)
{
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString path = kdGetTempPath();
    qputenv("XDG_RUNTIME_DIR", saved);

    EXPECT_TRUE(path.startsWith(runtime.path()));
    EXPECT_TRUE(path.endsWith(QLatin1Char('/')));
    const QFileInfo info(path);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

TEST(kdTokenizer, ReadersMoveThePosition)
{
    int pos = 0;
    const QString text = QStringLiteral("\t\r\n abc.d_e\\f+'x y'z \"q");
    kdSkipBlanks(text, pos);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(kdReadIdent(text, pos), QStringLiteral("abc.d_e\\f"));
    EXPECT_EQ(text.at(pos), QLatin1Char('+'));
    ++pos;
    int again = pos;
    EXPECT_EQ(kdReadQuoted(text, pos, true), QStringLiteral("'x y'"));
    EXPECT_EQ(kdReadQuoted(text, again, false), QStringLiteral("x y"));
    EXPECT_EQ(pos, again);
    EXPECT_EQ(text.at(pos), QLatin1Char('z'));
    pos = static_cast<int>(text.indexOf(QLatin1Char('"')));
    EXPECT_EQ(kdReadQuoted(text, pos, false), QStringLiteral("q")); // unclosed: to the end
    EXPECT_EQ(pos, text.size());
    EXPECT_TRUE(kdIsBlank(QChar(0)));
    EXPECT_FALSE(kdIsIdentChar(QLatin1Char('-')));
}

TEST(TKDStringList, NoLimitAtCreation)
{
    TKDStringList list{QStringLiteral("a")};
    EXPECT_EQ(list.MaxSize, 0);
    EXPECT_EQ(list.Count(), 1);
}

TEST(kdFormatVariant, TextByTypeMaskAndFormat)
{
    const TDateTime day = EncodeDate(2026, 12, 14);
    const TDateTime nineOFive = EncodeTime(9, 5, 0, 0);
    struct Case { Variant value; TFieldType type; QString mask; QString display; QString expected; };
    const Case cases[] = {
        {Variant(QStringLiteral("abc")), ftString, QString(), QString(), QStringLiteral("abc")},
        {Variant(42), ftInteger, QString(), QString(), QStringLiteral("42")},
        {Variant(1234), ftInteger, QString(), QStringLiteral("#,##0"), QString::fromUtf8("1\u00A0234")},
        {Variant(1234.5), ftFloat, QString(), QString(), QStringLiteral("1234,5")},
        {Variant(1234.5), ftCurrency, QString(), QString(), QString::fromUtf8("1\u00A0234,50 €")},
        {Variant(0.5), ftFloat, QString(), QStringLiteral("0.00 %"), QStringLiteral("0,50 %")},
        // The mask decides between two- and four-digit years.
        {Variant::fromDateTime(day), ftDate, QStringLiteral("!99/99/00;1;_"), QString(), QStringLiteral("14/12/26")},
        {Variant::fromDateTime(day), ftDate, QStringLiteral("!99/99/0000;1;_"), QString(), QStringLiteral("14/12/2026")},
        // A one-digit first hour position gives a one-digit hour.
        {Variant::fromDateTime(nineOFive), ftTime, QStringLiteral("!90:00;1;_"), QString(), QStringLiteral("9:05")},
        {Variant::fromDateTime(nineOFive), ftTime, QStringLiteral("!99:99;1;_"), QString(), QStringLiteral("09:05")},
        {Variant::Null(), ftFloat, QString(), QString(), QString()},
    };
    for (const Case &c : cases) {
        QString text = QStringLiteral("before");
        kdFormatVariant(c.value, c.type, c.mask, text, 15, c.display);
        EXPECT_EQ(text, c.expected) << c.expected.toStdString();
    }
    QString untouched = QStringLiteral("before");
    kdFormatVariant(Variant(QStringLiteral("x")), ftBlob, QString(), untouched, 15, QString());
    EXPECT_EQ(untouched, QStringLiteral("before"));
    QString text;
    EXPECT_THROW(kdFormatVariant(Variant(40000), ftSmallint, QString(), text, 15, QString()), EOverflow);
}
