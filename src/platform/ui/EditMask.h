#pragma once
// The platform's edit mask, without a widget: "body;save-literals;blank".
//
// Body characters:
//   !   unfilled optional positions are leading blanks (else trailing)
//   >   upper case from here on, <  lower case, <>  no case conversion
//   \   the next character is a literal
//   L l letter (required, optional)      A a letter or digit
//   C c any character                    0 9 digit
//   #   digit, "+" or "-" (optional)
//   :   the time separator, /  the date separator, _  a blank (literals)
//   any other character is a literal.
// Save-literals: "0" keeps only the typed characters in the value; anything
// else (or no field) keeps the literals too. Blank: the character shown in an
// unfilled position, "_" by default.
//
// The edit text has one character per position of the mask: literals, typed
// characters and blanks. The value (the edit's Text) is derived from it, with
// unfilled positions as spaces. Separators are those of the format settings
// given when the mask is parsed.
#include "platform/rtl/FormatSettings.h"

#include <QString>
#include <vector>

enum class MaskCharKind { Literal, Letter, LetterOrDigit, AnyChar, Digit, DigitOrSign };
enum class MaskCharCase { Unchanged, Upper, Lower };

struct MaskPosition
{
    MaskCharKind kind = MaskCharKind::Literal;
    bool required = false;
    MaskCharCase charCase = MaskCharCase::Unchanged;
    // Shown at a literal position.
    QChar literal;

    bool isEditable() const { return kind != MaskCharKind::Literal; }
};

// Result of an editing operation: the new edit text and caret, or the old
// ones unchanged when the mask refused the input.
struct MaskEditResult
{
    QString editText;
    int caret = 0;
    bool accepted = false;
};

class EditMask
{
public:
    // No mask: every operation leaves texts as they are.
    EditMask() = default;
    explicit EditMask(const QString &mask, const TFormatSettings &fs = FormatSettings());

    bool isEmpty() const { return m_positions.empty(); }
    const QString &mask() const { return m_mask; }
    // The text length a masked edit reports: one per position.
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    const MaskPosition &position(int index) const { return m_positions.at(static_cast<size_t>(index)); }
    bool isEditable(int index) const;
    bool savesLiterals() const { return m_saveLiterals; }
    QChar blankChar() const { return m_blank; }
    bool blanksLead() const { return m_blanksLead; }

    // Every editable position blank.
    QString emptyEditText() const;
    // The edit text showing Value (with or without literals as the mask
    // saves them). Characters are placed as given, case converted, unchecked.
    QString editTextFromValue(const QString &value) const;
    QString valueFromEditText(const QString &editText) const;
    // Value shown through the mask with unfilled positions as spaces.
    QString formatText(const QString &value) const;

    // Whether Ch may stand at the editable position Index (after case conversion).
    bool acceptsChar(int index, QChar ch) const;
    QChar convertCase(int index, QChar ch) const;

    // First position holding a wrong character or a required position left
    // blank; -1 when the edit text is complete.
    int firstInvalidPosition(const QString &editText) const;
    // Raise EDBEditError with the editing text when the edit text is incomplete.
    void validateEditText(const QString &editText) const;
    // Raise EDBEditError "Valeur d'entrée incorrecte" when Value does not fit
    // the mask (a text set at design time).
    void checkValue(const QString &value) const;

    // Caret moves over literals: the first editable position at or after
    // Index (positionCount() when none), the last one before Index (-1 when none).
    int nextEditable(int index) const;
    int previousEditable(int index) const;

    // Editing in overwrite mode, as the masked edit types. A selection
    // (SelLength > 0) is blanked first. A refused character leaves the text,
    // selection included, unchanged.
    MaskEditResult typeChar(const QString &editText, int selStart, int selLength, QChar ch) const;
    // Delete key: blanks the selection, or the editable position at or after the caret.
    MaskEditResult deleteForward(const QString &editText, int selStart, int selLength) const;
    // Backspace: blanks the selection, or the editable position before the caret.
    MaskEditResult deleteBackward(const QString &editText, int selStart, int selLength) const;
    // Pasted text typed from the caret: its literals must match the mask's
    // where they fall; one refused character refuses the whole paste.
    MaskEditResult paste(const QString &editText, int selStart, int selLength, const QString &text) const;

private:
    QString normalized(const QString &editText) const;
    bool isBlankAt(const QString &editText, int index) const;
    QString blankedSelection(const QString &editText, int selStart, int selLength) const;
    int editableCount() const;

    QString m_mask;
    std::vector<MaskPosition> m_positions;
    bool m_saveLiterals = true;
    QChar m_blank = QLatin1Char('_');
    bool m_blanksLead = false;
};

// The platform's FormatMaskText, with the program's format settings.
QString FormatMaskText(const QString &editMask, const QString &value);
