#pragma once
// A path of XML element names (levels) joined by "/", as the XML export
// writes them. Levels are never quoted.
#include <QString>
#include <QStringList>

class TRGXMLContext
{
public:
    static constexpr QChar LevelSeparator = u'/';

    void Push(const QString &name) { m_levels.append(name); }
    // The last level, removed. Raise ERGException "La chaine de contexte est
    // vide" on an empty context, which stays as it was.
    QString Pop();
    void Clear() { m_levels.clear(); }
    // Keeps the first count levels; 0 or less empties the context.
    void Truncate(int count);
    // The index of the first level (compared with regard to case) at which
    // the two contexts differ among the levels both have. When all agree:
    // -1 if other has at least as many levels, else other's level count.
    int DivergenceIndex(const TRGXMLContext &other) const;

    QString GetText() const { return m_levels.join(LevelSeparator); }
    // Drops one leading and one trailing "/", turns each "//" into "/" in
    // one pass from the left, then splits the rest with the platform's
    // delimited-text reading (which also splits at blanks).
    void SetText(const QString &path);

    int GetCount() const { return int(m_levels.size()); }
    // Level index, from 0. Raise EListError out of range.
    QString GetLevel(int index) const;

private:
    QStringList m_levels;
};

// The path without its last level. Raise ERGException "La chaine de
// contexte est vide" for an empty path.
QString rgXMLParentContext(const QString &path);
