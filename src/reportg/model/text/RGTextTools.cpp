/*
 * Small, independent string helpers: taking separated lists apart, recognising RTF and reading its
 * text, cutting text by character or by line and offset, and finding a <<name|caption>> tag. They
 * keep no state between calls; rgNextToken instead shortens the caller's string. Pieces are
 * counted from 0, lines and the characters of rgSubText from 1.
 */
#include "RGTextTools.h"

#include "platform/rtf/RtfPlainText.h"
#include "platform/rtl/CodePage.h"

#include <algorithm>

namespace {

// The platform's Trim: blanks and control characters at both ends.
QString trimBlanks(QStringView s)
{
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && s[start].unicode() <= ' ')
        ++start;
    while (end > start && s[end - 1].unicode() <= ' ')
        --end;
    return s.mid(start, end - start).toString();
}

// Index of the first character of line (from 1); the text's size when the
// text has fewer lines.
qsizetype lineStart(const QString &text, int line)
{
    qsizetype i = 0;
    for (int n = 1; n < line; ++n) {
        while (i < text.size() && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
            ++i;
        if (i >= text.size())
            return text.size();
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        ++i;
    }
    return i;
}

qsizetype positionOf(const QString &text, int line, int offset)
{
    const qsizetype start = lineStart(text, std::max(line, 1));
    // The offset is not held to its line: a large one runs on into the following lines and stops
    // at the end of the text.
    return std::clamp<qsizetype>(start + std::max(offset, 0), 0, text.size());
}

} // namespace

QString rgNextToken(QString &S, QChar Separator)
{
    // " a ; b" yields "a" and leaves " b". Both "a" and "a;" leave S empty, so a caller looping
    // until S is empty doesn't see a last empty token.
    const qsizetype at = S.indexOf(Separator);
    if (at < 0) {
        const QString token = trimBlanks(S);
        S.clear();
        return token;
    }
    const QString token = trimBlanks(QStringView(S).left(at));
    S.remove(0, at + 1);
    return token;
}

QString rgGetPiece(const QString &S, QChar Separator, int Index)
{
    if (Index < 0)
        return QString();
    qsizetype start = 0;
    for (int n = 0; n < Index; ++n) {
        const qsizetype at = S.indexOf(Separator, start);
        // A missing piece and an empty one both come back as an empty string.
        if (at < 0)
            return QString();
        start = at + 1;
    }
    qsizetype end = S.indexOf(Separator, start);
    if (end < 0)
        end = S.size();
    return trimBlanks(QStringView(S).mid(start, end - start));
}

QString rgTrimChar(const QString &S, QChar Ch)
{
    qsizetype start = 0;
    qsizetype end = S.size();
    while (start < end && S[start] == Ch)
        ++start;
    while (end > start && S[end - 1] == Ch)
        --end;
    return S.mid(start, end - start);
}

bool rgIsRTF(const QString &Text)
{
    return Text.contains(QLatin1String("{\\rtf1\\"));
}

QString rgRTFToText(const QString &RTF)
{
    return RtfPlainText::fromRtf(CodePage::cp1252().encode(RTF));
}

QString rgSubText(const QString &Text, int Start, int Count)
{
    if (Text.isEmpty() || Count <= 0 || Start > Text.size())
        return QString();
    // A Start of 0 or less gives the whole text, whatever Count says; otherwise "abcdef" with 3
    // and 2 gives "cd".
    if (Start <= 0)
        return Text;
    return Text.mid(Start - 1, Count);
}

QString rgTextBeforePosition(const QString &Text, int Line, int Offset)
{
    // Shares its cut with rgTextAfterPosition: for the same arguments the two results joined give
    // Text again.
    return Text.left(positionOf(Text, Line, Offset));
}

QString rgTextAfterPosition(const QString &Text, int Line, int Offset)
{
    return Text.mid(positionOf(Text, Line, Offset));
}

void rgSplitTag(const QString &Text, QString &Name, QString &Caption, QString &Tag)
{
    // Cleared first, so that text without a complete tag leaves all three empty. Text must
    // therefore not be one of the output strings.
    Name.clear();
    Caption.clear();
    Tag.clear();
    const qsizetype open = Text.indexOf(QLatin1String("<<"));
    if (open < 0)
        return;
    const qsizetype close = Text.indexOf(QLatin1String(">>"), open + 2);
    if (close < 0)
        return;
    // Tag keeps its brackets so that it can be found in the text: "x<<A|B|C>>y" gives Tag
    // "<<A|B|C>>", Name "A" and Caption "B|C", split at the first bar.
    Tag = Text.mid(open, close + 2 - open);
    const QStringView inside = QStringView(Text).mid(open + 2, close - open - 2);
    const qsizetype bar = inside.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        Name = inside.toString();
    } else {
        Name = inside.left(bar).toString();
        Caption = inside.mid(bar + 1).toString();
    }
}
