// The rule for export file names computed from report data, and the file
// switch of the export generators that applies it.
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/export/RGExportFileName.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/export/TRGExportCustomGenerator.h"
#include "reportg/model/export/TRGExportRecordingGenerator.h"
#include "platform/rtl/EnvironmentGuard.h"
#include "support/RaisedMessage.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;
using testsupport::readAll;

namespace {

// A Wine prefix whose drive C: is a folder of the temporary folder.
struct DriveC
{
    // The members are initialised before this body runs, so the temporary folder exists and
    // WINEPREFIX already names it when the layout is built.
    DriveC()
    {
        QDir root(dir.path());
        root.mkpath(QStringLiteral("drive_c/Export"));
        root.mkpath(QStringLiteral("dosdevices"));
        // The target is relative to the folder holding the link, so it leads from dosdevices up to
        // drive_c beside it.
        QFile::link(QStringLiteral("../drive_c"), root.filePath(QStringLiteral("dosdevices/c:")));
    }
    QString path(const QString &relative) const { return QDir(dir.path()).filePath(relative); }

    QTemporaryDir dir;
    // Must stay declared after dir, whose path it uses. It is also destroyed first, while the
    // folder still exists.
    EnvironmentGuard prefix{"WINEPREFIX", dir.path().toUtf8()};
};

TEST(RGExportFileName, ComputedNames)
{
    DriveC c;
    rgtest::RecordedMessages shown;
    // This file is never created, so the refusal rests on the name alone. The case gives it as
    // C:\Export\en-cours.txt, which matches only after mapping to the drive folder.
    const QString beingWritten = c.path(QStringLiteral("drive_c/Export/en-cours.txt"));
    const struct
    {
        const char *what;
        QString name;
        QString taken; // empty: refused
    } cases[] = {
        {"a plain name", QStringLiteral("export.txt"), QStringLiteral("export.txt")},
        {"an absolute name", QStringLiteral("/var/tmp/export.txt"), QStringLiteral("/var/tmp/export.txt")},
        {"a folder and a client name, mapped", QStringLiteral("C:\\Export\\") + QStringLiteral("Dupont SA.txt"),
         c.path(QStringLiteral("drive_c/Export/Dupont SA.txt"))},
        {"a \"..\" component", QStringLiteral("C:\\Export\\..\\..\\etc\\passwd"), QString()},
        {"a \"..\" component in a plain name", QStringLiteral("../export.txt"), QString()},
        {"a control character", QStringLiteral("C:\\Export\\Dupont\nSA.txt"), QString()},
        {"the file being written", QStringLiteral("C:\\Export\\en-cours.txt"), QString()},
        {"two dots inside a name are no component", QStringLiteral("releve..txt"), QStringLiteral("releve..txt")},
    };
    // A refused name must raise the exception with the name in its message and show that same
    // message to the user. An accepted one raises nothing and comes back mapped where it has a
    // drive letter.
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        QString taken;
        const QString message = raisedMessage<ERGExportInvalidFilenameError>(
            [&] { taken = rgCheckExportFileName(k.name, beingWritten); });
        if (k.taken.isEmpty()) {
            EXPECT_TRUE(message.contains(k.name)) << qPrintable(message);
            ASSERT_FALSE(shown.messages.isEmpty());
            // Taking the message out of the list makes sure the next refusal is checked against
            // its own message and not a leftover.
            EXPECT_EQ(shown.messages.takeLast(), message) << "shown before the silent abort";
        } else {
            EXPECT_TRUE(message.isEmpty()) << qPrintable(message);
            EXPECT_EQ(taken, k.taken);
        }
    }
}

// Writes each AppendData line to its file.
class LineGenerator : public TRGExportCustomGenerator
{
public:
    using TRGExportCustomGenerator::TRGExportCustomGenerator;

    // The base class goes first and gets the name by reference, so the file is opened under
    // whatever name it leaves there. exportStarted is called only after a successful open; a
    // failed open throws before it.
    void BeginExport(QString &fileName) override
    {
        TRGExportCustomGenerator::BeginExport(fileName);
        m_file.setFileName(fileName);
        // Append mode keeps whatever the file already holds. A test that finds only new lines
        // therefore shows that the old content was moved or removed before this open.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
            throw Exception(QStringLiteral("ouverture impossible"));
        exportStarted(fileName);
    }
    // The file is closed before exportEnded is called, so its content is complete on disk by then.
    void EndExport() override
    {
        m_file.close();
        exportEnded();
    }
    void AppendData(const QString &data) override { m_file.write(data.toUtf8() + '\n'); }
    void AppendToFile(TControl *, int) override {}
    void CloseContainer(IRGXMLCloseContext *, bool) override {}

private:
    QFile m_file;
};

TEST(RGExportFileName, ChangeFileMovesTheFinishedFileAndGoesOnUnderTheOldName)
{
    DriveC c;
    LineGenerator generator(nullptr);
    QString current = c.path(QStringLiteral("drive_c/Export/courant.txt"));
    generator.BeginExport(current);
    generator.AppendData(QStringLiteral("client 1"));

    // The folder Lots does not exist beforehand; ChangeFile has to create it under the mapped
    // drive before moving the file there.
    generator.ChangeFile(QStringLiteral("C:\\Export\\Lots\\lot1.txt"), true);
    generator.AppendData(QStringLiteral("client 2"));
    EXPECT_EQ(generator.FileName(), current);
    generator.EndExport();

    EXPECT_EQ(readAll(c.path(QStringLiteral("drive_c/Export/Lots/lot1.txt"))), QByteArray("client 1\n"));
    // Since the generator appends, "client 1" would still be here if the first file had been
    // copied and not moved.
    EXPECT_EQ(readAll(current), QByteArray("client 2\n"));
}

TEST(RGExportFileName, ChangeFileWithoutMoveGoesOnUnderTheNewName)
{
    DriveC c;
    const QString next = c.path(QStringLiteral("drive_c/Export/suivant.txt"));
    // Old content under the new name, to show that it does not survive the switch.
    testsupport::writeAll(next, "ancien\n");
    LineGenerator generator(nullptr);
    QString current = c.path(QStringLiteral("drive_c/Export/courant.txt"));
    generator.BeginExport(current);
    generator.AppendData(QStringLiteral("client 1"));
    // With false the finished file stays where it is and the export goes on in the file named
    // here, the reverse of the moving variant.
    generator.ChangeFile(next, false);
    generator.AppendData(QStringLiteral("client 2"));
    generator.EndExport();
    EXPECT_EQ(readAll(current), QByteArray("client 1\n"));
    EXPECT_EQ(readAll(next), QByteArray("client 2\n")) << "an existing file of that name is replaced";
}

TEST(RGExportFileName, ChangeFileRefusals)
{
    DriveC c;
    rgtest::RecordedMessages shown;
    const QString current = c.path(QStringLiteral("drive_c/Export/courant.txt"));
    // Lies exactly where C:\Export\..\..\victime.txt would lead if the two steps up were followed:
    // from Export to drive_c, then to the temporary folder.
    const QString victim = c.path(QStringLiteral("victime.txt"));
    testsupport::writeAll(victim, "à garder\n");
    const struct
    {
        const char *what;
        QString name;
        bool invalidName; // else the write failure
    } cases[] = {
        {"a \"..\" component", QStringLiteral("C:\\Export\\..\\..\\victime.txt"), true},
        {"the file being written", QStringLiteral("C:\\Export\\courant.txt"), true},
        {"an empty name", QString(), false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        LineGenerator generator(nullptr);
        QString name = current;
        generator.BeginExport(name);
        generator.AppendData(QStringLiteral("client 1"));
        // An invalid name is refused before the running export is touched, so the generator is
        // still exporting. The empty name fails differently, with the general write error and an
        // empty name between the quotes.
        if (k.invalidName) {
            const QString message =
                raisedMessage<ERGExportInvalidFilenameError>([&] { generator.ChangeFile(k.name, true); });
            EXPECT_TRUE(message.contains(k.name)) << qPrintable(message);
            EXPECT_TRUE(generator.IsExporting()) << "nothing ended";
        } else {
            EXPECT_EQ(raisedMessage<ERGException>([&] { generator.ChangeFile(k.name, true); }),
                      QStringLiteral("Impossible d'écrire dans le fichier ''"));
        }
        // In each case the line written before the refusal must still be in the current file.
        generator.EndExport();
        EXPECT_EQ(readAll(current), QByteArray("client 1\n"));
        // The next case opens the same name in append mode and would otherwise find this line in
        // its file.
        QFile::remove(current);
    }
    EXPECT_EQ(readAll(victim), QByteArray("à garder\n")) << "nothing deleted";
}

TEST(RGExportFileName, ChangeFileFailureNamesTheFile)
{
    DriveC c;
    const QString blocker = c.path(QStringLiteral("drive_c/Export/fichier"));
    testsupport::writeAll(blocker, "x");
    LineGenerator generator(nullptr);
    QString current = c.path(QStringLiteral("drive_c/Export/courant.txt"));
    generator.BeginExport(current);
    // A folder part that is a file: the folders cannot be made.
    const QString target = blocker + QStringLiteral("/lot.txt");
    // The path runs through a regular file, so neither the folder nor the target can be made. The
    // message gives the full target name.
    EXPECT_EQ(raisedMessage<ERGException>([&] { generator.ChangeFile(target, true); }),
              QStringLiteral("Impossible d'écrire dans le fichier '%1'").arg(target));
}

TEST(RGExportFileName, ChooseFileName)
{
    testsupport::ScriptedReportUi ui;
    QString name = QStringLiteral("C:\\Export\\clients.txt");
    TRGExportCustomGenerator::ChooseFileName(name, QStringLiteral("txt"));
    EXPECT_EQ(name, QStringLiteral("C:\\Export\\clients.txt")) << "a name with a file part is kept";
    EXPECT_TRUE(ui.dialogs.isEmpty());

    ui.fileName = QStringLiteral("/tmp/choisi.csv");
    // Ends in a separator and so has no file part: the dialog is shown, and the folder becomes its
    // starting point.
    name = QStringLiteral("C:\\Export\\");
    TRGExportCustomGenerator::ChooseFileName(name, QStringLiteral("csv"));
    EXPECT_EQ(name, QStringLiteral("/tmp/choisi.csv"));
    ASSERT_EQ(ui.dialogs.size(), 1);
    EXPECT_EQ(ui.dialogs[0].Title, QStringLiteral("Choix du fichier d'export"));
    EXPECT_EQ(ui.dialogs[0].Filter, QStringLiteral("Fichiers d'export (*.csv)|*.csv"));
    EXPECT_EQ(ui.dialogs[0].DefaultExtension, QStringLiteral("csv"));
    EXPECT_EQ(ui.dialogs[0].InitialFolder, QStringLiteral("C:\\Export\\"));

    // An empty answer from the dialog means no file was chosen, which ends in an export error and
    // not in an empty name.
    ui.fileName.clear();
    name.clear();
    EXPECT_EQ(raisedMessage<ERGExportError>([&] { TRGExportCustomGenerator::ChooseFileName(name, QString()); }),
              QStringLiteral("Erreur lors de l'exportation."));
    // Without an extension there is nothing to filter on, so the filter stays empty.
    EXPECT_TRUE(ui.dialogs.last().Filter.isEmpty());
}

TEST(RGExportFileName, ChangeFileOutsideAnExportDoesNothing)
{
    LineGenerator generator(nullptr);
    // The name has a ".." component that would be refused during an export. No exception comes, so
    // the check for a running export is made before the name is looked at.
    generator.ChangeFile(QStringLiteral("../x"), true);
    EXPECT_FALSE(generator.IsExporting());
}

TEST(RGExportFileName, BaseProtocolFailures)
{
    rgtest::RecordedMessages shown;
    ReportForm f;
    TRGExport *e = f.report->Export();
    e->BeginExportTo(QStringLiteral("sortie.txt"));
    // A second begin while an export is running is an error and leaves the first one open, so the
    // EndExport below still belongs to sortie.txt.
    EXPECT_EQ(raisedMessage<Exception>([&] { e->BeginExportTo(QStringLiteral("autre.txt")); }),
              QStringLiteral("TRGExportCustomGenerator.BeginExport error"));
    EXPECT_EQ(raisedMessage<Exception>([&] { e->AppendData(QStringLiteral("{\\rtf1}")); }),
              QStringLiteral("méthode TRGExportCustomGenerator.AppendData(string) non impléméntée"));
    e->EndExport();
    EXPECT_FALSE(raisedMessage<ERGExportInvalidFilenameError>([&] {
                     // The backslash counts as a separator here too, so the first component is
                     // "..".
                     e->BeginExportTo(QStringLiteral("..\\sortie.txt"));
                 }).isEmpty());
    const auto *recording = dynamic_cast<const TRGExportRecordingGenerator *>(e->Generator());
    ASSERT_NE(recording, nullptr);
    // Only the export that really began and ended is recorded; the second begin and the refused
    // name leave no trace.
    EXPECT_EQ(recording->calls(), (QStringList{"BeginExport sortie.txt", "EndExport"}));
}

TEST(RGExportFileName, BeginExportTakesTheNameOfTheCurrentTypeFromItsExpression)
{
    testsupport::ScriptedReportUi ui;
    // The answer of the file dialog, wanted only by the case whose expression is empty.
    ui.fileName = QStringLiteral("/tmp/choisi.txt");
    rgtest::FakePrint print; // page 3
    const struct
    {
        const char *what;
        TRGExportFileType type;
        const char *text, *xml, *rtf; // the three file-name expressions
        QStringList calls;            // empty: refused
    } cases[] = {
        {"text: evaluated with the generation", rgeftText, "\"export\" + nversa(page()) + \".txt\"", "\"a.xml\"",
         "\"a.rtf\"", {"BeginExport export3.txt"}},
        {"XML: its own expression", rgeftXML, "\"a.txt\"", "\"clients.xml\"", "", {"BeginExport clients.xml"}},
        {"RTF: a \"..\" component is refused", rgeftRTF, "\"a.txt\"", "", "\"../lettre.rtf\"", {}},
        {"an empty expression asks the user", rgeftText, "", "", "", {"BeginExport /tmp/choisi.txt"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        ReportForm f;
        TRGExport *e = f.report->Export();
        e->SetFileType(k.type);
        // All three expressions are set in every case, so a name taken from the wrong one shows up
        // in the recorded call.
        e->FileName()->SetExpression(QString::fromUtf8(k.text));
        e->XMLFileName()->SetExpression(QString::fromUtf8(k.xml));
        e->RTFFileName()->SetExpression(QString::fromUtf8(k.rtf));
        const QString message = raisedMessage<ERGExportInvalidFilenameError>([&] { e->BeginExport(&print); });
        // A refused name must raise the exception and, as the last check shows, never reach the
        // generator.
        EXPECT_EQ(message.isEmpty(), !k.calls.isEmpty()) << qPrintable(message);
        const auto *recording = dynamic_cast<const TRGExportRecordingGenerator *>(e->Generator());
        ASSERT_NE(recording, nullptr);
        EXPECT_EQ(recording->calls(), k.calls);
    }
}

} // namespace
