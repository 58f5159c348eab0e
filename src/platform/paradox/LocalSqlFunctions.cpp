/*
 * Gives a SQLite connection its own upper, lower and like, built on AnsiUpperCase and
 * AnsiLowerCase. registerLocalSqlFunctions installs the callbacks, which turn SQLite's values into
 * QString, do the work and hand back a result or an error. The matching itself is in localSqlLike,
 * which needs no connection. Exceptions are caught in the callbacks because they must not pass
 * through SQLite's C code.
 */
#include "LocalSqlFunctions.h"

#include "platform/rtl/SysUtils.h"

#include <QString>
#include <sqlite3.h>

namespace {

QString textArgument(sqlite3_value *value)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

void resultText(sqlite3_context *context, const QString &text)
{
    // These bytes die with this function, so SQLITE_TRANSIENT has SQLite make its own copy.
    const QByteArray bytes = text.toUtf8();
    sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// UPPER(x) and LOWER(x): NULL stays NULL, numbers come back as text like SQLite's.
template <QString (*Convert)(const QString &)>
void changeCase(sqlite3_context *context, int, sqlite3_value **argv) noexcept
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    try {
        resultText(context, Convert(textArgument(argv[0])));
    } catch (...) {
        sqlite3_result_error_nomem(context);
    }
}

// like(pattern, text [, escape]): SQLite passes "X LIKE Y" as like(Y, X).
void like(sqlite3_context *context, int argc, sqlite3_value **argv) noexcept
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    try {
        char16_t escape = 0;
        if (argc == 3) {
            const QString e = textArgument(argv[2]);
            // Counts UTF-16 units, so a character that needs a surrogate pair is refused too.
            if (e.size() != 1) {
                sqlite3_result_error(context, "ESCAPE attend un seul caractère", -1);
                return;
            }
            escape = e.front().unicode();
        }
        sqlite3_result_int(context, localSqlLike(textArgument(argv[0]), textArgument(argv[1]), escape) ? 1 : 0);
    } catch (...) {
        sqlite3_result_error_nomem(context);
    }
}

} // namespace

bool localSqlLike(const QString &patternText, const QString &textValue, char16_t escape)
{
    const QString pattern = AnsiUpperCase(patternText);
    const QString text = AnsiUpperCase(textValue);
    // Greedy match with one backtrack point: the last "%" seen.
    qsizetype p = 0;
    qsizetype t = 0;
    // One backtrack point is enough: the latest "%" can absorb anything an earlier one could have.
    // With "A%C" on "ABCDC", C first matches at 2, text remains, and the retries from 3 and 4 end
    // on the last C.
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            QChar c = pattern.at(p);
            bool literal = false;
            // The escape makes whatever follows it literal: with "!", the pattern "10!%" matches
            // only "10%". At the very end of the pattern it has nothing to escape and is handled
            // like any other character.
            if (escape && c.unicode() == escape && p + 1 < pattern.size()) {
                c = pattern.at(p + 1);
                literal = true;
            }
            if (!literal && c == QLatin1Char('%')) {
                starP = ++p;
                starT = t;
                continue;
            }
            if ((!literal && c == QLatin1Char('_')) || c == text.at(t)) {
                p += literal ? 2 : 1;
                ++t;
                continue;
            }
        }
        if (starP < 0)
            return false;
        // Let the last "%" take one more character and try the rest of the pattern again from
        // there.
        p = starP;
        t = ++starT;
    }
    // The text is used up, and only "%" can match nothing.
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('%'))
        ++p;
    return p == pattern.size();
}

int registerLocalSqlFunctions(sqlite3 *db)
{
    // Deterministic: equal arguments give equal results, so SQLite may reuse one for constant
    // arguments.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function(db, "upper", 1, flags, nullptr, changeCase<AnsiUpperCase>, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "lower", 1, flags, nullptr, changeCase<AnsiLowerCase>, nullptr, nullptr);
    // The LIKE operator calls the function of this name, with three arguments when there is an
    // ESCAPE, so both forms are replaced.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 2, flags, nullptr, like, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 3, flags, nullptr, like, nullptr, nullptr);
    return rc;
}
