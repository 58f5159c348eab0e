#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(StringList, IndexOfIgnoresCaseUnlessAsked)
{
    TStringList list{QStringLiteral("Tva"), QStringLiteral("ÉTÉ"), QStringLiteral("tarif")};
    EXPECT_EQ(list.IndexOf(QStringLiteral("TVA")), 0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("été")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("artic")), -1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf(QStringLiteral("TVA")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Tva")), 0);
}

TEST(StringList, EditingAndIndexErrors)
{
    TStringList list;
    EXPECT_EQ(list.Add(QStringLiteral("b")), 0);
    list.Insert(0, QStringLiteral("a"));
    list.Insert(2, QStringLiteral("c")); // Count is a valid place
    list.Move(0, 2);
    EXPECT_EQ(list.toQStringList(), QStringList({"b", "c", "a"}));
    list.Exchange(0, 2);
    list.Delete(1);
    EXPECT_EQ(list.toQStringList(), QStringList({"a", "b"}));
    EXPECT_THROW(list.Strings(2), EStringListError);
    EXPECT_THROW(list.Delete(-1), EStringListError);
    EXPECT_THROW(list.Insert(3, QString()), EStringListError);
    try {
        list.Strings(5);
        ADD_FAILURE() << "no error";
    } catch (const EStringListError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Index de liste hors limites (5)"));
    }
}

TEST(StringList, SortedListKeepsOrderAndAppliesDuplicates)
{
    struct Case { TDuplicates rule; QStringList expected; bool raises; };
    const Case cases[] = {
        {dupIgnore, {"a", "B", "c"}, false},
        {dupAccept, {"a", "b", "B", "c"}, false}, // the new equal string goes before the old one
        {dupError, {"a", "B", "c"}, true},
    };
    for (const Case &c : cases) {
        TStringList list{QStringLiteral("c"), QStringLiteral("a")};
        list.SetSorted(true);
        list.SetDuplicates(c.rule);
        list.Add(QStringLiteral("B"));
        if (c.raises)
            EXPECT_THROW(list.Add(QStringLiteral("b")), EStringListError);
        else
            list.Add(QStringLiteral("b"));
        EXPECT_EQ(list.toQStringList(), c.expected) << int(c.rule);
        int index = -1;
        EXPECT_TRUE(list.Find(QStringLiteral("B"), index));
        EXPECT_EQ(index, 1); // the first equal one
        EXPECT_FALSE(list.Find(QStringLiteral("bb"), index));
        EXPECT_EQ(index, c.rule == dupAccept ? 3 : 2);
        EXPECT_THROW(list.Insert(0, QStringLiteral("z")), EStringListError);
        EXPECT_THROW(list.SetStrings(0, QStringLiteral("z")), EStringListError);
    }
}

TEST(StringList, NamesAndValues)
{
    TStringList list{QStringLiteral("PathFichiers=C:\\KPX\\Data"), QStringLiteral("sans egal"),
                     QStringLiteral("Vide="), QStringLiteral("Url=a=b")};
    EXPECT_EQ(list.Values(QStringLiteral("PATHFICHIERS")), QStringLiteral("C:\\KPX\\Data"));
    EXPECT_EQ(list.Values(QStringLiteral("Url")), QStringLiteral("a=b"));
    EXPECT_EQ(list.Values(QStringLiteral("sans egal")), QString());
    EXPECT_EQ(list.Names(1), QString());
    EXPECT_EQ(list.Names(3), QStringLiteral("Url"));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("vide")), 2);
    list.SetValues(QStringLiteral("vide"), QStringLiteral("1"));
    list.SetValues(QStringLiteral("Url"), QString()); // empty value deletes
    list.SetValues(QStringLiteral("Neuf"), QStringLiteral("x"));
    EXPECT_EQ(list.toQStringList(),
              QStringList({"PathFichiers=C:\\KPX\\Data", "sans egal", "vide=1", "Neuf=x"}));
}

TEST(StringList, DelimitedTextBothWays)
{
    struct Case { QStringList items; QString comma; };
    const Case cases[] = {
        {{"a", "b c", "d\"e", "", "f,g"}, R"(a,"b c","d""e",,"f,g")"},
        {{""}, R"("")"},
        {{}, ""},
        {{"x", ""}, "x,"},
    };
    for (const Case &c : cases) {
        TStringList list;
        for (const QString &s : c.items)
            list.Add(s);
        EXPECT_EQ(list.CommaText(), c.comma) << c.comma.toStdString();
        TStringList back;
        back.SetCommaText(c.comma);
        EXPECT_EQ(back.toQStringList(), c.items)
            << c.comma.toStdString();
    }

    struct Parse { QString text; QChar delimiter; bool strict; QStringList items; };
    const Parse parses[] = {
        {"a b, c", u',', false, {"a", "b", "c"}},                  // blanks split when not strict
        {"a b, c", u',', true, {"a b", " c"}},
        {R"("C:\Prog Files\KPX";"D:\KPX")", u';', false, {"C:\\Prog Files\\KPX", "D:\\KPX"}},
        {R"("unclosed)", u',', false, {"unclosed"}},
        {"a,,b", u',', false, {"a", "", "b"}},
    };
    for (const Parse &p : parses) {
        TStringList list;
        list.SetDelimiter(p.delimiter);
        list.SetStrictDelimiter(p.strict);
        list.SetDelimitedText(p.text);
        EXPECT_EQ(list.toQStringList(), p.items) << p.text.toStdString();
    }
}

TEST(StringList, TextUsesCrLfAndSplitsAnyLineBreak)
{
    TStringList list;
    list.SetText(QStringLiteral("un\r\ndeux\ntrois\rquatre\r\n\r\n"));
    EXPECT_EQ(list.toQStringList(), QStringList({"un", "deux", "trois", "quatre", ""}));
    EXPECT_EQ(list.Text(), QStringLiteral("un\r\ndeux\r\ntrois\r\nquatre\r\n\r\n"));
    list.SetText(QString());
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, FilesAreCp1252)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.txt"));
    TStringList list{QStringLiteral("Taux 20 € été"), QStringLiteral("Ā")};
    list.SaveToFile(path);
    EXPECT_EQ(testsupport::readAll(path), QByteArray("Taux 20 \x80 \xE9t\xE9\r\n?\r\n"));
    TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.toQStringList(), QStringList({"Taux 20 € été", "?"}));

    EXPECT_THROW(back.LoadFromFile(dir.filePath(QStringLiteral("absent.txt"))), EFOpenError);
    EXPECT_THROW(list.SaveToFile(dir.filePath(QStringLiteral("absent/x.txt"))), EFCreateError);
}
