// The registry reader under the mutation fuzzer, both formats: any bytes
// give keys and values or ERegistryException.
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RegistryFile.h"
#include "support/MutationFuzzer.h"
#include "support/TestFiles.h"
#include "RegistrySamples.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray kExport =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "; export\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmor\\Applications\\KPX]\r\n"
    "\"Programs\"=\"C:\\\\Prog\\\\Donn\xc3\xa9" "es KPX\"\r\n"
    "@=dword:00000007\r\n"
    "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
    "\"Gone\"=-\r\n"
    "[-HKEY_CURRENT_USER\\Software\\Autre]\r\n";

const QByteArray kRegedit4 =
    "REGEDIT4\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmor]\r\n"
    "\"Nom\"=\"Soci\xe9t\xe9 \x80\"\r\n"
    "\"Chemin\"=hex(2):43,3a,5c,e9,00\r\n";

} // namespace

TEST(RegistryFileFuzz, MutatedFilesGiveKeysOrAClearError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("system.reg"));
    testsupport::FuzzTarget target;
    target.name = QStringLiteral("registry");
    target.seeds = {kSystemReg, kExport, kRegedit4, utf16le(QString::fromUtf8(kExport))};
    target.tokens = {"\n", "\r\n", "[", "]", "\\", "\\\\", "\"", "=", "@=", "-", "[-", "dword:", "hex:", "hex(2):",
                     "str(2):", ",\\\n", "\\x", "\\0", ";; All keys relative to ", "HKEY_LOCAL_MACHINE\\",
                     "#time=", "\xc3", "\xff\xfe"};
    const QStringList keys = {QStringLiteral("HKLM\\Software\\Velmor\\Applications\\KPX"),
                              QStringLiteral("HKLM\\Software\\Wow6432Node\\Velmor\\Applications\\KPX"),
                              QStringLiteral("HKLM\\Software\\Velmor"), QStringLiteral("HKLM\\Software")};
    target.read = [&](const QByteArray &bytes) {
        testsupport::writeAll(path, bytes);
        try {
            const RegistryFile file(path);
            for (const QString &key : keys) {
                file.keyExists(key);
                if (const auto found = file.key(key)) {
                    for (const RegistryValue &value : found->values)
                        value.text();
                }
            }
        } catch (const ERegistryException &) {
        }
    };
    testsupport::runFuzzTarget(target);
}
