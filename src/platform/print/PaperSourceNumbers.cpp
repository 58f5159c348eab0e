/*
 * Gives each source of a queue a number: keywords are reduced to a plain form, looked up in a
 * table, and numbered by position when the table has none.
 */
#include "PaperSourceNumbers.h"

#include <QSet>

namespace {

struct SourceKeyword
{
    // Must be in the form comparable returns; an entry with a capital or a hyphen would never
    // match.
    const char *keyword;
    int number;
};

// IPP "media-source" keywords and the usual PPD "InputSlot" choices, as
// compared: lower case, without "-", "_" and blanks.
constexpr SourceKeyword SourceKeywords[] = {
    {"upper", 1},    {"top", 1},         {"onlyone", 1},       {"lower", 2},      {"bottom", 2},
    {"middle", 3},   {"manual", 4},      {"manualfeed", 4},    {"envelope", 5},   {"auto", 7},
    {"autoselect", 7}, {"largecapacity", 11}, {"cassette", 14},
};

// The first source beyond the standard numbers.
constexpr int FirstOwnNumber = 256;

// "Manual-Feed" becomes "manualfeed".
QString comparable(const QString &keyword)
{
    QString s;
    s.reserve(keyword.size());
    for (const QChar c : keyword)
        if (c != QLatin1Char('-') && c != QLatin1Char('_') && !c.isSpace())
            s.append(c.toLower());
    return s;
}

} // namespace

namespace PaperSourceNumbers {

int standardNumber(const QString &keyword)
{
    const QString key = comparable(keyword);
    for (const SourceKeyword &k : SourceKeywords)
        if (key == QLatin1String(k.keyword))
            return k.number;
    return 0;
}

PaperSources numbered(const PaperSources &queueSources)
{
    PaperSources sources;
    QSet<int> taken;
    for (qsizetype place = 0; place < queueSources.size(); ++place) {
        PaperSource source = queueSources.at(place);
        if (source.Keyword.trimmed().isEmpty())
            continue;
        const int standard = standardNumber(source.Keyword);
        // place also counts the sources that are left out, so dropping one does not shift the
        // rest. The queue "upper", "tray-x", "top" gives 1 and 257; "top" is dropped, as 1 is
        // taken.
        source.Number = standard ? standard : FirstOwnNumber + int(place);
        if (taken.contains(source.Number))
            continue;
        taken.insert(source.Number);
        if (source.Name.isEmpty())
            source.Name = source.Keyword;
        sources.append(source);
    }
    return sources;
}

} // namespace PaperSourceNumbers
