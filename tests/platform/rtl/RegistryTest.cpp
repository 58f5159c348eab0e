#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/RegistryFile.h"
#include "platform/rtl/WinePrefix.h"
#include "support/TestFiles.h"

#include "EnvironmentGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "RegistrySamples.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kUserReg =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Internet Settings] 1700000000\n"
    "\"ProxyEnable\"=dword:00000001\n"
    "\"ProxyServer\"=\"proxy:3128\"\n";

class RegistryTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        testsupport::writeAll(path, bytes);
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(RegistryTest, WineFileValuesAndEscapes)
{
    const RegistryFile file(write(QStringLiteral("system.reg"), kSystemReg));
    EXPECT_EQ(file.format(), RegistryFile::Format::Wine);
    const auto key = file.key(QStringLiteral("HKLM\\SOFTWARE\\velmor\\Applications\\kpx"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->path, QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Velmor\\Applications\\KPX"));

    struct Case { const char *name; quint32 type; QString text; };
    const Case texts[] = {
        {"", RegistryValue::String, QStringLiteral("café")},
        {"PROGRAMS", RegistryValue::String, QStringLiteral("C:\\Prog\\Outils;C:\\Prog\\KPX")},
        {"Escapes", RegistryValue::String, QStringLiteral("a\"b\\cé\n\tzA[")},
        {"Expand", RegistryValue::ExpandString, QStringLiteral("%SystemRoot%\\x")},
        {"Exp2", RegistryValue::ExpandString, QStringLiteral("Aé")},
    };
    for (const Case &c : texts) {
        const RegistryValue *v = key->value(QString::fromUtf8(c.name));
        ASSERT_TRUE(v) << c.name;
        EXPECT_EQ(v->type, c.type) << c.name;
        EXPECT_EQ(v->text(), c.text) << c.name;
    }
    EXPECT_EQ(key->value(QStringLiteral("Count"))->data, QByteArray("\x2a\0\0\0", 4));
    EXPECT_EQ(key->value(QStringLiteral("Bin"))->type, quint32(RegistryValue::Binary));
    EXPECT_EQ(key->value(QStringLiteral("Bin"))->data, QByteArray("\x01\x02\xff\x10\x20"));

    EXPECT_TRUE(file.keyExists(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Velmor"))); // only holds keys
    EXPECT_FALSE(file.key(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Velmor")));
    EXPECT_FALSE(file.keyExists(QStringLiteral("HKEY_CURRENT_USER\\Software\\Velmor")));
}

TEST_F(RegistryTest, ExportFormats)
{
    const QString v5 = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "; exporté\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmor\\Applications\\KPX]\r\n"
        "\"Programs\"=\"C:\\\\Prog\\\\Données KPX\"\r\n"
        "@=dword:00000007\r\n"
        "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
        "\"Gone\"=\"x\"\r\n"
        "\"Gone\"=-\r\n"
        "[HKEY_CURRENT_USER\\Software\\Autre]\r\n"
        "\"X\"=\"1\"\r\n"
        "[-HKEY_CURRENT_USER\\Software\\Autre]\r\n");
    const RegistryFile unicode(write(QStringLiteral("v5.reg"), utf16le(v5)));
    EXPECT_EQ(unicode.format(), RegistryFile::Format::Regedit5);
    const auto key = unicode.key(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmor\\Applications\\KPX"));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->value(QStringLiteral("programs"))->text(), QStringLiteral("C:\\Prog\\Données KPX"));
    EXPECT_EQ(key->value(QString())->type, quint32(RegistryValue::DWord));
    EXPECT_EQ(key->value(QStringLiteral("Multi"))->data.size(), 10);
    EXPECT_FALSE(key->value(QStringLiteral("Gone")));
    EXPECT_FALSE(unicode.key(QStringLiteral("HKCU\\Software\\Autre")));

    const QByteArray v4 =
        "REGEDIT4\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmor]\r\n"
        "\"Nom\"=\"Soci\xe9t\xe9 \x80\"\r\n"
        "\"Chemin\"=hex(2):43,3a,5c,e9,00\r\n";
    const RegistryFile ansi(write(QStringLiteral("v4.reg"), v4));
    EXPECT_EQ(ansi.format(), RegistryFile::Format::Regedit4);
    const auto ansiKey = ansi.key(QStringLiteral("HKLM\\Software\\Velmor"));
    ASSERT_TRUE(ansiKey);
    EXPECT_EQ(ansiKey->value(QStringLiteral("Nom"))->text(), QStringLiteral("Société €"));
    EXPECT_EQ(ansiKey->value(QStringLiteral("Chemin"))->text(), QStringLiteral("C:\\é")); // ANSI bytes in the first format
}

TEST_F(RegistryTest, MalformedFileNamesFileAndLine)
{
    struct Case { QByteArray text; int line; const char *reason; };
    const Case cases[] = {
        {"REGEDIT5\n", 1, "en-tête inconnu"},
        {"", 1, "en-tête inconnu"},
        {"WINE REGISTRY Version 2\n\"A\"=\"1\"\n", 2, "en dehors de toute clé"},
        {"WINE REGISTRY Version 2\n[Software\\\\X 1\n", 2, "sans \"]\""},
        {"WINE REGISTRY Version 2\n[Software] 1\n\"A\"=\"non ferm\xc3\xa9\n", 3, "sans guillemet fermant"},
        {"WINE REGISTRY Version 2\n[Software] 1\n\"A\"=dword:xyz\n", 3, "dword incorrecte"},
        {"WINE REGISTRY Version 2\n[Software] 1\n\n\"A\"=hex:01,0g2\n", 4, "hexadécimal incorrect"},
        {"WINE REGISTRY Version 2\n[Software] 1\n\"A\"=quoi\n", 3, "valeur incomprise"},
        {"WINE REGISTRY Version 2\n[Software] 1\nn'importe quoi\n", 3, "ligne incomprise"},
        {"REGEDIT4\n[HKEY_NOWHERE\\Software]\n", 2, "racine de clé inconnue"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n\"A\"\n", 3, "\"=\" manquant"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString path = write(QStringLiteral("bad%1.reg").arg(++n), c.text);
        try {
            // Key lines are checked when the file is read, value lines when their key is.
            RegistryFile file(path);
            file.key(QStringLiteral("HKLM\\Software"));
            ADD_FAILURE() << "no error for " << c.text.toStdString();
        } catch (const ERegistryException &e) {
            const QString start = QStringLiteral("Fichier \"%1\", ligne %2 : ").arg(path).arg(c.line);
            EXPECT_TRUE(e.Message().startsWith(start)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.reason))) << e.Message().toStdString();
        }
    }
}

TEST_F(RegistryTest, ReadsThePrefixRegistry)
{
    write(QStringLiteral("system.reg"), kSystemReg);
    write(QStringLiteral("user.reg"), kUserReg);
    const EnvironmentGuard prefix("WINEPREFIX", dir.path().toUtf8());
    const EnvironmentGuard noFile("QUENOR_REGISTRY_FILE", QByteArray());

    TRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings")));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("proxyenable")), 1);
    EXPECT_EQ(reg.ReadString(QStringLiteral("ProxyServer")), QStringLiteral("proxy:3128"));
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("ProxyServer")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Absent")), ERegistryException);

    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(reg.CurrentPath().isEmpty());
    // A 64-bit prefix keeps a 32-bit program's keys under Wow6432Node.
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Velmor\\Applications\\KPX")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Programs")), QStringLiteral("C:\\Prog32\\KPX"));
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\software\\borland\\database engine")));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("configfile01")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("ConfigFile01")), QStringLiteral("C:\\BDE\\IDAPI32.CFG"));
    EXPECT_EQ(reg.ReadRawData(QStringLiteral("ConfigFile01")), QByteArray("C:\\BDE\\IDAPI32.CFG", 19));
    EXPECT_EQ(reg.GetDataSize(QStringLiteral("ConfigFile01")), 19);
    EXPECT_EQ(reg.GetDataSize(QStringLiteral("Absent")), -1);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Absent")), QString());

    EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Absent")));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("software\\borland\\database engine")); // a failed open keeps the key
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Wow6432Node")));
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Velmor\\Applications\\KPX"))); // under the open key
    EXPECT_EQ(reg.ReadString(QStringLiteral("Programs")), QStringLiteral("C:\\Prog32\\KPX"));

    TRegistry other;
    other.SetRootKey(HKEY_USERS);
    EXPECT_FALSE(other.OpenKeyReadOnly(QStringLiteral("Software")));
}

TEST_F(RegistryTest, ExplicitFileAndMissingFiles)
{
    const QString file = write(QStringLiteral("test.reg"),
                               "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmor\\Applications\\KPX]\n"
                               "\"Programs\"=\"/tmp/KPX\"\n");
    {
        const EnvironmentGuard explicitFile("QUENOR_REGISTRY_FILE", file.toUtf8());
        TRegistry reg;
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Velmor\\Applications\\KPX")));
        EXPECT_EQ(reg.ReadString(QStringLiteral("Programs")), QStringLiteral("/tmp/KPX"));
        reg.SetRootKey(HKEY_CURRENT_USER);
        EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Velmor\\Applications\\KPX")));
    }
    {
        // A Wine file under another name: its hive comes from the line that names it.
        const QString wineFile = write(QStringLiteral("copie.reg"), kUserReg);
        const EnvironmentGuard explicitFile("QUENOR_REGISTRY_FILE", wineFile.toUtf8());
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings")));
        EXPECT_EQ(reg.ReadInteger(QStringLiteral("ProxyEnable")), 1);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\Microsoft")));
    }
    const EnvironmentGuard prefix("WINEPREFIX", dir.filePath(QStringLiteral("sans-prefixe")).toUtf8());
    const EnvironmentGuard noFile("QUENOR_REGISTRY_FILE", QByteArray());
    TRegistry reg;
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Velmor\\Applications\\KPX")));
}

TEST_F(RegistryTest, WindowsPathsGoThroughTheDriveLetters)
{
    QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("drive_c/PROG/Kpx")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("dosdevices")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../drive_c"), dir.filePath(QStringLiteral("dosdevices/c:"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nowhere"), dir.filePath(QStringLiteral("dosdevices/e:"))));
    const QString driveC = QDir(dir.filePath(QStringLiteral("drive_c"))).canonicalPath();
    const WinePrefix prefix(dir.path());

    struct Case { QString windows; QString linux; };
    const Case cases[] = {
        {QStringLiteral("C:\\Prog\\KPX"), driveC + QStringLiteral("/PROG/Kpx")},
        {QStringLiteral("c:/prog/kpx/"), driveC + QStringLiteral("/PROG/Kpx")},
        {QStringLiteral("C:\\Prog\\KPX\\Nouveau\\KPX.INI"), driveC + QStringLiteral("/PROG/Kpx/Nouveau/KPX.INI")},
        {QStringLiteral("C:\\"), driveC},
        {QStringLiteral("C:\\..\\..\\Prog"), driveC + QStringLiteral("/PROG")}, // stays on the drive
        {QStringLiteral("/home/x/KPX"), QStringLiteral("/home/x/KPX")},
        {QStringLiteral("D:\\Prog"), QString()},                // no such drive
        {QStringLiteral("E:\\Prog"), QString()},                // drive link to nothing
        {QStringLiteral("\\\\serveur\\partage"), QString()},
        {QStringLiteral("Prog\\KPX"), QString()},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(prefix.toLinuxPath(c.windows), c.linux) << c.windows.toStdString();

    const EnvironmentGuard env("WINEPREFIX", QByteArray());
    EXPECT_EQ(WinePrefix::fromEnvironment().dir(), QDir::homePath() + QStringLiteral("/.wine"));
    EXPECT_EQ(prefix.systemRegistryFile(), QDir::cleanPath(dir.path()) + QStringLiteral("/system.reg"));
}

// Damaged and hostile files end at once: the values that can be read, a
// message naming the file and the line for the rest. The unterminated key
// line comes from a mutated system.reg that once kept the reader running.
TEST_F(RegistryTest, HostileFilesGiveWhatCanBeReadOrAClearError)
{
    const QByteArray wine = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n";
    QByteArray deepKey = "[";
    for (int i = 0; i < 10000; ++i)
        deepKey += "N\\\\";
    const QString deepPath = QStringLiteral("HKLM\\") + QStringLiteral("N\\").repeated(10000) + QStringLiteral("Fin");
    static const char nulInNames[] = "[Soft\0ware] 0\n\"a\\0b\"=\"1\"\n";

    struct Case
    {
        const char *name;
        QByteArray text;
        QString key;
        QString value;
        QString expected; // the value's text, when the file is read
        int line = 0; // of the error, when it is not
        const char *reason = "";
    };
    const Case cases[] = {
        {"unterminated key line", wine + "[Software;; All keys relative to \\\\Machine\n\"A\"=\"1\"\n",
         QStringLiteral("HKLM\\Software"), {}, {}, 4, "sans \"]\""},
        {"unterminated key line, export format", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software;; All keys\n",
         QStringLiteral("HKLM\\Software"), {}, {}, 2, "sans \"]\""},
        {"a line of 1 MB", wine + "[Software] 0\n\"Long\"=\"" + QByteArray(1 << 20, 'x') + "\"\n",
         QStringLiteral("HKLM\\Software"), QStringLiteral("Long"), QString(1 << 20, u'x')},
        {"a key line of 1 MB", wine + "[" + QByteArray(1 << 20, 'k') + "] 0\n\"A\"=\"1\"\n",
         QStringLiteral("HKLM\\") + QString(1 << 20, u'k'), QStringLiteral("A"), QStringLiteral("1")},
        {"10,000 nested keys", wine + deepKey + "Fin] 0\n\"V\"=\"profond\"\n", deepPath, QStringLiteral("V"),
         QStringLiteral("profond")},
        {"every escape", wine + "[Software] 0\n\"E\"=\"\\a\\b\\e\\f\\n\\r\\t\\v\\x41\\101\\\\\\\"\\q\\x\\\n",
         QStringLiteral("HKLM\\Software"), QStringLiteral("E"), {}, 5, "sans guillemet fermant"},
        {"every escape, closed", wine + "[Software] 0\n\"E\"=\"\\a\\b\\e\\f\\n\\r\\t\\v\\x41\\101\\\\\\\"\\q\\x\"\n",
         QStringLiteral("HKLM\\Software"), QStringLiteral("E"),
         QStringLiteral("\a\b\x1b\f\n\r\t\vAA\\\"qx")},
        {"invalid UTF-8 read as CP1252", wine + "[Software] 0\n\"N\"=\"caf\xe9 \x80\xc3\"\n",
         QStringLiteral("HKLM\\Software"), QStringLiteral("N"), QStringLiteral("café €Ã")},
        {"a NUL in a name", wine + QByteArray(nulInNames, sizeof(nulInNames) - 1),
         QStringLiteral("HKLM\\Soft") + QChar(0) + QStringLiteral("ware"), QStringLiteral("a") + QChar(0) + u'b',
         QStringLiteral("1")},
        {"a continuation at the end of the file", wine + "[Software] 0\n\"B\"=hex:41,00,\\",
         QStringLiteral("HKLM\\Software"), QStringLiteral("B"), {}, 5, "octet hexadécimal incorrect"},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QStringLiteral("hostile%1.reg").arg(++n), c.text);
        try {
            RegistryFile file(path);
            const auto key = file.key(c.key);
            ASSERT_TRUE(key);
            ASSERT_TRUE(key->value(c.value));
            EXPECT_EQ(key->value(c.value)->text(), c.expected);
            EXPECT_EQ(c.line, 0);
        } catch (const ERegistryException &e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Fichier \"%1\", ligne %2 : ").arg(path).arg(c.line)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.reason))) << e.Message().toStdString();
        }
    }
}

TEST_F(RegistryTest, DeletedKeysTakeTheirSubkeysAndNothingAbove)
{
    const RegistryFile file(write(QStringLiteral("del.reg"),
                                  "REGEDIT4\n"
                                  "[HKEY_CURRENT_USER\\Software\\A\\B\\C]\n\"X\"=\"1\"\n"
                                  "[HKEY_CURRENT_USER\\Software\\Garde]\n"
                                  "[-HKEY_CURRENT_USER\\Software\\A\\B]\n"
                                  "[HKEY_CURRENT_USER\\Software\\A\\B\\D]\n\"Y\"=\"2\"\n"
                                  "[-HKEY_CURRENT_USER\\Software\\Absente\\Aussi]\n"
                                  "[HKEY_LOCAL_MACHINE\\Software\\Seule]\n"
                                  "[-HKEY_LOCAL_MACHINE\\Software\\Seule]\n"));
    EXPECT_FALSE(file.keyExists(QStringLiteral("HKCU\\Software\\A\\B\\C")));
    EXPECT_FALSE(file.key(QStringLiteral("HKCU\\Software\\A\\B\\C")));
    EXPECT_TRUE(file.keyExists(QStringLiteral("HKCU\\Software\\A\\B")));
    EXPECT_FALSE(file.key(QStringLiteral("HKCU\\Software\\A\\B"))); // only holds a key again
    EXPECT_EQ(file.key(QStringLiteral("hkcu\\software\\a\\b\\d"))->value(QStringLiteral("y"))->text(), QStringLiteral("2"));
    EXPECT_TRUE(file.keyExists(QStringLiteral("HKCU\\Software\\Garde")));
    EXPECT_FALSE(file.keyExists(QStringLiteral("HKLM\\Software\\Seule")));
    EXPECT_FALSE(file.keyExists(QStringLiteral("HKLM\\Software"))); // nothing left below it
    EXPECT_FALSE(file.keyExists(QStringLiteral("HKLM")));
}
