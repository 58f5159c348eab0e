#pragma once
// Finds the tags of a text (a start mark, a name, an end mark; "<|Total|>")
// and lets a handler replace each. A tag inside a tag is handled first; after
// an inner tag is replaced, the enclosing one is not scanned again.
#include <QString>

#include <functional>

class TTagParser
{
public:
    // name: the text between the marks; replacement: what the tag becomes
    // when the handler sets result (preset to false).
    using TOnTag = std::function<void(TTagParser *sender, const QString &name, QString &replacement, bool &result)>;

    TTagParser(const QString &startMark, const QString &endMark);

    void Execute(QString &text);
    // Fires OnTag; without a handler raises the platform's general exception.
    bool DoTag(const QString &name, QString &replacement);

    TOnTag OnTag;

private:
    QString m_startMark;
    QString m_endMark;
};

// The 1-based position of the first subText in text at or after from, 0 when
// none; from below 1 raises the platform's general exception.
int rgPosAt(const QString &subText, const QString &text, int from);
