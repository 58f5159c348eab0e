// The registry helpers and the engine's start on a modified configuration,
// over a Wine prefix made in a temporary folder: the registry values the
// start changes, the copy of the configuration file, and every initial
// value put back.
#include "kordan/TestAppli.h"
#include "kordan/app/kdAppli.h"
#include "kordan/data/kdBDE.h"
#include "kordan/data/kdBDEParamsModify.h"
#include "kordan/data/kdRegString.h"
#include "platform/rtl/EnvironmentGuard.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MemIniFile.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "platform/rtl/RegistryFile.h"
#include "support/RaisedMessage.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

QByteArray configParam(const QByteArray &name, const QByteArray &value)
{
    return QByteArray("\x03\x00\x01\x00", 4) + name + QByteArray("\x00\x04\x00", 3) + value + QByteArray(1, '\0');
}

QByteArray configNode(const QByteArray &name)
{
    return QByteArray("\x03\x00\x00\x00", 4) + name + QByteArray("\x00\x01\x00", 3);
}

const QByteArray kNodeEnd("\x02\x00", 2);

// "\SYSTEM\INIT\" holding the given handles and share, then the databases.
QByteArray configFile(const QByteArray &handles, const QByteArray &share = "FALSE")
{
    return configNode("SYSTEM") + configNode("INIT") + configParam("MAXFILEHANDLES", handles)
           + configParam("LOCAL SHARE", share) + kNodeEnd + kNodeEnd + configNode("DATABASES") + kNodeEnd;
}

const QByteArray kSystemReg = "WINE REGISTRY Version 2\n"
                              ";; All keys relative to \\\\Machine\n"
                              "\n"
                              "#arch=win32\n"
                              "\n"
                              "[Software\\\\Borland\\\\Database Engine] 1700000000\n"
                              "#time=1da2f3e4c5b6a70\n"
                              "\"CONFIGFILE01\"=\"C:\\\\BDE\\\\IDAPI32.CFG\"\n"
                              "\"DLLPATH\"=\"C:\\\\BDE\"\n"
                              "\n"
                              "[Software\\\\Borland\\\\Database Engine\\\\Settings\\\\SYSTEM\\\\INIT] 1700000000\n"
                              "\"LOCAL SHARE\"=\"FALSE\"\n"
                              "\"MAXFILEHANDLES\"=\"48\"\n"
                              "\"MEMSIZE\"=\"16\"\n"
                              "\n"
                              "[Software\\\\Borland\\\\Database Engine\\\\Settings\\\\DRIVERS\\\\PARADOX\\\\INIT] 1700000000\n"
                              "\"LANGDRIVER\"=\"ascii\"\n"
                              "\n"
                              "[Software\\\\Test] 1700000000\n"
                              "\"Zeros\"=hex(1):41,00,00,00,42,00,00,00\n"
                              "\"Empty\"=hex(1):\n"
                              "\"Nothing\"=\"\"\n";

const QByteArray kUserReg = "WINE REGISTRY Version 2\n"
                            ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                            "\n"
                            "[Software\\\\Classes\\\\VirtualStore\\\\MACHINE\\\\SOFTWARE\\\\Borland\\\\Database Engine] "
                            "1700000000\n"
                            "\"CONFIGFILE01\"=\"C:\\\\ombre.cfg\"\n"
                            "\"Autre\"=\"garde\"\n";

// A Wine prefix with the engine installed on C:, and the user's temporary folder in the test's folder.
class EnginePrefixTest : public ::testing::Test
{
protected:
    EnginePrefixTest()
        : prefix("WINEPREFIX", dir.filePath(QStringLiteral("prefix")).toUtf8()),
          single("QUENOR_REGISTRY_FILE", QByteArray()),
          runtime("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("run")).toUtf8())
    {
        QDir(dir.path()).mkpath(QStringLiteral("prefix/dosdevices"));
        QDir(dir.path()).mkpath(QStringLiteral("run"));
        QFile::link(QStringLiteral("../drive_c"), dir.filePath(QStringLiteral("prefix/dosdevices/c:")));
        QFile::link(QStringLiteral("/"), dir.filePath(QStringLiteral("prefix/dosdevices/z:")));
        testsupport::writeAll(initialConfig(), configFile("48"));
        testsupport::writeAll(systemReg(), kSystemReg);
        testsupport::writeAll(userReg(), kUserReg);
    }
    QString systemReg() const { return dir.filePath(QStringLiteral("prefix/system.reg")); }
    QString userReg() const { return dir.filePath(QStringLiteral("prefix/user.reg")); }
    QString initialConfig() const { return dir.filePath(QStringLiteral("prefix/drive_c/BDE/IDAPI32.CFG")); }
    QString tempFolder() const { return PrivateTempFolder::forCurrentUser().path() + u'/'; }
    QString copiedConfig() const { return tempFolder() + QStringLiteral("Idapi32_VEL_.cfg"); }
    QString value(const QString &file, const QString &key, const QString &name) const
    {
        const auto k = RegistryFile(file).key(key);
        const RegistryValue *v = k ? k->value(name) : nullptr;
        return v ? v->text() : QStringLiteral("<absente>");
    }
    // A started engine object of the stand-alone path, for the modifiers alone.
    std::unique_ptr<TKDBDE> engine()
    {
        return std::make_unique<TKDBDE>(Variant(true), 32, -1, -1, QString(), QStringLiteral("intl850"),
                                        QStringLiteral("intl850"), false, true, QString(),
                                        [this](int ms) { pauses.push_back(ms); });
    }

    QTemporaryDir dir;
    EnvironmentGuard prefix;
    EnvironmentGuard single;
    EnvironmentGuard runtime;
    std::vector<int> pauses;
};

} // namespace

TEST_F(EnginePrefixTest, ReadRegStringDropsZerosAndStopsAt1024Bytes)
{
    const QString key = QStringLiteral("SOFTWARE\\Test");
    EXPECT_EQ(kdReadRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Zeros")), QStringLiteral("AB"));
    EXPECT_EQ(kdReadRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Empty")), QString()); // size 0
    EXPECT_EQ(kdReadRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Nothing")), QString());
    EXPECT_EQ(kdReadRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Absente")), QString());
    EXPECT_EQ(kdReadRegString(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Absente"), QStringLiteral("x")), QString());
    EXPECT_EQ(kdReadRegString(HKEY_LOCAL_MACHINE, kdBDERegistryKey, QStringLiteral("CONFIGFILE01")),
              QStringLiteral("C:\\BDE\\IDAPI32.CFG"));

    // 1,023 characters and the terminating zero fit; 1,500 bytes do not, also after the pause of 20 ms.
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(key, false));
    registry.WriteString(QStringLiteral("Fits"), QString(1023, u'x'));
    registry.WriteString(QStringLiteral("Long"), QString(1499, u'y'));
    EXPECT_EQ(kdReadRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Fits")), QString(1023, u'x'));
    std::vector<int> retries;
    EXPECT_EQ(testsupport::raisedMessage<ERegistryException>([&] {
                  kdReadRegString(HKEY_LOCAL_MACHINE, key, QStringLiteral("Long"), [&](int ms) { retries.push_back(ms); });
              }),
              QStringLiteral("Echec de l'obtention des données pour 'Long'"));
    EXPECT_EQ(retries, std::vector<int>{20});
}

TEST_F(EnginePrefixTest, WriteRegStringClearsTheShadowCopyAndWritesOnlyAChange)
{
    kdWriteRegString(HKEY_LOCAL_MACHINE, kdBDERegistryKey, QStringLiteral("CONFIGFILE01"), false, QStringLiteral("D:\\a.cfg"));
    EXPECT_EQ(value(systemReg(), QStringLiteral("HKLM\\") + kdBDERegistryKey, QStringLiteral("CONFIGFILE01")),
              QStringLiteral("D:\\a.cfg"));
    const QString shadow = QStringLiteral("HKCU\\Software\\Classes\\VirtualStore\\MACHINE\\SOFTWARE\\Borland\\Database Engine");
    EXPECT_EQ(value(userReg(), shadow, QStringLiteral("CONFIGFILE01")), QStringLiteral("<absente>"));
    EXPECT_EQ(value(userReg(), shadow, QStringLiteral("Autre")), QStringLiteral("garde"));

    // The same value again: the file is not rewritten.
    const QByteArray before = testsupport::readAll(systemReg());
    const QDateTime written = QFileInfo(systemReg()).lastModified();
    kdWriteRegString(HKEY_LOCAL_MACHINE, kdBDERegistryKey, QStringLiteral("CONFIGFILE01"), false, QStringLiteral("D:\\a.cfg"));
    EXPECT_EQ(testsupport::readAll(systemReg()), before);
    EXPECT_EQ(QFileInfo(systemReg()).lastModified(), written);

    // A missing key is made only when asked.
    kdWriteRegString(HKEY_CURRENT_USER, kdBDERegistryKey, QStringLiteral("V"), false, QStringLiteral("1"));
    EXPECT_EQ(value(userReg(), QStringLiteral("HKCU\\") + kdBDERegistryKey, QStringLiteral("V")), QStringLiteral("<absente>"));
    kdWriteRegString(HKEY_CURRENT_USER, kdBDERegistryKey, QStringLiteral("V"), true, QStringLiteral("1"));
    EXPECT_EQ(value(userReg(), QStringLiteral("HKCU\\") + kdBDERegistryKey, QStringLiteral("V")), QStringLiteral("1"));
}

TEST_F(EnginePrefixTest, TheModifiersChangeThenPutEverythingBack)
{
    auto bde = engine();
    const QString settings = QStringLiteral("HKLM\\SOFTWARE\\Borland\\Database Engine\\Settings\\SYSTEM\\INIT");
    const QString bdeKey = QStringLiteral("HKLM\\") + kdBDERegistryKey;

    TBDEParamsIdapi32Modifier idapi(*bde);
    TBDEParamsRegistryModifier registry(*bde);
    idapi.PrepareParams();
    registry.PrepareParams();
    EXPECT_EQ(idapi.InitialConfigFile(), QStringLiteral("C:\\BDE\\IDAPI32.CFG"));
    // The engine finds the copy through the prefix's drives.
    EXPECT_EQ(value(systemReg(), bdeKey, QStringLiteral("CONFIGFILE01")), idapi.ModifiedConfigFile());
    EXPECT_TRUE(idapi.ModifiedConfigFile().endsWith(QStringLiteral("\\Idapi32_VEL_.cfg"))) << qPrintable(idapi.ModifiedConfigFile());
    EXPECT_EQ(value(userReg(), QStringLiteral("HKCU\\") + kdBDERegistryKey, QStringLiteral("VEL_ORIG_CONFIGFILE01")),
              QStringLiteral("C:\\BDE\\IDAPI32.CFG"));

    idapi.ModifyParams();
    registry.ModifyParams();
    EXPECT_EQ(testsupport::readAll(copiedConfig()), configFile("250", "TRUE")) << "LOCAL SHARE is wanted True";
    EXPECT_EQ(value(systemReg(), settings, QStringLiteral("MAXFILEHANDLES")), QStringLiteral("250"));
    EXPECT_EQ(value(systemReg(), settings, QStringLiteral("LOCAL SHARE")), QStringLiteral("TRUE"));
    EXPECT_EQ(value(systemReg(), settings, QStringLiteral("MEMSIZE")), QStringLiteral("32"));
    // The Paradox driver's key holds "ascii" and "intl850" is wanted.
    EXPECT_EQ(value(systemReg(), QStringLiteral("HKLM\\SOFTWARE\\Borland\\Database Engine\\Settings\\DRIVERS\\PARADOX\\INIT"),
                    QStringLiteral("LANGDRIVER")),
              QStringLiteral("intl850"));
    // A wanted value the key lacked is written, and deleted again at the end.
    EXPECT_EQ(value(systemReg(), settings, QStringLiteral("LANGDRIVER")), QStringLiteral("intl850"));
    // Nothing else is made: MAXBUFSIZE is not wanted, the dBASE key is missing.
    EXPECT_EQ(value(systemReg(), settings, QStringLiteral("MAXBUFSIZE")), QStringLiteral("<absente>"));
    const TMemIniFile saved(registry.SaveFileName());
    EXPECT_EQ(saved.ReadString(QStringLiteral("\\SYSTEM\\INIT\\"), QStringLiteral("MAXFILEHANDLES"), {}), QStringLiteral("48"));

    idapi.RestoreParams();
    registry.RestoreParams();
    const QByteArray machine = testsupport::readAll(systemReg());
    EXPECT_EQ(machine, kSystemReg) << machine.constData();
    EXPECT_FALSE(QFile::exists(registry.SaveFileName()));
}

TEST_F(EnginePrefixTest, ACopyLeftBehindIsRecoveredFromTheSavedName)
{
    kdWriteRegString(HKEY_LOCAL_MACHINE, kdBDERegistryKey, QStringLiteral("CONFIGFILE01"), false,
                     QStringLiteral("Z:\\tmp\\Idapi32_VEL_.cfg"));
    kdWriteRegString(HKEY_CURRENT_USER, kdBDERegistryKey, QStringLiteral("VEL_ORIG_CONFIGFILE01"), true,
                     QStringLiteral("C:\\BDE\\IDAPI32.CFG"));
    auto bde = engine();
    TBDEParamsIdapi32Modifier idapi(*bde);
    idapi.PrepareParams();
    EXPECT_EQ(idapi.InitialConfigFile(), QStringLiteral("C:\\BDE\\IDAPI32.CFG"));
    idapi.RestoreParams();
    EXPECT_EQ(value(systemReg(), QStringLiteral("HKLM\\") + kdBDERegistryKey, QStringLiteral("CONFIGFILE01")),
              QStringLiteral("C:\\BDE\\IDAPI32.CFG"));
}

TEST_F(EnginePrefixTest, NoConfigurationNameAfterTwentyOneRounds)
{
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(kdBDERegistryKey, false));
    registry.DeleteValue(QStringLiteral("CONFIGFILE01"));
    auto bde = engine();
    TBDEParamsIdapi32Modifier idapi(*bde);
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] { idapi.PrepareParams(); }),
              QStringLiteral("Erreur d'initialisation du BDE : impossible de déterminer le fichier de configuration "
                             "Idapi32.cfg"));
    EXPECT_EQ(pauses.size(), 21u);
    for (int ms : pauses)
        EXPECT_TRUE(ms >= 100 && ms < 500) << ms;
}

TEST_F(EnginePrefixTest, TheFullEnvironmentStartsOnTheCopyAndPutsBackEveryInitialValue)
{
    const kdtest::BareAppli application({}, dir.path()); // never started: the full environment
    ASSERT_TRUE(TBDEParamsModifyManager::CanModifyMachineSettings());
    {
        TKDBDE bde(Variant::Null(), -1, -1, -1, QStringLiteral("DB850FR0"), QStringLiteral("intl850"),
                   QStringLiteral("intl850"), false, true, QString(), [this](int ms) { pauses.push_back(ms); });
        EXPECT_TRUE(bde.Initialized);
        EXPECT_TRUE(pauses.empty()) << "the copy was there at once";
    }
    EXPECT_EQ(testsupport::readAll(systemReg()), kSystemReg) << testsupport::readAll(systemReg()).constData();
    EXPECT_EQ(testsupport::readAll(copiedConfig()), configFile("250"));
    EXPECT_FALSE(QFile::exists(tempFolder() + QStringLiteral("BDE_Registry_.ini")));

    // A configuration file the reader refuses: the start fails, and the initial values are back.
    testsupport::writeAll(initialConfig(), QByteArray("\x03\x00\x02\x00", 4));
    QFile::remove(copiedConfig());
    EXPECT_EQ(testsupport::raisedMessage<Exception>([&] {
                  TKDBDE bde(Variant::Null(), -1, -1, -1, QString(), QString(), QString(), false, true, QString(),
                             [this](int ms) { pauses.push_back(ms); });
              }),
              QStringLiteral("erreur"));
    EXPECT_EQ(testsupport::readAll(systemReg()), kSystemReg);
    EXPECT_FALSE(QFile::exists(copiedConfig()));
}
