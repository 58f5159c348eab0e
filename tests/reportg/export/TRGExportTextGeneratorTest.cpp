// The text export, driven by the layout engine: what bytes reach the file
// for records, separators, record ends, appending and field formats; the
// save dialog; a file that cannot be written.
#include "ExportRun.h"

#include "reportg/export/TRGExportTextGenerator.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/export/TRGExportRecordingGenerator.h"
#include "support/ScriptedReportUi.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using exporttest::ExportRun;

// An iteration over "LIGNES" in a body, rows of columns A, B.
TRGIteration *textTestLines(ExportRun &r, const QList<rgfixtures::TableRow> &rows)
{
    // The host's rows are tied to the iteration by name: "LIGNES" has to be the same in
    // addIteration and setRows, or the iteration would not find them.
    TRGStructure *body = r.fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 300);
    TRGIteration *lines = r.fx.builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 0, 40);
    r.fx.host->setRows(QStringLiteral("LIGNES"), rows);
    return lines;
}

// The rectangle matters as much as the column: the text export decides from the fields' positions
// which of them share a record. From column "A" come the names "ChampA" for the data field and
// "ZoneA" for the control.
TRGField *textTestField(ExportRun &r, TRGIteration *lines, const QString &column, const QRect &rect,
                        TRGDataType type = rgdtAlphanumeric)
{
    TRGCustomField *field = r.fx.builder.addIterateField(QStringLiteral("Champ") + column, column, type, lines);
    return r.fx.builder.addFieldControl(QStringLiteral("Zone") + column, field, lines, rect);
}

// One layout with its settings, and the exact bytes that running it must leave in the file.
struct TextCase
{
    const char *what;
    // Called on a fresh run whose separator is already ';', so a case only sets what differs from
    // that.
    std::function<void(ExportRun &)> build;
    QByteArray expected;
};

TEST(TRGExportTextGenerator, WritesRecordsAsTheLayoutPlacesFields)
{
    using Rows = QList<rgfixtures::TableRow>;
    const Rows twoRows{{{"A", "a1"}, {"B", "b1"}}, {{"A", "a2"}, {"B", "b2"}}};
    // Both fields have top 0, so each row gives one record: "a1;b1;" and then "a2;b2;". CR LF
    // stands between the records and not after the last.
    const auto twoOnALine = [twoRows](ExportRun &r) {
        TRGIteration *lines = textTestLines(r, twoRows);
        textTestField(r, lines, QStringLiteral("A"), QRect(0, 0, 60, 20));
        textTestField(r, lines, QStringLiteral("B"), QRect(100, 0, 60, 20));
    };
    const QList<TextCase> cases{
        {"a separator after every field; a new occurrence ends the record with CR LF", twoOnALine,
         "a1;b1;\r\na2;b2;"},
        {"no separator: values side by side",
         [&](ExportRun &r) {
             twoOnALine(r);
             r.settings().SetSeparateChar(QChar());
         },
         "a1b1\r\na2b2"},
        {"tops that differ but overlap the line make one record; below it, a new one",
         [](ExportRun &r) {
             // A covers 0 to 20 and B 10 to 30, so B's top lies within A's line and joins its
             // record. C starts at 30, below that line, and opens the next record.
             TRGIteration *lines = textTestLines(r, Rows{{{"A", "a"}, {"B", "b"}, {"C", "c"}}});
             textTestField(r, lines, QStringLiteral("A"), QRect(0, 0, 60, 20));
             textTestField(r, lines, QStringLiteral("B"), QRect(100, 10, 60, 20));
             textTestField(r, lines, QStringLiteral("C"), QRect(0, 30, 60, 10));
         },
         "a;b;\r\nc;"},
        {"a field of another structure starts a record, whatever its top",
         [](ExportRun &r) {
             // The title and field A both have top 0 in their own structures. Positions alone
             // would put them on one line, so it is the change of structure that must end the
             // record.
             TRGStructure *head = r.fx.builder.addStructure(TRGReport::HighDocumentIndex, QStringLiteral("Haut"), 40);
             TRGField *title = r.fx.builder.addFieldControl(QStringLiteral("Titre"), nullptr, head, QRect(0, 0, 80, 20));
             title->SetFixedText(QStringLiteral("titre"));
             TRGIteration *lines = textTestLines(r, Rows{{{"A", "a"}}});
             textTestField(r, lines, QStringLiteral("A"), QRect(0, 0, 60, 20));
         },
         "titre;\r\na;"},
        {"record end \"§\": records follow one another",
         [&](ExportRun &r) {
             twoOnALine(r);
             // 0xA7 is "§", the one value that stands for no record end at all; other characters,
             // as in the next case, are written between records.
             r.settings().SetCarriageReturnChar(QChar(0xA7));
         },
         "a1;b1;a2;b2;"},
        {"another record end character is written as it is, and none after the last record",
         [&](ExportRun &r) {
             twoOnALine(r);
             r.settings().SetCarriageReturnChar(QLatin1Char('|'));
         },
         "a1;b1;|a2;b2;"},
        {"appending: one line break before the first new record",
         [&](ExportRun &r) {
             // The write mode is left alone here, since appending is the default. The old content
             // has no line end of its own, so the export has to add one.
             twoOnALine(r);
             // The QFile closes as the lambda ends, so the old bytes are on disk before the run
             // starts. ASSERT_TRUE leaves only this lambda, which is allowed because it returns
             // void.
             QFile old(r.path);
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             old.write("ancien");
         },
         "ancien\r\na1;b1;\r\na2;b2;"},
        {"rewriting: the old content goes",
         [&](ExportRun &r) {
             twoOnALine(r);
             r.settings().SetFileWriteMode(rgwmErase);
             QFile old(r.path);
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             old.write("ancien");
         },
         "a1;b1;\r\na2;b2;"},
        {"a size-5 right-aligned text of two characters is filled on the left",
         [](ExportRun &r) {
             // Size 5 less the two characters of "ab" leaves three places for '*'. They go on the
             // left because the field is right-aligned.
             TRGIteration *lines = textTestLines(r, Rows{{{"A", "ab"}}});
             TRGField *code = textTestField(r, lines, QStringLiteral("A"), QRect(0, 0, 60, 20));
             code->CustomField()->SetSize(5);
             code->SetAlignment(taRightJustify);
             r.settings().SetAlphanumericFillChar(QLatin1Char('*'));
         },
         "***ab;"},
        {"delimiters around alphanumeric values only; numbers filled, their decimal character replaced",
         [](ExportRun &r) {
             // The format gives 1234.5 six digits before the decimal character and two after it,
             // 001234.50. The quotes go around "ab" alone, as the second field is numeric.
             TRGIteration *lines = textTestLines(r, Rows{{{"A", "ab"}, {"N", "1234.5"}}});
             textTestField(r, lines, QStringLiteral("A"), QRect(0, 0, 60, 20));
             TRGField *amount = textTestField(r, lines, QStringLiteral("N"), QRect(100, 0, 80, 20), rgdtNumeric);
             amount->SetDisplayFormat(QStringLiteral("000000.00"));
             amount->SetAlignment(taRightJustify);
             r.settings().SetDelimiterStrChar(QLatin1Char('"'));
             r.settings().SetNumericFillChar(QLatin1Char('0'));
             r.settings().SetDecimalChar(QLatin1Char('.'));
         },
         "\"ab\";001234.50;"},
        {"CP1252 bytes", [](ExportRun &r) {
             // In windows-1252 "€" is the byte 0x80 and "œ" is 0x9C, one byte each. In the
             // expected literal the escape \x9c ends before the "u", which is no hexadecimal
             // digit.
             TRGIteration *lines = textTestLines(r, Rows{{{"A", "1 €, œuvre"}}});
             textTestField(r, lines, QStringLiteral("A"), QRect(0, 0, 160, 20));
         },
         "1 \x80, \x9cuvre;"},
    };
    for (const TextCase &c : cases) {
        // Each case gets its own report and folder, so neither settings nor a file left by one
        // case reach the next.
        ExportRun r;
        r.settings().SetSeparateChar(QLatin1Char(';'));
        c.build(r);
        r.run();
        EXPECT_EQ(r.written(), c.expected) << c.what;
    }
}

TEST(TRGExportTextGenerator, AfterTheInstallationARunWritesAFileAndWithoutItRecords)
{
    {
        // The inner scope matters: r takes the installed generators with it when it goes, so the
        // report built after it falls back to the recording generator.
        ExportRun r;
        EXPECT_NE(dynamic_cast<TRGExportTextGenerator *>(r.settings().Generator()), nullptr);
        TRGStructure *body = r.fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 100);
        r.fx.builder.addFieldControl(QStringLiteral("Seul"), nullptr, body, QRect(0, 0, 80, 20))
            ->SetFixedText(QStringLiteral("texte"));
        r.run();
        // With the settings untouched there is no separator, and a lone record gets no line end.
        EXPECT_EQ(r.written(), QByteArray("texte"));
    }
    rgfixtures::ReportBuilder builder;
    EXPECT_NE(dynamic_cast<TRGExportRecordingGenerator *>(builder.report().Export()->Generator()), nullptr);
}

TEST(TRGExportTextGenerator, WithoutAFileNameTheSaveDialogAsks)
{
    // This stands in for the user: it keeps the dialogs and messages it is given and answers a
    // save dialog with fileName. With fileName unset, the dialog counts as cancelled.
    testsupport::ScriptedReportUi ui;
    ExportRun r;
    r.settings().SetFileExtension(QStringLiteral("csv"));
    // The expression ends in a slash, so it gives a folder but no file name. That makes the export
    // ask, and the folder becomes the dialog's initial one.
    r.setFileName(QStringLiteral("\"%1/\"").arg(r.folder.path()));
    TRGStructure *body = r.fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 100);
    r.fx.builder.addFieldControl(QStringLiteral("Seul"), nullptr, body, QRect(0, 0, 80, 20))
        ->SetFixedText(QStringLiteral("texte"));

    try {
        r.run();
        ADD_FAILURE() << "a cancelled dialog goes on";
    } catch (const ERGExportError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erreur lors de l'exportation."));
    }
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].Title, QStringLiteral("Choix du fichier d'export"));
    EXPECT_EQ(ui.dialogs[0].Filter, QStringLiteral("Fichiers d'export (*.csv)|*.csv"));
    EXPECT_EQ(ui.dialogs[0].DefaultExtension, QStringLiteral("csv"));
    EXPECT_EQ(ui.dialogs[0].InitialFolder, r.folder.path() + QLatin1Char('/'));
    // The cancelled export must not leave even an empty file behind.
    EXPECT_TRUE(QDir(r.folder.path()).isEmpty());

    // The same report is run again, which also shows that a cancelled export leaves the generator
    // able to start another. The text must land in the chosen file, not under a name from the
    // settings.
    ui.fileName = r.folder.filePath(QStringLiteral("choisi.csv"));
    r.run();
    QFile chosen(ui.fileName);
    ASSERT_TRUE(chosen.open(QIODevice::ReadOnly));
    EXPECT_EQ(chosen.readAll(), QByteArray("texte"));
}

TEST(TRGExportTextGenerator, ARunWhoseLastWriteFailsTellsTheUser)
{
    // The engine ends the export when the generation is freed; a failure
    // there must reach the user rather than pass for a finished export.
    testsupport::ScriptedReportUi ui;
    ExportRun r;
    // /dev/full is a Linux device that opens normally and fails every write with "no space left",
    // so the error appears only when the buffered bytes are written out.
    r.setFileName(QStringLiteral("\"/dev/full\""));
    TRGStructure *body = r.fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 100);
    r.fx.builder.addFieldControl(QStringLiteral("Seul"), nullptr, body, QRect(0, 0, 80, 20))
        ->SetFixedText(QStringLiteral("texte"));
    // No exception comes out of this call, unlike a direct EndExport in the next test: the failure
    // is reported through the user interface.
    r.run();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Impossible d'écrire dans le fichier '/dev/full'")))
        << ui.messages[0].toStdString();
}

TEST(TRGExportTextGenerator, AFileThatCannotBeWrittenFailsNamingIt)
{
    testsupport::ScriptedReportUi ui;
    ExportRun r;
    TRGExportCustomGenerator *generator = r.settings().Generator();

    // Appending to a full disk: the bytes never arrive.
    QString full = QStringLiteral("/dev/full");
    // Opening the device succeeds, so this call must not throw; the failure belongs to EndExport.
    generator->BeginExport(full);
    generator->CloseContainer(nullptr, false);
    try {
        generator->EndExport();
        ADD_FAILURE() << "a full disk reports a finished export";
    } catch (const ERGException &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible d'écrire dans le fichier '/dev/full'")))
            << e.Message().toStdString();
    }
    // The generator is idle again after the failure, which lets the cases below go on using it.
    EXPECT_FALSE(generator->IsExporting());

    // A folder that cannot be made: the abort names the file, the user is told why.
    QFile blocker(r.folder.filePath(QStringLiteral("bloque")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString inside = r.folder.filePath(QStringLiteral("bloque/sortie.txt"));
    try {
        generator->BeginExport(inside);
        ADD_FAILURE() << "opened under a file";
    } catch (const ERGExportInvalidFilenameError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(inside));
    }
    EXPECT_FALSE(generator->IsExporting());
    // A single message in all: the full disk above was reported by its exception alone, while this
    // failure gives both an exception and a message. The exception carries just the first line,
    // and the message adds the reason after a line break.
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].startsWith(QStringLiteral("Impossible d'écrire dans le fichier '%1'\n").arg(inside)));

    // A link planted at the name is not written through.
    const QString target = r.folder.filePath(QStringLiteral("cible.txt"));
    QString link = r.folder.filePath(QStringLiteral("lien.txt"));
    // The link points to a file that does not exist. Opening the link for writing would create
    // that file, which is why its absence is checked after the refusal.
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_THROW(generator->BeginExport(link), ERGExportInvalidFilenameError);
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
