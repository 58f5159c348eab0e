// Writing into Wine's registry files: values replaced where they stand or
// added to their key, keys made, values deleted, everything else kept byte
// for byte; and the registry object's writes on top.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/RegistryFile.h"
#include "platform/rtl/RegistryFileEditor.h"
#include "platform/rtl/WinePrefix.h"
#include "support/TestFiles.h"

#include "EnvironmentGuard.h"
#include "RegistrySamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kBorland = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Borland\\Database Engine");

class RegistryWriteTest : public ::testing::Test
{
protected:
    QString systemReg() const { return dir.filePath(QStringLiteral("system.reg")); }
    QString valueOf(const QString &keyPath, const QString &name) const
    {
        const auto key = RegistryFile(systemReg()).key(keyPath);
        const RegistryValue *value = key ? key->value(name) : nullptr;
        return value ? value->text() : QStringLiteral("<absente>");
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(RegistryWriteTest, AValueIsReplacedWhereItStandsAndTheRestKeepsItsBytes)
{
    testsupport::writeAll(systemReg(), kSystemReg);
    // The name keeps its spelling.
    RegistryFileEditor(systemReg()).setString(kBorland, QStringLiteral("configfile01"), QStringLiteral("Z:\\tmp\\a.cfg"));
    QByteArray expected = kSystemReg;
    expected.replace("\"CONFIGFILE01\"=\"C:\\\\BDE\\\\IDAPI32.CFG\"", "\"CONFIGFILE01\"=\"Z:\\\\tmp\\\\a.cfg\"");
    EXPECT_EQ(testsupport::readAll(systemReg()), expected);
}

TEST_F(RegistryWriteTest, NewValuesNewKeysAndDeletionsReadBack)
{
    testsupport::writeAll(systemReg(), kSystemReg);
    const QString kpx = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Velmor\\Applications\\KPX");
    const QString made = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Borland\\Database Engine\\Settings\\SYSTEM\\INIT");
    // Text Wine escapes: quotes, "\", controls, characters past ASCII (one followed by a hex digit).
    const QString awkward = QStringLiteral("a\"b\\c\n\x01" "7é€Fin");
    {
        RegistryFileEditor editor(systemReg());
        editor.setString(kpx, QStringLiteral("Nouvelle"), awkward); // after the continued binary value
        EXPECT_FALSE(editor.keyExists(made));
        editor.createKey(made);
        EXPECT_TRUE(editor.keyExists(made));
        editor.setString(made, QStringLiteral("MAXFILEHANDLES"), QStringLiteral("250"));
        editor.setString(made, QString(), QStringLiteral("défaut"));
        EXPECT_TRUE(editor.deleteValue(kpx, QStringLiteral("count")));
        EXPECT_FALSE(editor.deleteValue(kpx, QStringLiteral("count")));
        EXPECT_FALSE(editor.deleteValue(kpx + QStringLiteral("\\Absente"), QStringLiteral("x")));
    }
    EXPECT_EQ(valueOf(kpx, QStringLiteral("Nouvelle")), awkward);
    EXPECT_EQ(valueOf(kpx, QStringLiteral("Programs")), QStringLiteral("C:\\Prog\\Outils;C:\\Prog\\KPX"));
    EXPECT_EQ(valueOf(kpx, QStringLiteral("Count")), QStringLiteral("<absente>"));
    const auto kpxKey = RegistryFile(systemReg()).key(kpx);
    ASSERT_TRUE(kpxKey);
    const RegistryValue *bin = kpxKey->value(QStringLiteral("Bin"));
    ASSERT_NE(bin, nullptr);
    EXPECT_EQ(bin->data, QByteArray("\x01\x02\xff\x10\x20", 5));
    EXPECT_EQ(valueOf(made, QStringLiteral("MAXFILEHANDLES")), QStringLiteral("250"));
    EXPECT_EQ(valueOf(made, QString()), QStringLiteral("défaut"));
    // Wine's files hold ASCII only.
    const QByteArray bytes = testsupport::readAll(systemReg());
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; }));
    EXPECT_TRUE(bytes.contains("\n[Software\\\\Borland\\\\Database Engine\\\\Settings\\\\SYSTEM\\\\INIT] "));
}

TEST_F(RegistryWriteTest, FilesItCannotKeepAreRefused)
{
    struct Case
    {
        const char *why;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"export format", "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Borland\\Database Engine]\r\n\"A\"=\"1\"\r\n"},
        {"UTF-16", utf16le(QStringLiteral("Windows Registry Editor Version 5.00\r\n"))},
    };
    for (const Case &c : cases) {
        testsupport::writeAll(systemReg(), c.bytes);
        EXPECT_THROW(RegistryFileEditor{systemReg()}, ERegistryException) << c.why;
        EXPECT_EQ(testsupport::readAll(systemReg()), c.bytes) << c.why;
    }
    // A key of another hive.
    testsupport::writeAll(systemReg(), kSystemReg);
    RegistryFileEditor editor(systemReg());
    EXPECT_THROW(editor.setString(QStringLiteral("HKEY_CURRENT_USER\\Software\\X"), QStringLiteral("a"), QStringLiteral("b")),
                 ERegistryException);
    EXPECT_THROW(editor.setString(kBorland + QStringLiteral("\\Absente"), QStringLiteral("a"), QStringLiteral("b")),
                 ERegistryException);
    EXPECT_EQ(testsupport::readAll(systemReg()), kSystemReg);
}

TEST_F(RegistryWriteTest, TheRegistryObjectWritesThroughThePrefix)
{
    const EnvironmentGuard single("QUENOR_REGISTRY_FILE", QByteArray());
    const EnvironmentGuard prefix("WINEPREFIX", dir.path().toUtf8());
    testsupport::writeAll(systemReg(), kSystemReg);
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("Software\\Borland\\Absente"), false));
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("Software\\Borland\\Database Engine"), false));
    registry.WriteString(QStringLiteral("CONFIGFILE01"), QStringLiteral("D:\\cfg"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("CONFIGFILE01")), QStringLiteral("D:\\cfg"));
    EXPECT_TRUE(registry.DeleteValue(QStringLiteral("CONFIGFILE01")));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("CONFIGFILE01")));

    // A 64-bit prefix keeps what 32-bit programs wrote under Wow6432Node: the write goes there too.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Velmor\\Applications\\KPX"), false));
    registry.WriteString(QStringLiteral("Programs"), QStringLiteral("C:\\Neuf"));
    EXPECT_EQ(valueOf(QStringLiteral("HKLM\\Software\\Wow6432Node\\Velmor\\Applications\\KPX"), QStringLiteral("Programs")),
              QStringLiteral("C:\\Neuf"));

    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\Neuve\\Clé"), true));
    registry.WriteString(QStringLiteral("V"), QStringLiteral("1"));
    TRegistry reader;
    reader.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reader.OpenKeyReadOnly(QStringLiteral("Software\\Neuve\\Clé"))) << testsupport::readAll(systemReg()).constData();
    EXPECT_EQ(reader.ReadString(QStringLiteral("V")), QStringLiteral("1"));

    // Read-only access writes nothing; user.reg is missing: nothing opens for writing there.
    ASSERT_TRUE(registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Borland\\Database Engine")));
    EXPECT_THROW(registry.WriteString(QStringLiteral("X"), QStringLiteral("1")), ERegistryException);
    registry.SetRootKey(HKEY_CURRENT_USER);
    EXPECT_FALSE(registry.OpenKey(QStringLiteral("Software\\X"), true));
}

TEST(WinePrefixPaths, LinuxPathsToWindowsPathsThroughTheDeepestDrive)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("prefix/dosdevices"));
    QDir(dir.path()).mkpath(QStringLiteral("prefix/drive_c/Prog"));
    const QString devices = dir.filePath(QStringLiteral("prefix/dosdevices"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../drive_c"), devices + QStringLiteral("/c:")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), devices + QStringLiteral("/z:")));
    const WinePrefix prefix(dir.filePath(QStringLiteral("prefix")));
    const QString driveC = QFileInfo(dir.filePath(QStringLiteral("prefix/drive_c"))).canonicalFilePath();
    EXPECT_EQ(prefix.toWindowsPath(driveC + QStringLiteral("/Prog/a.cfg")), QStringLiteral("C:\\Prog\\a.cfg"));
    const QString other = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/b.cfg");
    EXPECT_EQ(prefix.toWindowsPath(other), QStringLiteral("Z:") + QString(other).replace(u'/', u'\\'));
    EXPECT_EQ(prefix.toLinuxPath(prefix.toWindowsPath(driveC + QStringLiteral("/Prog/a.cfg"))),
              driveC + QStringLiteral("/Prog/a.cfg"));
    EXPECT_EQ(WinePrefix(dir.filePath(QStringLiteral("absent"))).toWindowsPath(other), QString());
}
