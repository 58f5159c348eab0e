#include "kdRegString.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

#include <QThread>

namespace {

// The most a read takes.
constexpr int kRegStringBufferSize = 1024;
constexpr int kRegRetryPauseMs = 20;

// Raw bytes as text: without the terminating zero, nor any other zero.
QString regText(QByteArray bytes)
{
    bytes.chop(1);
    bytes.replace(QByteArray(1, '\0'), QByteArray());
    return CodePage::cp1252().decode(bytes);
}

QString withoutLeadingBackslash(const QString &key)
{
    qsizetype i = 0;
    while (i < key.size() && key.at(i) == u'\\')
        ++i;
    return key.mid(i);
}

} // namespace

QByteArray TMyRegistry::ReadRaw(const QString &name, int bufferSize) const
{
    const QByteArray data = ReadRawData(name);
    if (data.size() > bufferSize)
        throw ERegistryException(QStringLiteral("Echec de l'obtention des données pour '%1'").arg(name));
    return data;
}

QString kdReadRegString(HKEY root, const QString &key, const QString &name, const TKDRegPause &pause)
{
    TMyRegistry registry;
    registry.SetRootKey(root);
    if (!registry.OpenKeyReadOnly(key) || registry.GetDataSize(name) <= 0)
        return QString();
    QByteArray data;
    try {
        data = registry.ReadRaw(name, kRegStringBufferSize);
    } catch (const ERegistryException &) {
        if (pause)
            pause(kRegRetryPauseMs);
        else
            QThread::msleep(kRegRetryPauseMs);
        data = registry.ReadRaw(name, kRegStringBufferSize);
    }
    return regText(data);
}

void kdWriteRegString(HKEY root, const QString &key, const QString &name, bool canCreate, const QString &value)
{
    {
        // Registry virtualisation would serve the user's shadow copy instead of the value written.
        const QString shadow = QStringLiteral("\\Software\\Classes\\VirtualStore\\")
                               + (root == HKEY_LOCAL_MACHINE ? QStringLiteral("MACHINE\\") : QString())
                               + withoutLeadingBackslash(key);
        TMyRegistry user;
        user.SetRootKey(HKEY_CURRENT_USER);
        if (user.KeyExists(shadow) && user.OpenKey(shadow, false))
            user.DeleteValue(name);
    }
    TMyRegistry registry;
    registry.SetRootKey(root);
    if (!registry.OpenKey(key, canCreate))
        return;
    if (registry.ValueExists(name) && regText(registry.ReadRawData(name)) == value)
        return;
    registry.WriteString(name, value);
}
