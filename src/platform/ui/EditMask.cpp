/*
 * Implements an input mask as a row of positions, each a fixed literal or an editable slot with a
 * kind, a required flag and a letter case. The constructor parses the mask; the other methods are
 * const and work on the strings they are given. An edit text has one character per position, with
 * the blank character in unfilled slots, while a value is the compact form, with or without the
 * literals. The editing methods normalize their input, then return the new text, the caret and
 * whether the edit was accepted.
 */
#include "EditMask.h"

#include "EditMaskError.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

// Narrower than QChar::isDigit(), which also accepts the digits of other scripts.
bool isAsciiDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

} // namespace

EditMask::EditMask(const QString &mask, const TFormatSettings &fs)
    : m_mask(mask)
{
    // The case in force when a slot is added stays with it: ">LL<L" gives two upper-case slots and
    // a lower-case one.
    MaskCharCase charCase = MaskCharCase::Unchanged;
    int i = 0;
    auto add = [&](MaskCharKind kind, bool required) {
        MaskPosition p;
        p.kind = kind;
        p.required = required;
        p.charCase = charCase;
        m_positions.push_back(p);
    };
    auto addLiteral = [&](QChar ch) {
        MaskPosition p;
        p.literal = ch;
        m_positions.push_back(p);
    };
    for (; i < mask.size(); ++i) {
        const QChar ch = mask.at(i);
        // A bare ";" ends the body; as a literal it has to be written "\;".
        if (ch == QLatin1Char(';'))
            break;
        switch (ch.unicode()) {
        // Applies to the whole mask, wherever in the body it stands.
        case '!': m_blanksLead = true; break;
        case '>': charCase = MaskCharCase::Upper; break;
        case '<':
            if (i + 1 < mask.size() && mask.at(i + 1) == QLatin1Char('>')) {
                charCase = MaskCharCase::Unchanged;
                ++i;
            } else {
                charCase = MaskCharCase::Lower;
            }
            break;
        case '\\':
            // A backslash that ends the mask adds nothing.
            if (i + 1 < mask.size())
                addLiteral(mask.at(++i));
            break;
        case 'L': add(MaskCharKind::Letter, true); break;
        case 'l': add(MaskCharKind::Letter, false); break;
        case 'A': add(MaskCharKind::LetterOrDigit, true); break;
        case 'a': add(MaskCharKind::LetterOrDigit, false); break;
        case 'C': add(MaskCharKind::AnyChar, true); break;
        case 'c': add(MaskCharKind::AnyChar, false); break;
        case '0': add(MaskCharKind::Digit, true); break;
        case '9': add(MaskCharKind::Digit, false); break;
        case '#': add(MaskCharKind::DigitOrSign, false); break;
        case ':': addLiteral(fs.TimeSeparator); break;
        case '/': addLiteral(fs.DateSeparator); break;
        case '_': addLiteral(QLatin1Char(' ')); break;
        default: addLiteral(ch); break;
        }
    }
    // Fields after the body: save-literals, then the blank character.
    const QStringList fields = mask.mid(i + 1).split(QLatin1Char(';'));
    // "00-00;0;*" has the fields "0" and "*": literals stay out of the value and "*" marks blanks.
    // An empty or absent field leaves the default in place.
    if (i < mask.size()) {
        if (!fields.value(0).isEmpty())
            m_saveLiterals = fields.at(0).at(0) != QLatin1Char('0');
        if (!fields.value(1).isEmpty())
            m_blank = fields.at(1).at(0);
    }
}

// An index outside the mask counts as not editable, which spares convertCase() and acceptsChar() a
// range check of their own.
bool EditMask::isEditable(int index) const
{
    return index >= 0 && index < positionCount() && position(index).isEditable();
}

int EditMask::editableCount() const
{
    return static_cast<int>(std::count_if(m_positions.begin(), m_positions.end(),
                                          [](const MaskPosition &p) { return p.isEditable(); }));
}

QString EditMask::emptyEditText() const
{
    QString text;
    text.reserve(positionCount());
    for (const MaskPosition &p : m_positions)
        text += p.isEditable() ? m_blank : p.literal;
    return text;
}

// Rebuilds the text from the mask: surplus input is dropped, missing slots become blank and
// altered literals are restored. Callers index the result by position and depend on its exact
// length.
QString EditMask::normalized(const QString &editText) const
{
    if (isEmpty())
        return editText;
    QString text = emptyEditText();
    const int n = std::min(positionCount(), static_cast<int>(editText.size()));
    for (int p = 0; p < n; ++p) {
        if (isEditable(p))
            text[p] = editText.at(p) == QLatin1Char(' ') ? m_blank : editText.at(p);
    }
    return text;
}

bool EditMask::isBlankAt(const QString &editText, int index) const
{
    const QChar ch = editText.at(index);
    return ch == m_blank || ch == QLatin1Char(' ');
}

QChar EditMask::convertCase(int index, QChar ch) const
{
    if (!isEditable(index))
        return ch;
    QString s;
    switch (position(index).charCase) {
    case MaskCharCase::Upper: s = AnsiUpperCase(QString(ch)); break;
    case MaskCharCase::Lower: s = AnsiLowerCase(QString(ch)); break;
    case MaskCharCase::Unchanged: return ch;
    }
    // A position holds one character, so a conversion that yields any other length is ignored.
    return s.size() == 1 ? s.at(0) : ch;
}

bool EditMask::acceptsChar(int index, QChar ch) const
{
    if (!isEditable(index))
        return false;
    // Tested before the kind, so typing the blank character counts as a blank: an optional slot
    // takes it and a required one refuses it, even where the kind would match.
    if (ch == QLatin1Char(' ') || ch == m_blank)
        return !position(index).required;
    switch (position(index).kind) {
    case MaskCharKind::Letter: return ch.isLetter();
    case MaskCharKind::LetterOrDigit: return ch.isLetter() || isAsciiDigit(ch);
    case MaskCharKind::AnyChar: return ch.unicode() >= 0x20;
    case MaskCharKind::Digit: return isAsciiDigit(ch);
    case MaskCharKind::DigitOrSign:
        return isAsciiDigit(ch) || ch == QLatin1Char('+') || ch == QLatin1Char('-');
    case MaskCharKind::Literal: break;
    }
    return false;
}

// Characters are laid in without a test of their kind; a wrong value gives a wrong text, which
// firstInvalidPosition() then reports.
QString EditMask::editTextFromValue(const QString &value) const
{
    if (isEmpty())
        return value;
    QString text = emptyEditText();
    auto put = [&](int index, QChar ch) {
        text[index] = ch == QLatin1Char(' ') ? m_blank : convertCase(index, ch);
    };
    const int n = positionCount();
    if (!m_saveLiterals) {
        const int editable = editableCount();
        QString chars = value;
        // With "!9999;0" the value "12" is padded to four characters, so that its digits land in
        // the last two slots.
        if (chars.size() < editable && m_blanksLead)
            chars.prepend(QString(editable - chars.size(), QLatin1Char(' ')));
        int k = 0;
        for (int p = 0; p < n && k < chars.size(); ++p) {
            if (isEditable(p))
                put(p, chars.at(k++));
        }
        return text;
    }
    // With literals in the value, each run of editable positions takes the
    // characters up to the literal that follows it, so that a short run
    // ("1/2/2026") still lands in its own positions.
    int j = 0;
    int p = 0;
    while (p < n) {
        if (!isEditable(p)) {
            // A literal missing from the value is tolerated and j stays put, so "1234" still fills
            // "99-99" as "12-34".
            if (j < value.size() && value.at(j) == position(p).literal)
                ++j;
            ++p;
            continue;
        }
        int end = p;
        while (end < n && isEditable(end))
            ++end;
        const bool literalFollows = end < n;
        QString run;
        while (run.size() < end - p && j < value.size()
               && !(literalFollows && value.at(j) == position(end).literal))
            run += value.at(j++);
        // A short run is pushed to the right end when blanks lead: with "!99-99;1;_" the value
        // "1-23" becomes "_1-23", and without the "!" it becomes "1_-23".
        const int start = p + (m_blanksLead ? (end - p) - static_cast<int>(run.size()) : 0);
        for (int k = 0; k < run.size(); ++k)
            put(start + k, run.at(k));
        p = end;
    }
    return text;
}

QString EditMask::valueFromEditText(const QString &editText) const
{
    if (isEmpty())
        return editText;
    const QString text = normalized(editText);
    QString value;
    for (int p = 0; p < positionCount(); ++p) {
        if (isEditable(p))
            value += isBlankAt(text, p) ? QChar(QLatin1Char(' ')) : text.at(p);
        else if (m_saveLiterals)
            value += position(p).literal;
    }
    // Nothing is trimmed here, so the characters and literals keep their distances: "_1-23" gives
    // " 1-23".
    if (m_saveLiterals)
        return value;
    // Blanks are trimmed only on the side where editTextFromValue() fills them in again. Inner
    // ones stay, as they hold a slot: without "!", "1_3_" gives "1 3".
    if (m_blanksLead) {
        int k = 0;
        while (k < value.size() && value.at(k) == QLatin1Char(' '))
            ++k;
        return value.mid(k);
    }
    int k = static_cast<int>(value.size());
    while (k > 0 && value.at(k - 1) == QLatin1Char(' '))
        --k;
    return value.left(k);
}

QString EditMask::formatText(const QString &value) const
{
    QString text = editTextFromValue(value);
    for (int p = 0; p < positionCount(); ++p) {
        // A literal that happens to equal the blank character is left alone.
        if (isEditable(p) && text.at(p) == m_blank)
            text[p] = QLatin1Char(' ');
    }
    return text;
}

// Returns the index of the first slot that breaks the mask, or -1. Blanks are judged by the
// required flag alone.
int EditMask::firstInvalidPosition(const QString &editText) const
{
    const QString text = normalized(editText);
    for (int p = 0; p < positionCount(); ++p) {
        if (!isEditable(p))
            continue;
        if (isBlankAt(text, p)) {
            if (position(p).required)
                return p;
        } else if (!acceptsChar(p, text.at(p))) {
            return p;
        }
    }
    return -1;
}

// Stricter than checkValue(): a text with nothing typed fails here as soon as the mask has a
// required slot.
void EditMask::validateEditText(const QString &editText) const
{
    if (firstInvalidPosition(editText) >= 0)
        throw EDBEditError(MaskEditErrText());
}

void EditMask::checkValue(const QString &value) const
{
    // Nothing typed is not a wrong text: the required positions are for the user.
    const QString text = editTextFromValue(value);
    if (text == emptyEditText())
        return;
    if (firstInvalidPosition(text) >= 0)
        throw EDBEditError(MaskErrText());
}

// The search includes index itself. positionCount() means that no slot is left, so callers must
// test for it before they index.
int EditMask::nextEditable(int index) const
{
    int p = std::max(index, 0);
    while (p < positionCount() && !isEditable(p))
        ++p;
    return std::min(p, positionCount());
}

// Looks strictly before index, since a caret at 3 has position 2 behind it; -1 when there is no
// slot.
int EditMask::previousEditable(int index) const
{
    int p = std::min(index, positionCount()) - 1;
    while (p >= 0 && !isEditable(p))
        --p;
    return p;
}

// Expects a normalized text, as positions are written without a look at its length. Literals
// inside the selection stay.
QString EditMask::blankedSelection(const QString &editText, int selStart, int selLength) const
{
    QString text = editText;
    const int end = std::min(selStart + selLength, positionCount());
    for (int p = std::max(selStart, 0); p < end; ++p) {
        if (isEditable(p))
            text[p] = m_blank;
    }
    return text;
}

MaskEditResult EditMask::typeChar(const QString &editText, int selStart, int selLength, QChar ch) const
{
    const QString before = normalized(editText);
    // Holds the text from before the selection was blanked, so a refused character does not erase
    // what was selected.
    const MaskEditResult refused{before, selStart, false};
    QString text = selLength > 0 ? blankedSelection(before, selStart, selLength) : before;
    int p = std::clamp(selStart, 0, positionCount());
    // Typing the literal under the caret steps over it.
    if (p < positionCount() && !isEditable(p) && ch == position(p).literal)
        return {text, nextEditable(p + 1), true};
    // A caret on a literal moves to the next slot: in "99-99" with the caret at 2, typing "3"
    // fills position 3 and leaves the caret at 4.
    p = nextEditable(p);
    if (p >= positionCount())
        return refused;
    // Converted first, so that the test sees the character as it will be stored.
    const QChar converted = convertCase(p, ch);
    if (!acceptsChar(p, converted))
        return refused;
    text[p] = converted == QLatin1Char(' ') ? m_blank : converted;
    return {text, nextEditable(p + 1), true};
}

MaskEditResult EditMask::deleteForward(const QString &editText, int selStart, int selLength) const
{
    const QString before = normalized(editText);
    if (selLength > 0)
        return {blankedSelection(before, selStart, selLength), selStart, true};
    const int p = nextEditable(selStart);
    if (p >= positionCount())
        return {before, selStart, false};
    QString text = before;
    // Nothing shifts left: the characters after this slot keep their positions.
    text[p] = m_blank;
    return {text, p, true};
}

MaskEditResult EditMask::deleteBackward(const QString &editText, int selStart, int selLength) const
{
    const QString before = normalized(editText);
    if (selLength > 0)
        return {blankedSelection(before, selStart, selLength), selStart, true};
    // With the caret at 3 in "99-99" the literal is passed over, position 1 is blanked and the
    // caret lands on it.
    const int p = previousEditable(selStart);
    if (p < 0)
        return {before, selStart, false};
    QString text = before;
    text[p] = m_blank;
    return {text, p, true};
}

// All or nothing: the first character that does not fit returns the text as it was before the
// paste, selection included.
MaskEditResult EditMask::paste(const QString &editText, int selStart, int selLength, const QString &pasted) const
{
    const QString before = normalized(editText);
    const MaskEditResult refused{before, selStart, false};
    QString text = selLength > 0 ? blankedSelection(before, selStart, selLength) : before;
    int p = std::clamp(selStart, 0, positionCount());
    for (const QChar ch : pasted) {
        bool literalMatched = false;
        // Passes over literals up to the next slot. A pasted character equal to one is used up by
        // it, so "1234" and "12-34" both fill "99-99" as "12-34".
        while (p < positionCount() && !isEditable(p)) {
            literalMatched = ch == position(p).literal;
            ++p;
            if (literalMatched)
                break;
        }
        if (literalMatched)
            continue;
        // Surplus characters refuse the paste, whereas editTextFromValue() drops them.
        if (p >= positionCount())
            return refused;
        const QChar converted = convertCase(p, ch);
        if (!acceptsChar(p, converted))
            return refused;
        text[p] = converted == QLatin1Char(' ') ? m_blank : converted;
        ++p;
    }
    return {text, nextEditable(p), true};
}

// The mask is parsed on each call; to format many values, one EditMask can be kept and its
// formatText() called.
QString FormatMaskText(const QString &editMask, const QString &value)
{
    return EditMask(editMask).formatText(value);
}
