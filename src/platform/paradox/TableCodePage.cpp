#include "TableCodePage.h"

#include "ParadoxEngine.h"

#include <QHash>
#include <QMutex>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

struct IconvCloser
{
    void operator()(iconv_t *cd) const
    {
        iconv_close(*cd);
        delete cd;
    }
};
using IconvHandle = std::unique_ptr<iconv_t, IconvCloser>;

IconvHandle openIconv(const char *to, const char *from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return IconvHandle(new iconv_t(cd));
}

// Converts with iconv; undecodable input stops the conversion where it fails.
QByteArray convert(iconv_t cd, const QByteArray &in, int outFactor)
{
    QByteArray out(in.size() * outFactor + 16, Qt::Uninitialized);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            break;
        if (errno == E2BIG)
            break;
        // Skip one bad byte, keep going.
        ++src;
        --srcLeft;
    }
    out.truncate(out.size() - int(dstLeft));
    return out;
}

} // namespace

TableCodePage::TableCodePage(const QString &iconvName) : m_name(iconvName)
{
    // Probed into UCS-4, which the C library converts to without loading
    // a module of its own (UTF-16 would take one more at every start).
    IconvHandle cd = openIconv("UCS-4LE", iconvName.toLatin1().constData());
    if (!cd)
        cd = openIconv("UCS-4LE", "CP850");
    // A code page is single-byte when each of the 256 bytes alone gives one
    // character, of the basic plane (one UTF-16 unit, as QString holds it).
    m_singleByte = true;
    for (int b = 0; b < 256; ++b) {
        iconv(*cd, nullptr, nullptr, nullptr, nullptr);
        char in = char(b);
        char32_t out[4] = {};
        char *src = &in;
        size_t srcLeft = 1;
        char *dst = reinterpret_cast<char *>(out);
        size_t dstLeft = sizeof out;
        const size_t r = iconv(*cd, &src, &srcLeft, &dst, &dstLeft);
        if (r == size_t(-1) && errno == EINVAL) {
            m_singleByte = false; // lead byte of a multi-byte sequence
            break;
        }
        const bool one = r != size_t(-1) && dstLeft == sizeof out - sizeof out[0] && out[0] < 0x10000;
        m_toUnicode[b] = one ? char16_t(out[0]) : u'\uFFFD';
    }
}

const TableCodePage &TableCodePage::forNumber(int codePage)
{
    static QMutex mutex;
    static QHash<int, std::shared_ptr<TableCodePage>> pages;
    QMutexLocker lock(&mutex);
    auto it = pages.find(codePage);
    if (it == pages.end()) {
        QString name;
        if (codePage == -1)
            name = QStringLiteral("HP-ROMAN8");
        else if (codePage <= 0)
            name = QStringLiteral("CP850");
        else
            name = QStringLiteral("CP%1").arg(codePage);
        it = pages.insert(codePage, std::make_shared<TableCodePage>(name));
    }
    return **it;
}

const TableCodePage &TableCodePage::forTable(int codePage, const QByteArray &sortOrderId)
{
    if (codePage > 0)
        return forNumber(codePage);
    if (sortOrderId.toUpper().startsWith("BLROM8"))
        return forNumber(-1);
    return forNumber(ParadoxEngine::defaultParadoxCodePage());
}

QString TableCodePage::decode(const char *bytes, int length) const
{
    if (length <= 0)
        return {};
    if (m_singleByte) {
        QString text(length, Qt::Uninitialized);
        QChar *out = text.data();
        for (int i = 0; i < length; ++i)
            out[i] = QChar(m_toUnicode[static_cast<unsigned char>(bytes[i])]);
        return text;
    }
    IconvHandle cd = openIconv("UTF-16LE", m_name.toLatin1().constData());
    if (!cd)
        return {};
    const QByteArray utf16 = convert(*cd, QByteArray(bytes, length), 4);
    return QString(reinterpret_cast<const QChar *>(utf16.constData()), int(utf16.size() / 2));
}

QByteArray TableCodePage::encode(const QString &text, bool *lossless) const
{
    if (m_singleByte) {
        QByteArray out(text.size(), Qt::Uninitialized);
        encodeInto(text, out.data(), out.size(), lossless);
        return out;
    }
    IconvHandle cd = openIconv((m_name + QStringLiteral("//TRANSLIT")).toLatin1().constData(), "UTF-16LE");
    const QByteArray out = cd ? convert(*cd, QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2), 2)
                              : text.toLatin1();
    if (lossless)
        *lossless = decode(out) == text;
    return out;
}

qsizetype TableCodePage::encodeInto(const QString &text, char *out, qsizetype size, bool *lossless) const
{
    if (!m_singleByte) {
        const QByteArray bytes = encode(text, lossless);
        std::memcpy(out, bytes.constData(), size_t(std::min(bytes.size(), size)));
        return bytes.size();
    }
    bool exact = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        char byte = '?';
        bool found = false;
        if (c < 0x80 && m_toUnicode[c] == c) {
            byte = char(c);
            found = true;
        } else {
            for (int b = 0; b < 256; ++b) {
                if (m_toUnicode[b] == c) {
                    byte = char(b);
                    found = true;
                    break;
                }
            }
        }
        exact = exact && found;
        if (i < size)
            out[i] = byte;
    }
    if (lossless)
        *lossless = exact;
    return text.size();
}
