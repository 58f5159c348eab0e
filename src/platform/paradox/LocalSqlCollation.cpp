#include "LocalSqlCollation.h"

#include "TableCodePage.h"

#include <QHash>
#include <QMutex>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <sqlite3.h>

namespace {

QMutex &collationMutex()
{
    static QMutex mutex;
    return mutex;
}

// Collation name -> code page; code pages live as long as the process.
QHash<QByteArray, const TableCodePage *> &collationPages()
{
    static QHash<QByteArray, const TableCodePage *> pages;
    return pages;
}

bool isAscii(const char *text, int length)
{
    return std::all_of(text, text + length, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int compareBytes(const char *a, int aLength, const char *b, int bLength)
{
    const int c = std::memcmp(a, b, size_t(std::min(aLength, bLength)));
    if (c != 0)
        return c;
    return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

// SQLite's comparison callback; it must not throw.
int compareCallback(void *page, int aLength, const void *a, int bLength, const void *b) noexcept
{
    try {
        return compareInCodePage(*static_cast<const TableCodePage *>(page), static_cast<const char *>(a), aLength,
                                 static_cast<const char *>(b), bLength);
    } catch (...) {
        // Out of memory while encoding: byte order keeps the sort consistent.
        return compareBytes(static_cast<const char *>(a), aLength, static_cast<const char *>(b), bLength);
    }
}

// SQLite asks for a collation it does not know yet, by the name a
// statement or a declaration uses.
void collationNeeded(void *, sqlite3 *db, int encoding, const char *name) noexcept
{
    if (encoding != SQLITE_UTF8)
        return;
    const TableCodePage *page = nullptr;
    {
        const QMutexLocker lock(&collationMutex());
        page = collationPages().value(QByteArray(name).toUpper(), nullptr);
    }
    if (page)
        sqlite3_create_collation(db, name, SQLITE_UTF8, const_cast<TableCodePage *>(page), compareCallback);
}

} // namespace

int compareInCodePage(const TableCodePage &codePage, const char *a, int aLength, const char *b, int bLength)
{
    // Every supported code page keeps ASCII as is, and UTF-8 too.
    if (isAscii(a, aLength) && isAscii(b, bLength))
        return compareBytes(a, aLength, b, bLength);
    const QByteArray ea = codePage.encode(QString::fromUtf8(a, aLength));
    const QByteArray eb = codePage.encode(QString::fromUtf8(b, bLength));
    const int c = compareBytes(ea.constData(), int(ea.size()), eb.constData(), int(eb.size()));
    // Two texts the code page cannot tell apart ("?" for what it lacks) still differ.
    return c != 0 ? c : compareBytes(a, aLength, b, bLength);
}

QString localSqlCollationName(const TableCodePage &codePage)
{
    QByteArray name = "PARADOX_" + codePage.name().toUpper().toLatin1();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    const QMutexLocker lock(&collationMutex());
    collationPages().insert(name, &codePage);
    return QString::fromLatin1(name);
}

int registerLocalSqlCollations(sqlite3 *db)
{
    return sqlite3_collation_needed(db, nullptr, collationNeeded);
}
