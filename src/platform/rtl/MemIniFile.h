#pragma once
// An INI file held in memory: CP1252 text, sections and keys compared
// without regard to case. Values are trimmed, and a value between a pair of
// matching quotes loses them, as the system's INI reader does. Writes change
// the memory only; UpdateFile puts the whole content on the disk.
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

    // Replaces the key's first value, else adds the key at the end of its
    // section, else adds the section at the end.
    void WriteString(const QString &section, const QString &ident, const QString &value);
    // Writes every section and key, in memory's order, as CP1252 text with
    // CRLF line ends; the file is replaced only with complete content (see
    // PrivateSaveFile). Raises EFCreateError when it cannot be written.
    void UpdateFile() const;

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

// The system's code reads and writes its INI files through TIniFile, whose
// writes go straight to the disk; its writers here call UpdateFile after
// writing, so the same class serves both names.
using TIniFile = TMemIniFile;
