#pragma once
// A read-only INI file held in memory: CP1252 text, sections and keys
// compared without regard to case. Values are trimmed, and a value between
// a pair of matching quotes loses them, as the system's INI reader does.
#include <QHash>
#include <QList>
#include <QString>

class TStringList;

class TMemIniFile
{
public:
    // Reads the whole file now. A missing file reads as an empty one (every
    // read gives its default). Raise EFOpenError when the file exists but
    // cannot be read, EIniFileException naming the file and the line when a
    // line is neither blank, a comment (";" or "#"), a "[section]" header
    // nor a "key=value" inside a section.
    explicit TMemIniFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    // For a key given twice in a section, the first one counts.
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;
    // The default when the value is missing or not an integer; "0x" means hexadecimal.
    int ReadInteger(const QString &section, const QString &ident, int defaultValue) const;
    // As the platform reads it: an integer, non-zero for true ("True" gives the default).
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue) const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;
    // Each fills the list after clearing it, in the file's order.
    void ReadSection(const QString &section, TStringList &idents) const;
    void ReadSections(TStringList &sections) const;
    // "key=value" lines.
    void ReadSectionValues(const QString &section, TStringList &lines) const;

private:
    struct Entry
    {
        QString name;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    void Parse(const QString &text);
    const Section *FindSection(const QString &name) const;
    const Entry *FindEntry(const QString &section, const QString &ident) const;

    QString m_fileName;
    QList<Section> m_sections;
    // Case-folded name -> index in m_sections; sections given twice are merged.
    QHash<QString, qsizetype> m_index;
};

// The system's code reads its INI files through TIniFile; as nothing here
// writes one, the same reader serves both names.
using TIniFile = TMemIniFile;
