// The interface file reader: iterations by parent and filter, field
// descriptions and kinds, the sort-field filter, cursors, bad files and a
// fuzz of the reader.
#include "reportg/model/support/InterfaceFileFixture.h"
#include "support/MutationFuzzer.h"
#include "support/RaisedMessage.h"
#include "reportg/model/design/TRGIniReader.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Lists from wherever the reader was last positioned, as name/alias/description. An empty alias
// leaves two slashes together, as in "CLIENTS//Clients".
QStringList iniListedIterations(TRGReaderDesigning &reader)
{
    QStringList names;
    while (reader.NextIteration()) {
        const TRGInterfaceIteration &it = reader.CurrentIteration();
        names << QStringLiteral("%1/%2/%3").arg(it.IterationName, it.IterationAlias, it.Description);
    }
    return names;
}

// Expects the caller to have selected a parent first, since the name is searched in that listing.
// An iteration that is not found gives an empty list, which the callers catch by asserting the
// size.
QList<TRGInterfaceField> iniListedFields(TRGReaderDesigning &reader, const QString &iteration)
{
    QList<TRGInterfaceField> fields;
    if (!reader.SelectIterationByName(iteration))
        return fields;
    while (reader.NextField()) {
        TRGInterfaceField field;
        reader.GetField(field);
        fields << field;
    }
    return fields;
}

struct IniReaderTest : ::testing::Test
{
    // The fixture of files is declared before the reader, so it is built first and destroyed last,
    // and the sample file is there for as long as the reader is.
    void SetUp() override { reader.SetFileName(files.sample()); }

    InterfaceFileFixture files;
    TRGIniReader reader{nullptr};
};

TEST_F(IniReaderTest, ListsIterationsByParentAndFilter)
{
    struct Case
    {
        const char *what;
        std::uint8_t filter;
        QString parent;
        QStringList expected;
    };
    // One reader runs through the whole table, so a case also checks that nothing remains of the
    // one before. FACTURES shows where the texts come from: "FACTURES//Factures" in the full
    // listing, but "FACTURES/FAC/Factures du client" under CLIENTS, whose own section gives the
    // alias and description.
    const Case cases[] = {
        {"top level: only piece 1 \"Y\"", 0, QString(), {"CLIENTS//Clients"}},
        {"every iteration, file order", 0, rgEveryIterationParent,
         {"CLIENTS//Clients", "FACTURES//Factures", "LIGNES//Lignes de facture", "UniqueFields//Champs uniques"}},
        {"children: alias then description", 0, QStringLiteral("clients"), {"FACTURES/FAC/Factures du client"}},
        {"unique fields added last at the top level", rgrfUniqueFields, QString(),
         {"CLIENTS//Clients", "UniqueFields//Champs uniques"}},
        {"unique fields of a parent from its \"~\" section", rgrfUniqueFields, QStringLiteral("CLIENTS"),
         {"FACTURES/FAC/Factures du client", "UniqueFields/UNI/Uniques du client"}},
        {"unique fields listed once in the every-iteration listing", rgrfUniqueFields, rgEveryIterationParent,
         {"CLIENTS//Clients", "FACTURES//Factures", "LIGNES//Lignes de facture", "UniqueFields//Champs uniques"}},
        {"a parent without section has no child", 0, QStringLiteral("LIGNES"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The filter decides whether the unique fields join the listing, so it is set before the
        // parent is selected.
        reader.SetFilter(c.filter);
        reader.SelectParentIteration(c.parent);
        EXPECT_EQ(iniListedIterations(reader), c.expected);
    }
}

TEST_F(IniReaderTest, ReadsUniqueFieldsWithTheirKinds)
{
    reader.SetFilter(rgrfUniqueFields);
    reader.SelectParentIteration(rgEveryIterationParent);
    // Asked for in lower case, while IterationPath below comes back as "UniqueFields": the search
    // ignores case and the result keeps the file's spelling.
    const QList<TRGInterfaceField> fields = iniListedFields(reader, QStringLiteral("uniquefields"));
    // This has to stop the test on failure: fields[4] is read below, and the loop runs over the
    // fields while indexing a table of exactly five kinds.
    ASSERT_EQ(fields.size(), 5);

    const TRGInterfaceField &societe = fields[0];
    EXPECT_EQ(societe.Name, QStringLiteral("SOCIETE"));
    EXPECT_EQ(societe.Description, QStringLiteral("Société"));
    EXPECT_EQ(societe.DataType, rgdtAlphanumeric);
    EXPECT_EQ(societe.Size, 30u);
    EXPECT_TRUE(societe.Edit);
    EXPECT_EQ(societe.IterationPath, QStringLiteral("UniqueFields"));

    // Kinds in file order, matched by index. The fourth field is still listed, with kind 0, and is
    // not dropped.
    const TRGFieldKind kinds[] = {rgfkUnique, rgfkDetail, rgfkArray, 0, rgfkUnique};
    for (int i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].FieldKind, kinds[i]) << fields[i].Name.toStdString();

    const TRGInterfaceField &riche = fields[4];
    EXPECT_EQ(riche.Size, 0u) << "a length that is no number";
    EXPECT_FALSE(riche.Edit);
    EXPECT_TRUE(riche.AllowRichText);
    EXPECT_EQ(riche.RichTextKind, 1);
    EXPECT_EQ(fields[2].DataType, rgdtNumeric);
}

TEST_F(IniReaderTest, ReadsIterateAndSortFields)
{
    // CLIENTS could be reached from the top level too, but selecting every iteration makes the
    // search independent of the parent.
    reader.SelectParentIteration(rgEveryIterationParent);
    QList<TRGInterfaceField> fields = iniListedFields(reader, QStringLiteral("CLIENTS"));
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[0].FieldKind, rgfkIterate);
    EXPECT_EQ(fields[0].DisplayFormat, QStringLiteral("@"));
    EXPECT_EQ(fields[0].Size, 8u);
    EXPECT_EQ(fields[0].IterationPath, QStringLiteral("CLIENTS"));
    EXPECT_EQ(fields[2].DataType, rgdtCurrency);
    EXPECT_EQ(fields[2].DisplayFormat, QStringLiteral("# ##0,00 €")) << "CP1252 0x80";
    EXPECT_EQ(fields[2].Size, 0u) << "the length is read for alphanumeric fields only";
    // The kind is remembered after the cursor has passed the last field; it is not cleared at the
    // end of the list.
    EXPECT_EQ(reader.LastFieldKind(), rgfkIterate);

    // The sort fields: keys of "#" that "$" lists too, in the "#" order.
    reader.SetFilter(rgrfSortFields);
    reader.SelectParentIteration(rgEveryIterationParent);
    // Without the filter CLIENTS gave CODE, NOM and SOLDE. SOLDE is not in the "$" section and
    // drops out, and the two left change kind from iterate to sort field.
    fields = iniListedFields(reader, QStringLiteral("CLIENTS"));
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].Name, QStringLiteral("CODE"));
    EXPECT_EQ(fields[1].Name, QStringLiteral("NOM"));
    EXPECT_EQ(fields[0].FieldKind, rgfkSortField);
    EXPECT_EQ(fields[1].FieldKind, rgfkSortField);
}

TEST_F(IniReaderTest, CursorsFindAndReset)
{
    reader.SelectParentIteration(rgEveryIterationParent);
    ASSERT_TRUE(reader.SelectIterationByName(QStringLiteral("clients")));
    // FindField moves the cursor onto the match, so GetField can follow directly, with no
    // NextField between them.
    EXPECT_TRUE(reader.FindField(QStringLiteral("solde")));
    TRGInterfaceField field;
    reader.GetField(field);
    EXPECT_EQ(field.Name, QStringLiteral("SOLDE"));
    EXPECT_FALSE(reader.FindField(QStringLiteral("ABSENT")));
    // The search for ABSENT has just failed, and FirstField must still bring the cursor back to
    // CODE.
    EXPECT_TRUE(reader.FirstField());
    reader.GetField(field);
    EXPECT_EQ(field.Name, QStringLiteral("CODE"));
    EXPECT_FALSE(reader.SelectIterationByName(QStringLiteral("ABSENT")));

    // Reset leaves the parent at a marker distinct from the empty string, which would mean the top
    // level.
    reader.Reset();
    EXPECT_EQ(reader.ParentIteration(), rgNotInitialisedParent);
    // The last fields read were iterate fields and no iteration is current.
    EXPECT_EQ(raisedMessage<Exception>([&] { reader.NextField(); }),
              QStringLiteral("TRGReaderDesigning.ReadField error"));
    // Past the end of the listing.
    reader.SelectParentIteration(QString());
    // The empty body is deliberate: the loop runs until NextIteration returns false, which leaves
    // no current iteration for NextField to read from.
    while (reader.NextIteration()) {
    }
    EXPECT_EQ(raisedMessage<Exception>([&] { reader.NextField(); }),
              QStringLiteral("TRGReaderDesigning.ReadField error"));
}

TEST_F(IniReaderTest, ReadersForTheSelectionDialog)
{
    TRGInterfaceIteration root;
    TRGInterfaceIteration child;
    QStringList children;
    bool result = true;
    // The child record carries the position. Empty, it asks for the first child; holding CLIENTS,
    // it asks for the next, and the false result ends the loop. The empty root stands for the top
    // level.
    for (reader.ReadChildIteration(result, root, child); result; reader.ReadChildIteration(result, root, child))
        children << child.IterationName;
    EXPECT_EQ(children, QStringList{"CLIENTS"});

    TRGInterfaceIteration clients;
    clients.IterationName = QStringLiteral("CLIENTS");
    QStringList names;
    TRGInterfaceField field;
    // The flag is false to start on the first field and true to go on from the previous one.
    // Passing false in the step as well would return CODE without end.
    for (reader.ReadFieldFor(result, clients, false, field); result; reader.ReadFieldFor(result, clients, true, field))
        names << field.Name;
    EXPECT_EQ(names, (QStringList{"CODE", "NOM", "SOLDE"}));
    // The test never selected this parent. ReadFieldFor did it itself, so callers must not count
    // on their own selection surviving the call.
    EXPECT_EQ(reader.ParentIteration(), rgEveryIterationParent);

    // The pickers' reader: index 0 starts again.
    reader.ReadIterationField(result, clients, field, 0);
    // The loop above had run past SOLDE, so getting CODE here shows that index 0 really starts
    // again.
    ASSERT_TRUE(result);
    EXPECT_EQ(field.Name, QStringLiteral("CODE"));
    reader.ReadIterationField(result, clients, field, 1);
    EXPECT_EQ(field.Name, QStringLiteral("NOM"));
}

TEST(TRGIniReader, ABadLineNamesTheFileAndTheLine)
{
    InterfaceFileFixture files;
    // A good file is opened first so that the failed opening has something to fall back on.
    const QString good = files.sample();
    TRGIniReader reader(nullptr);
    reader.SetFileName(good);
    const QString bad = files.write("[Iterations]\r\nCLIENTS=Clients|Y\r\nune ligne sans egal\r\n",
                                    QStringLiteral("mauvais.ini"));
    // The file is parsed while its name is being set, so the exception comes from SetFileName and
    // not from a later read.
    const QString message = raisedMessage<EIniFileException>([&] { reader.SetFileName(bad); });
    EXPECT_TRUE(message.contains(bad)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("ligne 3"))) << message.toStdString();
    // The file that was open stays open.
    EXPECT_EQ(reader.GetFileName(), good);
    // No parent has been selected on this reader, and the listing is that of the top level.
    EXPECT_EQ(iniListedIterations(reader), QStringList{"CLIENTS//Clients"});
}

// A mutated file may either be read or be refused with EIniFileException. Any other exception
// leaves the target function and is not accepted here.
TEST(TRGIniReader, FuzzedFilesReadOrRefuseCleanly)
{
    InterfaceFileFixture files;
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("interface-file");
    target.seeds = {QByteArray(sampleInterfaceFile())};
    // Fragments with a meaning in the format, so that mutations reach past the line parser:
    // section marks, separators, a whole child section. The last one needs its explicit length,
    // because a plain C string would end at the zero byte and be empty.
    target.tokens = {"[", "]", "=", "|", "Y", "\r\n", "[%CLIENTS]\r\nCLIENTS=A|B\r\n", "[Iterations]", "#", "$", "~",
                     "UniqueFields", "\"", ";", "\x80", QByteArray("\0", 1)};
    target.defaultCases = 300;
    // One path serves the whole run; its content is replaced before a new reader opens it.
    const QString path = files.dir.filePath(QStringLiteral("fuzz.ini"));
    target.read = [&](const QByteArray &bytes) {
        testsupport::writeAll(path, bytes);
        // A new reader for each input, so that a failure depends on those bytes alone and can be
        // repeated.
        TRGIniReader reader(nullptr);
        try {
            // Only the opening is guarded. Once a file has been accepted, listing it must not
            // raise anything, even EIniFileException.
            reader.SetFileName(path);
        } catch (const EIniFileException &) {
            return;
        }
        // Three filters by three parents make nine passes over an accepted file. The cast gives
        // the bare 0 the type of the filter constants, as the elements of a braced list in a for
        // loop must share one type.
        for (std::uint8_t filter : {std::uint8_t(0), rgrfUniqueFields, rgrfSortFields}) {
            reader.SetFilter(filter);
            for (const QString &parent : {QString(), rgEveryIterationParent, QStringLiteral("CLIENTS")}) {
                reader.SelectParentIteration(parent);
                // Nothing is compared here; the cursors are simply run to their end, which also
                // requires that both loops finish.
                while (reader.NextIteration())
                    while (reader.NextField()) {
                    }
            }
        }
    };
    testsupport::runFuzzTarget(target);
}

} // namespace
