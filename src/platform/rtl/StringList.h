#pragma once
// The platform's string list, with its semantics: case-insensitive by
// default, optional sorting with a duplicates rule, "name=value" lines,
// delimited text and CR LF text, files in CP1252.
#include <QString>
#include <QStringList>

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList
{
public:
    TStringList() = default;
    TStringList(std::initializer_list<QString> strings);

    int Count() const { return int(m_items.size()); }
    // Raise EStringListError on an index out of range.
    const QString &Strings(int index) const;
    const QString &operator[](int index) const { return Strings(index); }
    // Raise EStringListError on a sorted list.
    void SetStrings(int index, const QString &s);

    // Index of the new string. On a sorted list it goes to its place; an equal
    // string already there is kept (dupIgnore: its index is answered) or
    // refused (dupError raises EStringListError).
    int Add(const QString &s);
    void AddStrings(const TStringList &other);
    void Assign(const TStringList &other);
    // Raise EStringListError on a sorted list or an index out of range
    // (Count is allowed: the string goes to the end).
    void Insert(int index, const QString &s);
    void Delete(int index);
    void Clear() { m_items.clear(); }
    void Exchange(int index1, int index2);
    void Move(int currentIndex, int newIndex);

    // -1 when absent. Compares as CaseSensitive says.
    int IndexOf(const QString &s) const;
    // Binary search of a sorted list: true when found; index gets the first
    // equal string, or the place where s would go.
    bool Find(const QString &s, int &index) const;
    void Sort();

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool sorted);
    // Applies to sorted lists only.
    TDuplicates Duplicates() const { return m_duplicates; }
    void SetDuplicates(TDuplicates duplicates) { m_duplicates = duplicates; }
    bool CaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(bool caseSensitive);

    // "name=value" lines. A line without the separator has an empty name.
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    QString Values(const QString &name) const;
    // An empty value deletes the line; a new name is added at the end.
    void SetValues(const QString &name, const QString &value);
    int IndexOfName(const QString &name) const;
    QChar NameValueSeparator() const { return m_nameValueSeparator; }
    void SetNameValueSeparator(QChar c) { m_nameValueSeparator = c; }

    // Strings joined by Delimiter; a string holding a blank or control
    // character (unless StrictDelimiter), the quote or the delimiter is
    // quoted with QuoteChar doubled inside. Setting splits the same way.
    QString DelimitedText() const;
    void SetDelimitedText(const QString &text);
    QChar Delimiter() const { return m_delimiter; }
    void SetDelimiter(QChar c) { m_delimiter = c; }
    QChar QuoteChar() const { return m_quoteChar; }
    void SetQuoteChar(QChar c) { m_quoteChar = c; }
    bool StrictDelimiter() const { return m_strictDelimiter; }
    void SetStrictDelimiter(bool strict) { m_strictDelimiter = strict; }
    // DelimitedText with ',' and '"', whatever Delimiter and QuoteChar are.
    QString CommaText() const;
    void SetCommaText(const QString &text);

    // Every string followed by CR LF. Setting splits at CR LF, CR or LF; a
    // last line break adds no empty string.
    QString Text() const;
    void SetText(const QString &text);

    // CP1252 files. Raise EFOpenError / EFCreateError naming the file.
    // Characters outside CP1252 are saved as '?'.
    void LoadFromFile(const QString &fileName);
    void SaveToFile(const QString &fileName) const;

    const QStringList &toQStringList() const { return m_items; }
    QStringList::const_iterator begin() const { return m_items.cbegin(); }
    QStringList::const_iterator end() const { return m_items.cend(); }

private:
    int CompareStrings(const QString &a, const QString &b) const;
    void CheckIndex(int index, int count) const;
    void CheckNotSorted() const;
    QString DelimitedText(QChar delimiter, QChar quote) const;
    void SetDelimitedText(const QString &text, QChar delimiter, QChar quote);

    QStringList m_items;
    bool m_sorted = false;
    TDuplicates m_duplicates = dupIgnore;
    bool m_caseSensitive = false;
    QChar m_nameValueSeparator = u'=';
    QChar m_delimiter = u',';
    QChar m_quoteChar = u'"';
    bool m_strictDelimiter = false;
};
