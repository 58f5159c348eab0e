/*
 * Keeps an ordered run of strings in a QStringList and turns it to and from delimited text, line
 * text and files. Comparisons go through CompareStrings, so sorting, searching and name lookup
 * agree on what is equal. While m_sorted is set, the items must stay in that order, because Find
 * bisects them. The parsers clear the list and then feed Add, which either appends or asks Find
 * for the place and applies the duplicates rule. Loading and saving are SetText and Text with a
 * CP1252 conversion around them.
 */
#include "StringList.h"

#include "CodePage.h"
#include "Exceptions.h"
#include "PrivateSaveFile.h"
#include "WholeFile.h"
#include "SysUtils.h"

#include <QFile>
#include <algorithm>

namespace {

// Blanks and control characters: they end an unquoted item and are skipped
// around items, unless the delimiter is strict.
bool isBlank(QChar c)
{
    // NUL is left out on purpose: it counts as an ordinary character of an item.
    return c.unicode() >= 1 && c.unicode() <= u' ';
}

} // namespace

TStringList::TStringList(std::initializer_list<QString> strings)
    : m_items(strings)
{
}

// Equality here is that of French collation, not of character codes; with the default setting
// "Nom" and "NOM" are the same string.
int TStringList::CompareStrings(const QString &a, const QString &b) const
{
    return m_caseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

// The count is a parameter because Insert accepts one position more than the other callers do.
void TStringList::CheckIndex(int index, int count) const
{
    if (index < 0 || index >= count)
        throw EStringListError(QStringLiteral("Index de liste hors limites (%1)").arg(index));
}

// Guards the writes at a position chosen by the caller, which could break the order Find relies
// on.
void TStringList::CheckNotSorted() const
{
    if (m_sorted)
        throw EStringListError(QStringLiteral("Opération non autorisée sur une liste triée"));
}

// The reference points into m_items, so it holds only until the list is next changed.
const QString &TStringList::Strings(int index) const
{
    CheckIndex(index, Count());
    return m_items.at(index);
}

void TStringList::SetStrings(int index, const QString &s)
{
    CheckNotSorted();
    CheckIndex(index, Count());
    m_items[index] = s;
}

int TStringList::Add(const QString &s)
{
    if (!m_sorted) {
        m_items.append(s);
        return Count() - 1;
    }
    int index = 0;
    if (Find(s, index)) {
        if (m_duplicates == dupIgnore)
            return index;
        if (m_duplicates == dupError)
            throw EStringListError(QStringLiteral("La liste de chaînes n'accepte pas les doublons"));
    }
    // Find has left index at the first equal string or at the gap, so an accepted duplicate goes
    // in front of its equals.
    m_items.insert(index, s);
    return index;
}

// Each string follows the rules of this list, not those of the other. With dupError on a sorted
// list, a duplicate raises midway and the strings before it stay added.
void TStringList::AddStrings(const TStringList &other)
{
    const QStringList copy = other.m_items; // other may be this list
    for (const QString &s : copy)
        Add(s);
}

// Copies the settings too: sorting, duplicates rule, case rule, separators and quote.
void TStringList::Assign(const TStringList &other)
{
    if (this != &other)
        *this = other;
}

void TStringList::Insert(int index, const QString &s)
{
    CheckNotSorted();
    CheckIndex(index, Count() + 1);
    m_items.insert(index, s);
}

void TStringList::Delete(int index)
{
    CheckIndex(index, Count());
    m_items.removeAt(index);
}

void TStringList::Exchange(int index1, int index2)
{
    CheckIndex(index1, Count());
    CheckIndex(index2, Count());
    m_items.swapItemsAt(index1, index2);
}

void TStringList::Move(int currentIndex, int newIndex)
{
    if (currentIndex == newIndex)
        return;
    // Both indexes are checked before anything is taken out, so a wrong one leaves the list
    // unchanged.
    CheckIndex(currentIndex, Count());
    CheckIndex(newIndex, Count());
    const QString s = m_items.takeAt(currentIndex);
    // newIndex is the position in the finished list: moving 0 to 2 in a, b, c takes out a, leaving
    // b, c, then inserts at 2 and gives b, c, a.
    m_items.insert(newIndex, s);
}

int TStringList::IndexOf(const QString &s) const
{
    if (m_sorted) {
        int index = 0;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i) {
        if (CompareStrings(m_items.at(i), s) == 0)
            return i;
    }
    return -1;
}

// Meaningful only while the items are in CompareStrings order. IndexOf checks m_sorted before
// calling; an outside caller must see to it.
bool TStringList::Find(const QString &s, int &index) const
{
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = (low + high) / 2;
        const int c = CompareStrings(m_items.at(mid), s);
        if (c < 0) {
            low = mid + 1;
        } else {
            // An equal item does not stop the search, which goes on to the left so that low ends
            // on the first equal one. Looking for b in a, b, b, c: mid 1 matches and high becomes
            // 0, mid 0 is smaller and low becomes 1, the answer.
            high = mid - 1;
            if (c == 0)
                found = true;
        }
    }
    index = low;
    return found;
}

void TStringList::Sort()
{
    // Stable, so strings that compare equal but differ in case keep their relative order. Sorting
    // does not set m_sorted: a later Add to an unsorted list still appends.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [this](const QString &a, const QString &b) { return CompareStrings(a, b) < 0; });
}

void TStringList::SetSorted(bool sorted)
{
    // The items are put in order before the flag is set, as Find expects. Duplicates already
    // present stay, whatever the duplicates rule; it acts in Add only.
    if (sorted && !m_sorted)
        Sort();
    m_sorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == m_caseSensitive)
        return;
    m_caseSensitive = caseSensitive;
    // The two case rules may order strings differently, and Find must bisect with the rule the
    // items were sorted by.
    if (m_sorted)
        Sort();
}

QString TStringList::Names(int index) const
{
    const QString &s = Strings(index);
    const qsizetype p = s.indexOf(m_nameValueSeparator);
    return p < 0 ? QString() : s.left(p);
}

// Splits at the first separator, as Names does: "a=b=c" has the name "a" and the value "b=c".
QString TStringList::ValueFromIndex(int index) const
{
    const QString &s = Strings(index);
    const qsizetype p = s.indexOf(m_nameValueSeparator);
    return p < 0 ? QString() : s.mid(p + 1);
}

int TStringList::IndexOfName(const QString &name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString &s = m_items.at(i);
        const qsizetype p = s.indexOf(m_nameValueSeparator);
        // A line without the separator is passed over, so an empty name matches "=x" but not a
        // plain line.
        if (p >= 0 && CompareStrings(s.left(p), name) == 0)
            return i;
    }
    return -1;
}

// An absent name and an empty value both give empty text; IndexOfName tells them apart.
QString TStringList::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

void TStringList::SetValues(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    const QString line = name + m_nameValueSeparator + value;
    if (i < 0)
        Add(line);
    else if (m_sorted) {
        // The new text may sort elsewhere, so it goes back in through Add. An unsorted list keeps
        // the line at its index.
        Delete(i);
        Add(line);
    } else
        m_items[i] = line;
}

QString TStringList::DelimitedText(QChar delimiter, QChar quote) const
{
    // A lone empty string is written as two quotes, since empty text would read back as a list of
    // no items.
    if (Count() == 1 && m_items.first().isEmpty())
        return QString(2, quote);
    QString result;
    for (int i = 0; i < Count(); ++i) {
        const QString &s = m_items.at(i);
        const bool needsQuotes = std::any_of(s.begin(), s.end(), [&](QChar c) {
            return c == quote || c == delimiter || (!m_strictDelimiter && isBlank(c));
        });
        if (i > 0)
            result += delimiter;
        if (needsQuotes) {
            QString doubled = s;
            // With the default quote, say "hi" becomes "say ""hi""", which SetDelimitedText
            // undoes.
            doubled.replace(quote, QString(2, quote));
            result += quote + doubled + quote;
        } else {
            result += s;
        }
    }
    return result;
}

void TStringList::SetDelimitedText(const QString &text, QChar delimiter, QChar quote)
{
    // Items are added through Add, so a sorted list keeps its rules.
    Clear();
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        if (!m_strictDelimiter)
            while (p < n && isBlank(text.at(p)))
                ++p;
    };
    skipBlanks();
    while (p < n) {
        QString item;
        if (text.at(p) == quote) {
            ++p;
            while (p < n) {
                if (text.at(p) == quote) {
                    ++p;
                    // Past a quote, a second one means a literal quote, which is appended below;
                    // anything else ends the item. Without a closing quote the item runs to the
                    // end of the text.
                    if (p >= n || text.at(p) != quote)
                        break;
                }
                item += text.at(p++);
            }
        } else {
            const qsizetype start = p;
            while (p < n && text.at(p) != delimiter && (m_strictDelimiter || !isBlank(text.at(p))))
                ++p;
            item = text.mid(start, p - start);
        }
        Add(item);
        skipBlanks();
        if (p < n && text.at(p) == delimiter) {
            // A delimiter as the very last character announces one more, empty item, which the
            // loop would not reach: "a," gives "a" and "".
            if (p + 1 == n)
                Add(QString());
            ++p;
            skipBlanks();
        }
    }
}

QString TStringList::DelimitedText() const
{
    return DelimitedText(m_delimiter, m_quoteChar);
}

void TStringList::SetDelimitedText(const QString &text)
{
    SetDelimitedText(text, m_delimiter, m_quoteChar);
}

// StrictDelimiter still applies here and in SetCommaText: while it is off, a string with a space
// is quoted.
QString TStringList::CommaText() const
{
    return DelimitedText(u',', u'"');
}

void TStringList::SetCommaText(const QString &text)
{
    SetDelimitedText(text, u',', u'"');
}

QString TStringList::Text() const
{
    QString result;
    for (const QString &s : m_items) {
        result += s;
        result += QLatin1String("\r\n");
    }
    return result;
}

void TStringList::SetText(const QString &text)
{
    Clear();
    const qsizetype n = text.size();
    qsizetype p = 0;
    while (p < n) {
        const qsizetype start = p;
        while (p < n && text.at(p) != u'\r' && text.at(p) != u'\n')
            ++p;
        Add(text.mid(start, p - start));
        // CR and then LF are skipped as one break, while two LF in a row leave an empty string
        // between them.
        if (p < n && text.at(p) == u'\r')
            ++p;
        if (p < n && text.at(p) == u'\n')
            ++p;
    }
}

void TStringList::LoadFromFile(const QString &fileName)
{
    // The file is read and decoded before SetText clears the list, so a read that raises leaves
    // the strings as they were.
    SetText(CodePage::cp1252().decode(WholeFile::read(fileName)));
}

void TStringList::SaveToFile(const QString &fileName) const
{
    // Written beside and renamed at the end: a failure leaves the old file
    // whole. The name is the user's choice, so a link found there is refused
    // rather than replaced or written through.
    PrivateSaveFile file(fileName, PrivateSaveFile::LinkAtName::Refuse);
    const QByteArray bytes = CodePage::cp1252().encode(Text());
    // A short write counts as a failure, so commit is not reached with part of the text.
    if (!file.open() || file.device().write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1. %2").arg(fileName, file.errorString()));
}
