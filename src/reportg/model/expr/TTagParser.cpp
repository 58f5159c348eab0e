/*
 * Walks a text from one start mark to the next, passing the name in each tag it finds to OnTag and
 * splicing in the replacement if the handler sets its flag. Positions are 1-based, with 0 meaning
 * not found, which also ends the walk.
 */
#include "TTagParser.h"

#include "platform/rtl/Exception.h"

int rgPosAt(const QString &subText, const QString &text, int from)
{
    if (from < 1)
        throw Exception(QStringLiteral("rgPosAt: StartPos is not valid."));
    if (subText.isEmpty() || from > text.size())
        return 0;
    return int(text.indexOf(subText, from - 1)) + 1;
}

TTagParser::TTagParser(const QString &startMark, const QString &endMark) : m_startMark(startMark), m_endMark(endMark)
{
}

bool TTagParser::DoTag(const QString &name, QString &replacement)
{
    if (!OnTag)
        throw Exception(QStringLiteral("TTagParser.DoTag error : OnTag = nil"));
    bool result = false;
    OnTag(this, name, replacement, result);
    return result;
}

void TTagParser::Execute(QString &text)
{
    const int startLength = int(m_startMark.size());
    const int endLength = int(m_endMark.size());
    int a = rgPosAt(m_startMark, text, 1);
    while (a > 0) {
        const int endAt = rgPosAt(m_endMark, text, a);
        if (endAt == 0)
            return;
        // In "<|a<|B|>|>" the first end mark gives b = 8; a then moves from 1 to 4 and the name is
        // "B".
        const int b = endAt + endLength - 1;
        // The innermost tag that ends at b.
        for (int next = rgPosAt(m_startMark, text, a + 1); next > 0 && next <= b; next = rgPosAt(m_startMark, text, a + 1))
            a = next;
        int c = a + 1 <= text.size() ? rgPosAt(m_startMark, text, a + 1) : 0;
        // An end mark overlapping the start mark ("<|>") encloses no name.
        const QString name = text.mid(a - 1 + startLength, qMax(0, b - endLength - (a - 1 + startLength)));
        QString replacement;
        if (DoTag(name, replacement)) {
            text.replace(a - 1, b - a + 1, replacement);
            // c was found before the replacement, so it shifts by the change in length: in
            // "<|A|><|B|>", replacing the first tag with "xyz" moves c from 6 to 4.
            if (c > 0)
                c += int(replacement.size()) - (int(name.size()) + startLength + endLength);
        }
        a = c;
    }
}
