/*
 * Refuses names and text that would break a document's markup, by throwing before the caller
 * builds a node. Names take a quick ASCII path and go to libxml2 only when a wider character
 * appears. The comment and instruction checks build on the name and character checks, then add the
 * sequences that would end their markup early.
 */
#include "XmlContentRules.h"

#include "LibxmlSupport.h"
#include "XmlError.h"

#include <libxml/tree.h>

#include <optional>

namespace XmlContentRules {

namespace {

// XML 1.0's Char production.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// libxml2's rule over ASCII names, decided without making a UTF-8 copy:
// names come by the thousand from an export. Yes or no for plain ASCII,
// nullopt when a character past ASCII leaves it to libxml2.
std::optional<bool> isAsciiName(const QString &name)
{
    bool first = true;
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c >= 0x80)
            return std::nullopt;
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':';
        const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
        // A digit, '-' or '.' may follow but not start a name: "a-1" passes and "-a" fails at its
        // first character.
        if (!letter && (first || !other))
            return false;
        first = false;
    }
    return true;
}

bool isName(const QString &name)
{
    // The ASCII scan would accept an empty name, since its loop never runs.
    if (name.isEmpty())
        return false;
    if (const std::optional<bool> ascii = isAsciiName(name))
        return *ascii;
    const QByteArray utf8 = name.toUtf8();
    // xmlValidateName answers 0 for a valid name; the second argument 0 allows no blanks around
    // it.
    return xmlValidateName(libxmlsupport::xml(utf8), 0) == 0;
}

} // namespace

void requireName(const QString &name)
{
    if (!isName(name))
        throw EXMLDocError(QStringLiteral("Le nom \"%1\" n'est pas un nom XML valide").arg(name));
}

void requireCharacters(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A pair counts as one character: D83D DE00 becomes U+1F600 and passes. A lone surrogate
        // keeps its own value, which isXmlChar excludes.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (!isXmlChar(c))
            throw EXMLDocError(QStringLiteral("Le caractère U+%1 n'est pas permis dans un document XML")
                                   .arg(QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    }
}

void requireCommentText(const QString &text)
{
    requireCharacters(text);
    // A final '-' would run into the closing mark and give "--->".
    if (text.contains(QStringLiteral("--")) || text.endsWith(QLatin1Char('-')))
        throw EXMLDocError(QStringLiteral("Un commentaire XML ne peut contenir \"--\" ni finir par \"-\""));
}

void requireInstruction(const QString &target, const QString &data)
{
    requireName(target);
    // "XML" and "Xml" are reserved as well as "xml", so case is ignored.
    if (target.compare(QStringLiteral("xml"), Qt::CaseInsensitive) == 0)
        throw EXMLDocError(QStringLiteral("La cible \"%1\" est réservée à la déclaration XML").arg(target));
    requireCharacters(data);
    if (data.contains(QStringLiteral("?>")))
        throw EXMLDocError(QStringLiteral("Les données de l'instruction \"%1\" ne peuvent contenir \"?>\"").arg(target));
}

} // namespace XmlContentRules
