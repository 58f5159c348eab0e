#pragma once
// The framework's single-line masked edit that knows the type of its value:
// a default mask for dates and times, typed characters filtered by type, the
// keyboard commands (list, complement, calculator, recopy, increment, F2) and
// the formatted text shown without the focus.
#include "kdEditKeyCommands.h"
#include "kdEditTypes.h"

#include "platform/data/DataTypes.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/EditMask.h"
#include "platform/ui/KeyControl.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>

class TEditCalendar;
class TKDCalculator;
class TKDEditSideButtons;
class TKDMessObject;
class TKDWantKeysObject;

class TKDCustomMaskEdit : public QLineEdit, public KeyControl
{
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;
    using TKDIncrementEvent = std::function<void(QObject *sender, TKDIncrementKind kind)>;
    using TKDCalculatorEvent = std::function<void(QObject *sender, Word key, TShiftState shift)>;
    using TKDCalendarEvent = std::function<void(QObject *sender, TDateTime &defaultDate)>;

    explicit TKDCustomMaskEdit(QWidget *parent = nullptr);
    ~TKDCustomMaskEdit() override;

    TFieldType DataType() const { return m_dataType; }
    // Builds the default mask of a date or time type when EditMask is empty.
    void SetDataType(TFieldType value);
    TKDEditValueKind ValueKind() const;

    // "body;save-literals;blank"; the text is kept as far as the new mask takes it.
    QString EditMask() const { return m_mask.mask(); }
    void SetEditMask(const QString &value);
    bool IsMasked() const { return !m_mask.isEmpty(); }
    // One per mask position when masked, else the window text's length.
    int TextLength() const;

    // The value: the edit text without blanks (and without the literals the
    // mask does not save).
    QString Text() const;
    // Sets the value; Modified becomes True.
    virtual void SetText(const QString &value);
    // The text shown, blanks and literals included.
    QString EditText() const { return QLineEdit::text(); }

    QString DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &value) { m_displayFormat = value; }
    // The text of the display-format message when DisplayFormat is empty.
    QString DisplayFormatRes;
    QString FilterChars;
    bool FixedDecimals = false;
    bool FixedIntegers = false;
    long double Increment = 0;
    TKDIncrementDate IncrementDateKind = TKDIncrementDate::kdidDay;
    int Precision() const { return m_precision; }
    // Kept within 2 to 15.
    void SetPrecision(int value);
    TKDCalendarStatus CalendarStatus = caDefault;
    bool CalculatorAllowed = true;
    TEditCharCase CharCase = ecNormal;
    // Width in characters; 18 by default.
    int DisplayWidth = 18;
    // Tab is dropped rather than typed (the grid's cell editor sets it).
    bool WantTab = false;
    // Message shown when the edit is entered.
    TKDMessObject *Context() const { return m_context.get(); }
    // The arrow and tab keys the edit keeps from its form.
    TKDWantKeysObject *WantKeys() const { return m_wantKeys.get(); }
    int DialogCode() const override;

    // The side buttons: list, spin and complement, right of the edit.
    TKDEditButtons Buttons() const;
    virtual void SetButtons(TKDEditButtons value);
    // Null until a button is asked for.
    TKDEditSideButtons *SideButtons() const { return m_sideButtons.get(); }
    // The calendar shows week numbers for this edit even when calendars
    // show none by default.
    bool CalendarWeekNumbers = false;
    // Created by the first calculator or calendar command; null before.
    TKDCalculator *Calculator() const;
    TEditCalendar *Calendar() const;

    TKDCalculatorEvent OnCalculator;
    TKDCalendarEvent OnCalendar;
    TNotifyEvent OnComplement;
    TNotifyEvent OnList;
    TNotifyEvent OnRecopy;
    TKDIncrementEvent OnIncrement;

    // Values read from the current text.
    long double GetAsFloat() const;
    int GetAsInteger() const;
    Currency GetAsCurrency() const;
    virtual TDateTime GetAsDateTime() const;
    Variant GetAsVariant() const;
    void SetAsFloat(long double value);
    void SetAsInteger(int value);
    void SetAsCurrency(Currency value);
    void SetAsDateTime(TDateTime value);
    void SetAsVariant(const Variant &value);

    virtual QString GetDisplayFormat() const;
    // The formatted value (empty for the types that show their text as it is).
    QString FormatDisplayText();
    // Recomputes the text shown without the focus.
    void UpdateDisplayText();
    virtual QString GetDisplayText() const;

    // The clipboard's text, checked for the type and the filter characters,
    // then pasted through the mask.
    void PasteFromClipboard();
    virtual void PasteText(const QString &text);

    // The data-aware checks of a typed character: a second decimal separator,
    // or more digits than the display format has under FixedDecimals or
    // FixedIntegers.
    bool ExceedsFixedDigits(QChar key) const;

    // The commands; each fires its event when assigned.
    virtual void DoCalculator(Word key, TShiftState shift);
    virtual void DoComplement();
    virtual void DoIncrement(long double step);
    virtual void DoList();
    virtual void DoCalendar();
    virtual void DoRecopy();
    virtual void ListButtonClick();
    // Shows the popup calculator under the edit, opened by Key (F3 or a
    // numeric-pad operator).
    virtual void ShowCalculator(Word key, TShiftState shift);
    // The calculator's result.
    virtual void SetCalculatedValue(long double value);

    void KeyDown(Word &Key, TShiftState Shift) override;
    void KeyPress(QChar &Key) override;

    bool isFocused() const { return m_focused; }
    bool isSpinUsed() const { return m_spinUsed; }

protected:
    // Before a change that the user did not type (increment, paste, cut, clear).
    virtual void BeforeTextChange() {}
    // Before a day chosen in the calendar is set.
    virtual void BeforeIncrement() {}
    virtual void SetFocused(bool value) { m_focused = value; }
    // The side buttons may be clicked.
    virtual bool ButtonsEnabled() const { return isEnabled(); }
    void UpdateButtonsEnabled();
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Without the focus the display text is painted in place of the text.
    void paintEvent(QPaintEvent *event) override;
    void HideCalendar();
    // The edit's read-only property, which the commands respect; the window
    // may be read-only for other reasons (a data link not yet editing).
    virtual bool IsReadOnlyProperty() const { return isReadOnly(); }
    // A character that passed the mask edit's filters, before it is typed;
    // the data-aware edit checks it against its field (Key null refuses it).
    virtual void KeyPressAccepted(QChar &Key) { Q_UNUSED(Key); }
    // Runs the exception through the application's handler: nothing thrown
    // from a window event may reach Qt's event loop.
    void handleException(const std::exception &e);

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    virtual void DoEnter();
    virtual void DoExit();

    // The value text: an empty or "-" text of a numeric type reads "0".
    QString ValueText() const;
    // Changes the text only when it differs.
    void SetTextValue(const QString &value);
    void SelectDatePart();
    const ::EditMask &maskEngine() const { return m_mask; }

    QString m_displayText;
    // The edit text the display text was computed from: a display text is
    // painted only while the text it shows is still the edit's.
    QString m_displayTextSource;

private:
    bool allSelected() const;
    void deleteThroughMask(bool forward);
    void typeThroughMask(QChar key);
    void selectAllOrGoToEnd();
    void calendarDaySelected();
    TKDKeyDownContext keyDownContext() const;
    void runCommand(TKDEditCommand command, std::optional<TKDCalcOperator> op, TShiftState shift);

    ::EditMask m_mask;
    TFieldType m_dataType = ftString;
    QString m_displayFormat;
    int m_precision = 15;
    bool m_focused = false;
    bool m_spinUsed = false;
    bool m_calculatorTookKeyDown = false;
    bool m_datePadded = false;
    std::unique_ptr<TKDMessObject> m_context;
    std::unique_ptr<TKDWantKeysObject> m_wantKeys;
    std::unique_ptr<TKDEditSideButtons> m_sideButtons;
    // The calculator is a window of the edit's form, freed with the edit; the
    // calendar is the edit's child.
    QPointer<TKDCalculator> m_calculator;
    QPointer<TEditCalendar> m_calendar;
};
