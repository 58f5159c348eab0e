// A detail table follows its master's row: document lines under their
// document, on the detail's primary key.
#include "PxlibTableWriter.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/paradox/TTable.h"
#include "platform/rtl/Exceptions.h"
#include "support/RaisedMessage.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a master of three documents and a detail of six lines, then checks which lines the detail
// shows as the master moves, opens, closes or goes away. The link runs from docen through source
// to docli: the detail's leading key fields are matched with the master fields of the current
// document. SetUp only creates the files; each test opens the tables and makes the link itself,
// since the order of those steps is part of what is checked.
class MasterDetail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running.
        ASSERT_TRUE(dir.isValid());
        {
            PxlibTableWriter docen(dir.filePath(QStringLiteral("DOCEN.DB")), {{"Nr", 'A', 8}, {"Typdoc", 'A', 2}}, 2);
            for (const char *nr : {"D1", "D2", "D3"}) {
                docen.setAlpha(0, nr);
                docen.setAlpha(1, "FA");
                docen.append();
            }
        }
        // The first three fields form the key. The rows below are added out of key order, so a
        // sorted result shows that the key is followed and not the file.
        PxlibTableWriter docli(dir.filePath(QStringLiteral("DOCLI.DB")),
                               {{"Nr", 'A', 8}, {"Typdoc", 'A', 2}, {"Ligne", 'I', 4}, {"Tva", 'A', 3}}, 3);
        // D2 has no lines; D1 has lines of another type too.
        const struct { const char *nr; const char *type; int line; } lines[] = {
            {"D3", "FA", 1}, {"D1", "FA", 2}, {"D1", "FA", 1}, {"D1", "BL", 1}, {"D3", "FA", 2}, {"D3", "FA", 3},
        };
        for (const auto &l : lines) {
            docli.setAlpha(0, l.nr);
            docli.setAlpha(1, l.type);
            docli.setInteger(2, l.line);
            docli.setAlpha(3, "T1");
            docli.append();
        }
    }

    // The folder and table name must be set before Open. Tests pass lower-case names without
    // ".DB", so opening also relies on the file being found in any case.
    void open(TTable &table, const char *name)
    {
        table.SetDatabaseName(dir.path());
        table.SetTableName(QString::fromLatin1(name));
        table.Open();
    }

    // Gives each visible row as text, such as "D1/FA/1". It starts from First, so the cursor's
    // place beforehand does not matter, but it leaves the detail at its end.
    static QStringList linesOf(TTable &detail)
    {
        QStringList lines;
        for (detail.First(); !detail.Eof(); detail.Next())
            lines << detail.FieldByName(QStringLiteral("Nr"))->AsString() + QLatin1Char('/')
                         + detail.FieldByName(QStringLiteral("Typdoc"))->AsString() + QLatin1Char('/')
                         + detail.FieldByName(QStringLiteral("Ligne"))->AsString();
        return lines;
    }

    // Members are destroyed in reverse order, so the source and both tables are gone before the
    // folder is removed.
    QTemporaryDir dir;
    TTable docen;
    TTable docli;
    TDataSource source;
};

} // namespace

TEST_F(MasterDetail, DetailShowsTheLinesOfTheMasterRow)
{
    open(docen, "docen");
    source.SetDataSet(&docen);
    docli.SetMasterSource(&source);
    docli.SetMasterFields(QStringLiteral("Nr;Typdoc"));
    open(docli, "docli");

    // The master opens on D1/FA, so two of D1's three lines show; D1/BL/1 differs in Typdoc.
    EXPECT_EQ(linesOf(docli), (QStringList{"D1/FA/1", "D1/FA/2"}));
    EXPECT_EQ(docli.RecordCount(), 2);
    docen.Next();
    EXPECT_TRUE(docli.Bof() && docli.Eof()) << "a document without lines shows none";
    EXPECT_EQ(docli.RecordCount(), 0);
    docen.Next();
    EXPECT_EQ(linesOf(docli), (QStringList{"D3/FA/1", "D3/FA/2", "D3/FA/3"}));
    // The detail was left at the end of D3's lines; the next check reads it without calling First,
    // so the move of the master alone must reposition it.
    docen.First();
    EXPECT_EQ(docli.FieldByName(QStringLiteral("Nr"))->AsString(), QStringLiteral("D1"))
        << "the detail moves to its first line when the master moves";
}

TEST_F(MasterDetail, FewerMasterFieldsThanTheKeyMatchItsLeadingFields)
{
    open(docen, "docen");
    source.SetDataSet(&docen);
    docli.SetMasterSource(&source);
    docli.SetMasterFields(QStringLiteral("Nr"));
    open(docli, "docli");
    // Only Nr is matched, so both types of D1 show, with BL before FA as in the key.
    EXPECT_EQ(linesOf(docli), (QStringList{"D1/BL/1", "D1/FA/1", "D1/FA/2"}));
}

TEST_F(MasterDetail, WithoutAnOpenMasterEveryRowShows)
{
    // The source is attached while docen is still closed, so the link has no row to follow yet.
    source.SetDataSet(&docen);
    docli.SetMasterSource(&source);
    docli.SetMasterFields(QStringLiteral("Nr;Typdoc"));
    open(docli, "docli");
    EXPECT_EQ(docli.RecordCount(), 6) << "master closed";

    open(docen, "docen");
    EXPECT_EQ(docli.RecordCount(), 2) << "master opened";
    docen.Close();
    EXPECT_EQ(docli.RecordCount(), 6) << "master closed again";

    open(docen, "docen");
    // The master is open again here, so the count can return from 2 to 6 only because the link is
    // gone.
    docli.SetMasterSource(nullptr);
    EXPECT_EQ(docli.RecordCount(), 6) << "link removed";
}

TEST_F(MasterDetail, MasterFieldsBeyondTheIndexAreRefused)
{
    open(docen, "docen");
    source.SetDataSet(&docen);
    docli.SetMasterSource(&source);
    // Four names against a key of three fields. Both names exist in the two tables, so an unknown
    // field is not the cause of the error.
    docli.SetMasterFields(QStringLiteral("Nr;Typdoc;Nr;Typdoc"));
    EXPECT_TRUE(testsupport::raisedMessage<EDatabaseError>([&] { open(docli, "docli"); })
                    .contains(QStringLiteral("Nr;Typdoc;Nr;Typdoc")));
    // A refused link must not leave the table half open.
    EXPECT_FALSE(docli.Active());
}

TEST_F(MasterDetail, EitherCanBeDestroyedFirst)
{
    // Held by pointers instead of the fixture's members, so that the test chooses the order of
    // destruction.
    auto master = std::make_unique<TTable>();
    auto masterSource = std::make_unique<TDataSource>();
    open(*master, "docen");
    masterSource->SetDataSet(master.get());
    auto detail = std::make_unique<TTable>();
    detail->SetMasterSource(masterSource.get());
    detail->SetMasterFields(QStringLiteral("Nr"));
    open(*detail, "docli");
    master.reset(); // the source loses its dataset: the detail shows every row
    EXPECT_EQ(detail->RecordCount(), 6);
    // The detail goes while the source is still alive, so the source must not keep a link to it.
    detail.reset();
    masterSource.reset();

    // The source freed before the detail.
    master = std::make_unique<TTable>();
    masterSource = std::make_unique<TDataSource>();
    open(*master, "docen");
    masterSource->SetDataSet(master.get());
    detail = std::make_unique<TTable>();
    detail->SetMasterSource(masterSource.get());
    detail->SetMasterFields(QStringLiteral("Nr"));
    open(*detail, "docli");
    EXPECT_EQ(detail->RecordCount(), 3);
    // The master stays open, so the detail must drop its pointer to the freed source by itself and
    // go from D1's three lines back to all six.
    masterSource.reset();
    EXPECT_EQ(detail->MasterSource(), nullptr);
    EXPECT_EQ(detail->RecordCount(), 6);
}
