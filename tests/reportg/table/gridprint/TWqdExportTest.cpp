// The export settings holder: its options at creation, copies, and the
// file name it computes.
#include "reportg/table/gridprint/TWqdExport.h"

#include <gtest/gtest.h>

// Drives the holder through its setters and accessors alone; no test starts an export. Options are
// reached in two ways: SetOptions() takes over a whole set by value, while Options() gives a
// pointer through which single fields are read or changed in place. FileName() is computed from
// three inputs, the name, the default folder and the suffix in the options, so it is asked for
// after all three are set. The free function DefaultExportOptions() is checked separately from
// what a new holder starts with.
TEST(TWqdExport, StartsWithVariableRecordsOverridingWithHeaderAndNoSuffix)
{
    TWqdExport exporter(nullptr);
    EXPECT_TRUE(exporter.Options()->FileSuffix.isEmpty());
    EXPECT_EQ(exporter.Options()->RcrdSize, ersVariable);
    EXPECT_TRUE(exporter.Options()->DoOverride);
    EXPECT_TRUE(exporter.Options()->DoHeader);
}

TEST(TWqdExport, SettingOptionsCopiesAllTen)
{
    TExportOptions options;
    // The suffix, record size and two flags differ from what a new holder starts with, so a field
    // that SetOptions() left out would show its old value.
    options.FormatType = eftPredefined;
    options.Lib = QStringLiteral("lib");
    options.FldPrefix = QStringLiteral("<");
    options.FldSuffix = QStringLiteral(">");
    options.FldSeparator = QStringLiteral(";");
    options.RcrdSeparator = QStringLiteral("|");
    options.FileSuffix = QStringLiteral("csv");
    options.RcrdSize = ersFixed;
    options.DoOverride = false;
    options.DoHeader = false;
    TWqdExport exporter(nullptr);
    exporter.SetOptions(&options);
    // Altering the source after the call separates a copy from a kept pointer: with a pointer, Lib
    // would now read "changed afterwards".
    options.Lib = QStringLiteral("changed afterwards");
    const TExportOptions &copy = *exporter.Options();
    EXPECT_EQ(copy.FormatType, eftPredefined);
    EXPECT_EQ(copy.Lib, QStringLiteral("lib"));
    EXPECT_EQ(copy.FldPrefix, QStringLiteral("<"));
    EXPECT_EQ(copy.FldSuffix, QStringLiteral(">"));
    EXPECT_EQ(copy.FldSeparator, QStringLiteral(";"));
    EXPECT_EQ(copy.RcrdSeparator, QStringLiteral("|"));
    EXPECT_EQ(copy.FileSuffix, QStringLiteral("csv"));
    EXPECT_EQ(copy.RcrdSize, ersFixed);
    EXPECT_FALSE(copy.DoOverride);
    EXPECT_FALSE(copy.DoHeader);
}

TEST(TWqdExport, DefaultOptionsQuoteFieldsWithGuillemetSeparators)
{
    // These belong to the free function, not to a new holder, and no TWqdExport takes part. Field
    // prefix and suffix are the same double quote.
    const TExportOptions &options = DefaultExportOptions();
    EXPECT_EQ(options.FldPrefix, QStringLiteral("\""));
    EXPECT_EQ(options.FldSuffix, QStringLiteral("\""));
    EXPECT_EQ(options.FldSeparator, QStringLiteral("»"));
    EXPECT_EQ(options.RcrdSeparator, QStringLiteral("¶"));
    EXPECT_TRUE(options.FileSuffix.isEmpty());
    EXPECT_EQ(options.RcrdSize, ersVariable);
    EXPECT_TRUE(options.DoHeader);
}

TEST(TWqdExport, FileNameTakesFolderAndSuffix)
{
    struct Case
    {
        const char *name;
        const char *folder;
        const char *suffix;
        const char *expected;
    };
    // The suffix replaces an extension already there: "/data/liste.csv" with ".txt" gives
    // "/data/liste.txt", not "liste.csv.txt". A default folder replaces the name's own folder, and
    // its closing slash is not doubled: "liste" with "/tmp/export/" gives "/tmp/export/liste".
    const Case cases[] = {
        {"/data/liste", "", "", "/data/liste"},
        {"/data/liste", "", "txt", "/data/liste.txt"},
        // A suffix given with its dot gets no second one.
        {"/data/liste", "", ".txt", "/data/liste.txt"},
        {"/data/liste.csv", "", ".txt", "/data/liste.txt"},
        {"/data/liste", "/tmp/export", ".txt", "/tmp/export/liste.txt"},
        {"liste", "/tmp/export/", "", "/tmp/export/liste"},
        // No name part: no file name.
        {"/tmp/export/", "", ".txt", ""},
        {"", "/tmp/export", ".txt", ""},
    };
    // A new holder for each row keeps one row's folder or suffix out of the next. The message
    // repeats the three inputs, since the line of the check alone would not tell which row failed.
    for (const Case &c : cases) {
        TWqdExport exporter(nullptr);
        exporter.SetFileName(QString::fromUtf8(c.name));
        exporter.SetDefaultFolder(QString::fromUtf8(c.folder));
        exporter.Options()->FileSuffix = QString::fromUtf8(c.suffix);
        EXPECT_EQ(exporter.FileName(), QString::fromUtf8(c.expected)) << c.name << " / " << c.folder << " / " << c.suffix;
    }
}
