// The INI reader under the mutation fuzzer: any bytes give sections and
// values or EIniFileException.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/StringList.h"
#include "support/MutationFuzzer.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MemIniFileFuzz, MutatedFilesGiveValuesOrAClearError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KPX.INI"));
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("ini");
    target.seeds = {
        "; R\xe9glages\r\n[Kordan]\r\n  PathFichiers = C:\\KPX\\Donn\xe9" "es  \r\nCit\xe9=\"  entre \"\r\n"
        "Nombre=42\r\nHexa=0x1F\r\nVrai=1\r\n\r\n[ Params ]\nProxyEnable=0\n# commentaire\nVide=\n[KORDAN]\nSuite=oui\n",
        "[Paths]\nData=C:\\KPX\\DATA\nPrograms=C:\\Prog\n[Options]\nLangue=FR\n",
    };
    target.tokens = {"\r\n", "\n", "[", "]", "=", ";", "#", "\"", "'", "0x", "[Kordan]\n", QByteArray(1, '\0')};
    target.read = [&](const QByteArray &bytes) {
        testsupport::writeAll(path, bytes);
        try {
            const TMemIniFile ini(path);
            TStringList sections;
            ini.ReadSections(sections);
            for (int i = 0; i < sections.Count(); ++i) {
                TStringList lines;
                ini.ReadSectionValues(sections[i], lines);
            }
            ini.ReadInteger(QStringLiteral("Kordan"), QStringLiteral("Hexa"), 0);
            ini.ReadBool(QStringLiteral("Kordan"), QStringLiteral("Vrai"), false);
        } catch (const EIniFileException &) {
        }
    };
    testsupport::runFuzzTarget(target);
}
