#include "kdXSGuid.h"

#include "platform/component/RemotableClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HexDigit.h"

#include <array>

namespace {

// Reads digits hexadecimal digits of text from pos into value.
bool readHex(const QString &text, int pos, int digits, quint64 &value)
{
    value = 0;
    for (int i = pos; i < pos + digits; ++i) {
        const int v = HexDigitValue(text.at(i));
        if (v < 0)
            return false;
        value = value << 4 | quint64(v);
    }
    return true;
}

} // namespace

bool TryParseGuidText(const QString &text, QUuid &value)
{
    // {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}
    if (text.size() != 38 || text.at(0) != u'{' || text.at(37) != u'}')
        return false;
    for (int dash : {9, 14, 19, 24})
        if (text.at(dash) != u'-')
            return false;
    quint64 data1 = 0, data2 = 0, data3 = 0, data4 = 0, node = 0;
    if (!readHex(text, 1, 8, data1) || !readHex(text, 10, 4, data2) || !readHex(text, 15, 4, data3)
        || !readHex(text, 20, 4, data4) || !readHex(text, 25, 12, node))
        return false;
    std::array<uchar, 8> tail{};
    tail[0] = uchar(data4 >> 8);
    tail[1] = uchar(data4);
    for (int i = 0; i < 6; ++i)
        tail[2 + i] = uchar(node >> (8 * (5 - i)));
    value = QUuid(uint(data1), ushort(data2), ushort(data3), tail[0], tail[1], tail[2], tail[3], tail[4], tail[5],
                  tail[6], tail[7]);
    return true;
}

QString TXSGuid::NativeToXS() const
{
    return Guid.toString(QUuid::WithBraces).toUpper();
}

void TXSGuid::XSToNative(const QString &text)
{
    if (text.isEmpty())
        return;
    const QString braced = text.contains(u'{') ? text : u'{' + text + u'}';
    if (!TryParseGuidText(braced, Guid))
        throw EConvertError(QStringLiteral("'%1' n'est pas un GUID correct").arg(text));
}

void RegisterXSGuidClass()
{
    RegisterRemotableClass(TXSGuid::StaticClass(), QLatin1String(KorInteropNamespace));
}
