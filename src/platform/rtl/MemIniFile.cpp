#include "MemIniFile.h"

#include "CodePage.h"
#include "PrivateSaveFile.h"
#include "Exceptions.h"
#include "StringList.h"
#include "SysUtils.h"

#include <QFile>

namespace {

QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TMemIniFile::TMemIniFile(const QString &fileName)
    : m_fileName(fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1. %2").arg(fileName, file.errorString()));
    Parse(CodePage::cp1252().decode(file.readAll()));
}

void TMemIniFile::Parse(const QString &text)
{
    const auto fail = [this](int line, const QString &reason) {
        throw EIniFileException(
            QStringLiteral("Fichier \"%1\", ligne %2 : %3").arg(m_fileName).arg(line).arg(reason));
    };
    qsizetype current = -1;
    int lineNumber = 0;
    qsizetype p = 0;
    const qsizetype n = text.size();
    while (p < n) {
        const qsizetype start = p;
        while (p < n && text.at(p) != u'\r' && text.at(p) != u'\n')
            ++p;
        const QString line = text.mid(start, p - start).trimmed();
        if (p < n && text.at(p) == u'\r')
            ++p;
        if (p < n && text.at(p) == u'\n')
            ++p;
        ++lineNumber;

        if (line.contains(QChar(0)))
            fail(lineNumber, QStringLiteral("caractère nul, ce n'est pas un fichier texte"));
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        if (line.front() == u'[') {
            if (line.back() != u']')
                fail(lineNumber, QStringLiteral("en-tête de section sans \"]\""));
            const QString name = line.mid(1, line.size() - 2).trimmed();
            if (name.isEmpty())
                fail(lineNumber, QStringLiteral("nom de section vide"));
            const QString key = name.toCaseFolded();
            current = m_index.value(key, -1);
            if (current < 0) {
                current = m_sections.size();
                m_sections.append(Section{name, {}});
                m_index.insert(key, current);
            }
            continue;
        }
        if (current < 0)
            fail(lineNumber, QStringLiteral("ligne en dehors de toute section"));
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            fail(lineNumber, QStringLiteral("\"=\" manquant"));
        const QString name = line.left(eq).trimmed();
        if (name.isEmpty())
            fail(lineNumber, QStringLiteral("nom de clé vide"));
        m_sections[current].entries.append(Entry{name, unquoted(line.mid(eq + 1).trimmed())});
    }
}

const TMemIniFile::Section *TMemIniFile::FindSection(const QString &name) const
{
    const qsizetype i = m_index.value(name.trimmed().toCaseFolded(), -1);
    return i < 0 ? nullptr : &m_sections.at(i);
}

const TMemIniFile::Entry *TMemIniFile::FindEntry(const QString &section, const QString &ident) const
{
    const Section *s = FindSection(section);
    if (!s)
        return nullptr;
    const QString wanted = ident.trimmed();
    for (const Entry &e : s->entries) {
        if (QString::compare(e.name, wanted, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

QString TMemIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    const Entry *e = FindEntry(section, ident);
    return e ? e->value : defaultValue;
}

int TMemIniFile::ReadInteger(const QString &section, const QString &ident, int defaultValue) const
{
    QString text = ReadString(section, ident, QString());
    if (text.size() > 2 && text.at(0) == u'0' && (text.at(1) == u'x' || text.at(1) == u'X'))
        text = u'$' + text.mid(2);
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool TMemIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

bool TMemIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString &section, const QString &ident) const
{
    return FindEntry(section, ident) != nullptr;
}

void TMemIniFile::ReadSection(const QString &section, TStringList &idents) const
{
    idents.Clear();
    if (const Section *s = FindSection(section))
        for (const Entry &e : s->entries)
            idents.Add(e.name);
}

void TMemIniFile::ReadSections(TStringList &sections) const
{
    sections.Clear();
    for (const Section &s : m_sections)
        sections.Add(s.name);
}

void TMemIniFile::ReadSectionValues(const QString &section, TStringList &lines) const
{
    lines.Clear();
    if (const Section *s = FindSection(section))
        for (const Entry &e : s->entries)
            lines.Add(e.name + u'=' + e.value);
}

void TMemIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    const QString sectionName = section.trimmed();
    const QString key = sectionName.toCaseFolded();
    qsizetype index = m_index.value(key, -1);
    if (index < 0) {
        index = m_sections.size();
        m_sections.append(Section{sectionName, {}});
        m_index.insert(key, index);
    }
    const QString name = ident.trimmed();
    for (Entry &e : m_sections[index].entries) {
        if (QString::compare(e.name, name, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    m_sections[index].entries.append(Entry{name, value});
}

void TMemIniFile::UpdateFile() const
{
    QString text;
    for (const Section &s : m_sections) {
        text += u'[' + s.name + QStringLiteral("]\r\n");
        for (const Entry &e : s.entries)
            text += e.name + u'=' + e.value + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    PrivateSaveFile file(m_fileName);
    if (!file.open() || file.device().write(CodePage::cp1252().encode(text)) < 0 || !file.commit())
        throw EFCreateError(QStringLiteral("Impossible de créer le fichier %1. %2").arg(m_fileName, file.errorString()));
}
