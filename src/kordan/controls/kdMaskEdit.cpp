#include "kdMaskEdit.h"

#include "kordan/app/EKDAppli.h"
#include "KdObject.h"
#include "kordan/app/kdAppli.h"
#include "kordan/utils/kdDateUtils.h"
#include "kdEditCalculator.h"
#include "kdEditCalendar.h"
#include "kdEditIncrement.h"
#include "kdEditKeyCommands.h"
#include "kdEditKeyFilter.h"
#include "kdEditMasks.h"
#include "kdEditPaste.h"
#include "kdEditPopupPlacement.h"
#include "kdEditSideButtons.h"
#include "kordan/utils/kdMathUtils.h"
#include "kordan/utils/kdStrUtils.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Beep.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>
#include <limits>

namespace {

constexpr int NumericMessage = 1013;
constexpr int DateMessage = 1008;
constexpr int TimeMessage = 1015;
constexpr int PasteMessage = 1016;

bool isEmptyOrSign(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("-") || text == QLatin1String("+");
}

// The numeric-pad key of a calculator operator typed as a character.
Word numericPadKey(TKDCalcOperator op)
{
    switch (op) {
    case TKDCalcOperator::Multiply: return VK_MULTIPLY;
    case TKDCalcOperator::Add: return VK_ADD;
    case TKDCalcOperator::Subtract: return VK_SUBTRACT;
    case TKDCalcOperator::Divide: return VK_DIVIDE;
    case TKDCalcOperator::Enter: return VK_RETURN;
    }
    return 0;
}

} // namespace

TKDCustomMaskEdit::TKDCustomMaskEdit(QWidget *parent)
    : QLineEdit(parent)
    , KeyControl(this)
    , m_context(std::make_unique<TKDMessObject>(this))
    , m_wantKeys(std::make_unique<TKDWantKeysObject>(this))
{
    setFixedHeight(20);
}

TKDCustomMaskEdit::~TKDCustomMaskEdit()
{
    delete m_calculator.data();
}

TKDCalculator *TKDCustomMaskEdit::Calculator() const { return m_calculator; }
TEditCalendar *TKDCustomMaskEdit::Calendar() const { return m_calendar; }

int TKDCustomMaskEdit::DialogCode() const
{
    return m_wantKeys->DialogCode(KeyControl::PlatformDialogCode(this));
}

TKDEditButtons TKDCustomMaskEdit::Buttons() const
{
    return m_sideButtons ? m_sideButtons->Buttons() : TKDEditButtons();
}

void TKDCustomMaskEdit::SetButtons(TKDEditButtons value)
{
    if (!m_sideButtons) {
        if (!value)
            return;
        m_sideButtons = std::make_unique<TKDEditSideButtons>(this);
        // Nothing thrown by a command may reach the click's event handler.
        const auto guarded = [this](auto command) {
            return [this, command] {
                try {
                    command();
                } catch (const std::exception &e) {
                    handleException(e);
                }
            };
        };
        m_sideButtons->OnListClick = guarded([this] { ListButtonClick(); });
        m_sideButtons->OnComplementClick = guarded([this] {
            setFocus();
            DoComplement();
        });
        m_sideButtons->OnSpinUp = guarded([this] {
            m_spinUsed = true;
            DoIncrement(Increment);
        });
        m_sideButtons->OnSpinDown = guarded([this] {
            m_spinUsed = true;
            DoIncrement(-Increment);
        });
    }
    m_sideButtons->SetButtons(value);
    UpdateButtonsEnabled();
}

void TKDCustomMaskEdit::UpdateButtonsEnabled()
{
    if (m_sideButtons)
        m_sideButtons->SetEnabled(ButtonsEnabled());
}

void TKDCustomMaskEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateButtonsEnabled();
}

void TKDCustomMaskEdit::hideEvent(QHideEvent *event)
{
    QLineEdit::hideEvent(event);
    HideCalendar();
    if (m_calculator)
        m_calculator->Hide();
}

void TKDCustomMaskEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus() || m_displayText.isEmpty() || m_displayText == EditText() || m_displayTextSource != EditText()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // Qt's own horizontal margin inside the contents, in pixels.
    constexpr int Margin = 2;
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).adjusted(Margin, 0, -Margin, 0);
    QString text = m_displayText;
    if (CharCase == ecUpperCase)
        text = text.toUpper();
    else if (CharCase == ecLowerCase)
        text = text.toLower();
    if (echoMode() == QLineEdit::Password)
        text.fill(QChar(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &panel, this)));
    painter.setClipRect(contents);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(contents, static_cast<int>((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), text);
}

void TKDCustomMaskEdit::HideCalendar()
{
    if (m_calendar)
        m_calendar->hide();
}

TKDKeyDownContext TKDCustomMaskEdit::keyDownContext() const
{
    TKDKeyDownContext context;
    context.Kind = ValueKind();
    context.CalendarStatus = CalendarStatus;
    context.OnListAssigned = static_cast<bool>(OnList);
    if (m_sideButtons) {
        context.ListButton = m_sideButtons->ListState();
        context.ComplementButton = m_sideButtons->ComplementState();
    }
    context.CalculatorAllowed = CalculatorAllowed;
    context.ReadOnly = IsReadOnlyProperty();
    context.TextEmpty = Text().isEmpty();
    context.AllSelected = allSelected();
    return context;
}

TKDEditValueKind TKDCustomMaskEdit::ValueKind() const
{
    using K = TKDEditValueKind;
    switch (m_dataType) {
    case ftString: return K::String;
    case ftSmallint: return K::Smallint;
    case ftInteger:
    case ftAutoInc: return K::Integer;
    case ftFloat: return K::Float;
    case ftCurrency: return K::Currency;
    case ftBCD: return K::BCD;
    case ftDate: return K::Date;
    case ftTime: return K::Time;
    case ftDateTime: return K::DateTime;
    default: return K::Other;
    }
}

void TKDCustomMaskEdit::SetDataType(TFieldType value)
{
    m_dataType = value;
    if (!m_mask.isEmpty())
        return;
    const TKDDefaultEditMask built = kdDefaultEditMask(ValueKind());
    if (built.EditMask.isEmpty())
        return;
    m_datePadded = !built.PaddedDateFormat.isEmpty();
    if (ValueKind() == TKDEditValueKind::Date)
        m_displayFormat = kdDefaultDisplayFormat(ValueKind(), m_displayFormat);
    SetEditMask(built.EditMask);
}

void TKDCustomMaskEdit::SetEditMask(const QString &value)
{
    if (value == m_mask.mask())
        return;
    const QString current = Text();
    m_mask = value.isEmpty() ? ::EditMask() : ::EditMask(value);
    const bool wasModified = isModified();
    QLineEdit::setText(m_mask.isEmpty() ? current : m_mask.editTextFromValue(current));
    setModified(wasModified);
}

int TKDCustomMaskEdit::TextLength() const
{
    return m_mask.isEmpty() ? QLineEdit::text().size() : m_mask.positionCount();
}

QString TKDCustomMaskEdit::Text() const
{
    return m_mask.isEmpty() ? QLineEdit::text() : m_mask.valueFromEditText(QLineEdit::text());
}

void TKDCustomMaskEdit::SetText(const QString &value)
{
    QLineEdit::setText(m_mask.isEmpty() ? value : m_mask.editTextFromValue(value));
    setModified(true);
}

void TKDCustomMaskEdit::SetPrecision(int value)
{
    m_precision = qBound(2, value, 15);
}

QString TKDCustomMaskEdit::ValueText() const
{
    const QString text = Text();
    if (kdIsNumericKind(ValueKind()) && (text.isEmpty() || text == QLatin1String("-")))
        return QStringLiteral("0");
    return text;
}

long double TKDCustomMaskEdit::GetAsFloat() const
{
    if (isEmptyOrSign(Text()))
        return 0;
    return kdStrToFloatEx(ValueText());
}

int TKDCustomMaskEdit::GetAsInteger() const
{
    const QString text = Text();
    if (text.isEmpty() || text == QLatin1String("-"))
        return 0;
    return StrToInt(ValueText());
}

Currency TKDCustomMaskEdit::GetAsCurrency() const
{
    const long double units = std::nearbyintl(GetAsFloat() * Currency::Scale);
    if (!std::isfinite(units) || std::fabs(units) > static_cast<long double>(std::numeric_limits<std::int64_t>::max()))
        throw EKDWarning::CreateRes(NumericMessage);
    return Currency::fromRaw(static_cast<std::int64_t>(units));
}

TDateTime TKDCustomMaskEdit::GetAsDateTime() const
{
    const QString text = ValueText().trimmed();
    const QString format = GetDisplayFormat();
    try {
        switch (m_dataType) {
        case ftDate:
        case ftDateTime:
            return format.isEmpty() ? StrToDateTime(text) : kdStrToDateTime(text, format);
        case ftTime:
            return format.isEmpty() ? StrToTime(text) : kdStrToDateTime(text, format);
        default: return 0;
        }
    } catch (const std::exception &) {
        return m_dataType == ftTime ? -1 : 0;
    }
}

Variant TKDCustomMaskEdit::GetAsVariant() const
{
    const QString text = Text();
    return text.isEmpty() ? Variant::Null() : Variant(text);
}

void TKDCustomMaskEdit::SetTextValue(const QString &value)
{
    if (value != Text())
        SetText(value);
}

void TKDCustomMaskEdit::SetAsFloat(long double value) { SetTextValue(FloatToStr(value)); }
void TKDCustomMaskEdit::SetAsInteger(int value) { SetTextValue(QString::number(value)); }
void TKDCustomMaskEdit::SetAsCurrency(Currency value) { SetAsFloat(value.toExtended()); }

void TKDCustomMaskEdit::SetAsDateTime(TDateTime value)
{
    switch (m_dataType) {
    case ftDate: SetTextValue(DateToStr(value)); break;
    case ftTime: SetTextValue(TimeToStr(value)); break;
    default: SetTextValue(DateTimeToStr(value)); break;
    }
}

void TKDCustomMaskEdit::SetAsVariant(const Variant &value)
{
    if (value.isNull())
        SetTextValue(QString());
    else
        SetTextValue(value.toString());
}

QString TKDCustomMaskEdit::GetDisplayFormat() const
{
    return m_displayFormat.isEmpty() ? DisplayFormatRes : m_displayFormat;
}

QString TKDCustomMaskEdit::FormatDisplayText()
{
    const QString format = GetDisplayFormat();
    const QString text = Text();
    switch (m_dataType) {
    case ftString: return m_mask.isEmpty() ? text : m_mask.formatText(text);
    case ftSmallint:
    case ftInteger: {
        const int value = GetAsInteger();
        if (m_dataType == ftSmallint && (value < -32768 || value > 32767))
            throw EOverflow(QStringLiteral("Erreur de vérification des limites"));
        return format.isEmpty() ? QString::number(value) : FormatFloat(format, value);
    }
    case ftFloat:
    case ftBCD: {
        const long double value = GetAsFloat();
        return format.isEmpty() ? FloatToStrF(value, ffGeneral, m_precision, 0) : FormatFloat(format, value);
    }
    case ftCurrency: {
        const Currency value = GetAsCurrency();
        return format.isEmpty() ? CurrToStrF(value, ffCurrency, FormatSettings().CurrencyDecimals)
                                : FormatFloat(format, value.toExtended());
    }
    case ftDate:
    case ftDateTime: {
        if (kdOnlySeparatorsAndBlanks(text))
            return text;
        const TDateTime date = GetAsDateTime();
        if (date == 0) {
            setFocus();
            throw EKDWarning::CreateRes(DateMessage);
        }
        if (!format.isEmpty())
            return FormatDateTime(format, date);
        return m_dataType == ftDate ? FormatDateTime(kdDateFormatForMask(m_mask.mask()), date) : DateTimeToStr(date);
    }
    case ftTime: {
        if (!kdHasDigit(text))
            return text;
        const TDateTime time = GetAsDateTime();
        if (time == -1) {
            setFocus();
            throw EKDWarning::CreateRes(TimeMessage);
        }
        return FormatDateTime(format.isEmpty() ? kdTimeFormatForMask(m_mask.mask()) : format, time);
    }
    default: return QString();
    }
}

void TKDCustomMaskEdit::UpdateDisplayText()
{
    if (Text().isEmpty()) {
        m_displayText.clear();
        return;
    }
    m_displayText = FormatDisplayText();
    m_displayTextSource = EditText();
    switch (m_dataType) {
    case ftFloat:
    case ftBCD: TKDCustomMaskEdit::SetText(m_displayText); break;
    case ftDate:
    case ftDateTime:
        if (!kdOnlySeparatorsAndBlanks(Text()) && GetAsDateTime() != 0)
            TKDCustomMaskEdit::SetText(m_displayText);
        break;
    case ftTime:
        if (kdHasDigit(Text()) && GetAsDateTime() != 0)
            TKDCustomMaskEdit::SetText(m_displayText);
        break;
    default: break;
    }
    m_displayTextSource = EditText();
}

QString TKDCustomMaskEdit::GetDisplayText() const
{
    return m_displayText.isEmpty() ? EditText() : m_displayText;
}

void TKDCustomMaskEdit::PasteFromClipboard()
{
    PasteText(QApplication::clipboard()->text());
}

void TKDCustomMaskEdit::PasteText(const QString &text)
{
    switch (kdCheckPaste(ValueKind(), text, FilterChars, CharCase)) {
    case TKDPasteVerdict::Incompatible: throw EKDWarning::CreateRes(PasteMessage);
    case TKDPasteVerdict::Filtered: Beep(); return;
    case TKDPasteVerdict::Allowed: break;
    }
    BeforeTextChange();
    if (isReadOnly())
        return;
    if (m_mask.isEmpty()) {
        insert(text);
        return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const MaskEditResult result = m_mask.paste(EditText(), start, selectedText().size(), text);
    if (!result.accepted) {
        Beep();
        return;
    }
    QLineEdit::setText(result.editText);
    setCursorPosition(result.caret);
    setModified(true);
}

bool TKDCustomMaskEdit::ExceedsFixedDigits(QChar key) const
{
    const TKDEditValueKind kind = ValueKind();
    if (!kdIsNumericKind(kind) && kind != TKDEditValueKind::BCD)
        return false;
    const QString text = EditText();
    const QChar separator = FormatSettings().DecimalSeparator;
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selLength = selectedText().size();
    if (key == separator)
        return !kdDecimalSeparatorAllowed(text, selStart, selLength);
    const QString format = GetDisplayFormat();
    if (selLength > 0 || format.isEmpty() || !(FixedDecimals || FixedIntegers))
        return false;
    long double value = 0;
    try {
        value = GetAsFloat();
    } catch (const std::exception &) {
        value = 0;
    }
    const int separatorAt = text.indexOf(separator);
    const int caret = cursorPosition();
    if (FixedDecimals && separatorAt >= 0 && caret > separatorAt) {
        const int allowed = kdFormatDigits(format, true, QLatin1Char('.'), value, true);
        if (kdFormatDigits(text, false, separator, value, true) >= allowed)
            return true;
    }
    if (FixedIntegers && (separatorAt < 0 || caret <= separatorAt)) {
        const int allowed = kdFormatDigits(format, true, QLatin1Char('.'), value, false);
        QString integerPart = separatorAt < 0 ? text : text.left(separatorAt);
        integerPart.remove(QLatin1Char('-')).remove(QLatin1Char('+'));
        if (integerPart.size() >= allowed)
            return true;
    }
    return false;
}

void TKDCustomMaskEdit::DoCalculator(Word key, TShiftState shift)
{
    if (OnCalculator)
        OnCalculator(this, key, shift);
    else
        ShowCalculator(key, shift);
}

void TKDCustomMaskEdit::ShowCalculator(Word key, TShiftState shift)
{
    Q_UNUSED(shift);
    if (!m_calculator)
        m_calculator = TKDCalculator::CreateFor(this);
    else
        m_calculator->Attach(this);
    m_calculator->move(kdPopupPositionFor(this, m_calculator->size()));
    m_calculator->Start(key);
}

void TKDCustomMaskEdit::DoComplement()
{
    if (OnComplement)
        OnComplement(this);
}

void TKDCustomMaskEdit::DoIncrement(long double step)
{
    if (OnIncrement) {
        OnIncrement(this, kdIncrementKindOf(step));
        return;
    }
    const TKDEditValueKind kind = ValueKind();
    if (!kdIsIncrementable(kind))
        return;
    BeforeTextChange();
    if (isReadOnly())
        return;
    if (kdIsNumericKind(kind) || kind == TKDEditValueKind::BCD) {
        SetAsFloat(kdIncrementNumber(GetAsCurrency(), step).toExtended());
        return;
    }
    const bool empty = kdOnlySeparatorsAndBlanks(Text());
    int windowStart = 1960, month = 1, day = 1;
    if (g_Appli)
        DecodeDate(g_Appli->GetCenturyStart(), windowStart, month, day);
    SetAsDateTime(kdIncrementDate(empty ? 0 : GetAsDateTime(), empty, step, IncrementDateKind, windowStart));
    SelectDatePart();
}

void TKDCustomMaskEdit::DoList()
{
    if (OnList)
        OnList(this);
}

void TKDCustomMaskEdit::DoCalendar()
{
    TDateTime date = GetAsDateTime();
    if (OnCalendar)
        OnCalendar(this, date);
    if (!m_calendar) {
        m_calendar = new TEditCalendar(this);
        m_calendar->hide();
        m_calendar->OnDaySelected = [this] { calendarDaySelected(); };
    }
    m_calendar->SetShowWeekNumbers(CalendarWeekNumbers || TEditCalendar::ShowWeekNumbersByDefault);
    if (m_calendar->isVisible()) {
        m_calendar->hide();
    } else {
        m_calendar->resize(m_calendar->sizeHint());
        m_calendar->move(kdPopupPositionFor(this, m_calendar->size()));
        m_calendar->show();
    }
    if (date != 0)
        m_calendar->SetDate(date);
}

void TKDCustomMaskEdit::calendarDaySelected()
{
    if (!m_calendar->isDaySelected())
        return;
    try {
        BeforeIncrement();
        SetAsDateTime(m_calendar->Date());
    } catch (const std::exception &e) {
        handleException(e);
    }
    m_calendar->hide();
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TKDCustomMaskEdit::DoRecopy()
{
    if (OnRecopy)
        OnRecopy(this);
}

void TKDCustomMaskEdit::ListButtonClick()
{
    setFocus();
    if (kdListButtonCommand(keyDownContext()) == TKDEditCommand::Calendar)
        DoCalendar();
    else
        DoList();
}

void TKDCustomMaskEdit::SetCalculatedValue(long double value)
{
    const QString format = GetDisplayFormat();
    if (!format.isEmpty() && (FixedIntegers || FixedDecimals)) {
        const QString previous = Text();
        const QString text = FloatToStr(value);
        const QChar separator = FormatSettings().DecimalSeparator;
        const bool tooManyIntegers = FixedIntegers
            && kdFormatDigits(text, false, separator, value, false) > kdFormatDigits(format, true, QLatin1Char('.'), value, false);
        const bool tooManyDecimals = FixedDecimals
            && kdFormatDigits(text, false, separator, value, true) > kdFormatDigits(format, true, QLatin1Char('.'), value, true);
        SetText(tooManyIntegers || tooManyDecimals ? previous : text);
        return;
    }
    SetText(FloatToStr(value));
}

bool TKDCustomMaskEdit::allSelected() const
{
    return hasSelectedText() && selectedText().size() == EditText().size();
}

void TKDCustomMaskEdit::selectAllOrGoToEnd()
{
    if (!allSelected()) {
        selectAll();
        return;
    }
    if (kdIsDateKind(ValueKind()))
        SelectDatePart();
    else if (IsMasked())
        setSelection(m_mask.positionCount() - 1, 1);
    else
        setCursorPosition(EditText().size());
}

void TKDCustomMaskEdit::SelectDatePart()
{
    const TKDTextSelection part = kdDatePartSelection(m_spinUsed, IncrementDateKind);
    setSelection(part.Start, part.Length);
}

void TKDCustomMaskEdit::deleteThroughMask(bool forward)
{
    BeforeTextChange();
    if (isReadOnly())
        return;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = selectedText().size();
    const MaskEditResult result = forward ? m_mask.deleteForward(EditText(), start, length)
                                          : m_mask.deleteBackward(EditText(), start, length);
    if (!result.accepted)
        return;
    QLineEdit::setText(result.editText);
    setCursorPosition(result.caret);
    setModified(true);
}

void TKDCustomMaskEdit::typeThroughMask(QChar key)
{
    if (isReadOnly())
        return;
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const MaskEditResult result = m_mask.typeChar(EditText(), start, selectedText().size(), key);
    if (!result.accepted) {
        Beep();
        return;
    }
    QLineEdit::setText(result.editText);
    setCursorPosition(result.caret);
    setModified(true);
}

void TKDCustomMaskEdit::KeyDown(Word &Key, TShiftState Shift)
{
    m_calculatorTookKeyDown = false;
    KeyControl::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    const bool shift = Shift.testFlag(ssShift), ctrl = Shift.testFlag(ssCtrl), alt = Shift.testFlag(ssAlt);

    // The mask edit's own key-down: deletions and pastes go through the mask.
    if ((Key == 'V' && ctrl && !alt) || (Key == VK_INSERT && shift && !ctrl)) {
        Key = 0;
        DropPendingChar();
        try {
            PasteFromClipboard();
        } catch (const std::exception &e) {
            handleException(e);
        }
        return;
    }
    if (IsMasked() && (Key == VK_DELETE || Key == VK_BACK) && !ctrl && !alt) {
        deleteThroughMask(Key == VK_DELETE);
        Key = 0;
        return;
    }

    const TKDKeyDownVerdict verdict = kdEditKeyDown(Key, shift, ctrl, alt, keyDownContext());
    if (verdict.Consumed)
        Key = 0;
    if (verdict.Command == TKDEditCommand::Calculator) {
        m_calculatorTookKeyDown = true;
        DropPendingChar();
    }
    try {
        runCommand(verdict.Command, verdict.Operator, Shift);
    } catch (const std::exception &e) {
        handleException(e);
    }
}

void TKDCustomMaskEdit::runCommand(TKDEditCommand command, std::optional<TKDCalcOperator> op, TShiftState shift)
{
    switch (command) {
    case TKDEditCommand::None: break;
    case TKDEditCommand::List: DoList(); break;
    case TKDEditCommand::Calendar: DoCalendar(); break;
    case TKDEditCommand::Complement: DoComplement(); break;
    case TKDEditCommand::Calculator: DoCalculator(op ? numericPadKey(*op) : VK_F3, shift); break;
    case TKDEditCommand::Recopy: DoRecopy(); break;
    case TKDEditCommand::Increment:
        m_spinUsed = true;
        DoIncrement(Increment);
        break;
    case TKDEditCommand::Decrement:
        m_spinUsed = true;
        DoIncrement(-Increment);
        break;
    case TKDEditCommand::SelectAll:
    case TKDEditCommand::CaretToEnd: selectAllOrGoToEnd(); break;
    }
}

void TKDCustomMaskEdit::KeyPress(QChar &Key)
{
    KeyControl::KeyPress(Key);
    if (Key.isNull())
        return;
    TKDKeyPressContext context;
    context.Kind = ValueKind();
    context.Masked = IsMasked();
    context.FilterChars = FilterChars;
    context.CharCase = CharCase;
    context.CalculatorAllowed = CalculatorAllowed;
    context.ReadOnly = IsReadOnlyProperty();
    context.CalculatorTookKeyDown = m_calculatorTookKeyDown;
    context.TextEmptyOrAllSelected = Text().isEmpty() || allSelected();
    context.WantsTab = WantTab || m_wantKeys->Tab();
    m_calculatorTookKeyDown = false;
    const TKDKeyPressVerdict verdict = kdEditKeyPress(Key, context);
    switch (verdict.Action) {
    case TKDKeyPressAction::Accept: break;
    case TKDKeyPressAction::Drop: Key = QChar(); return;
    case TKDKeyPressAction::DropWithBeep:
        Beep();
        Key = QChar();
        return;
    case TKDKeyPressAction::Calculator:
        Key = QChar();
        try {
            DoCalculator(numericPadKey(verdict.Operator), {});
        } catch (const std::exception &e) {
            handleException(e);
        }
        return;
    }
    KeyPressAccepted(Key);
    if (Key.isNull() || !IsMasked() || Key.unicode() < 32)
        return;
    typeThroughMask(Key);
    Key = QChar();
}

void TKDCustomMaskEdit::handleException(const std::exception &e)
{
    if (g_Appli)
        g_Appli->HandleException(e);
}

void TKDCustomMaskEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    try {
        DoEnter();
    } catch (const std::exception &e) {
        handleException(e);
    }
}

void TKDCustomMaskEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    try {
        DoExit();
    } catch (const std::exception &e) {
        handleException(e);
    }
}

void TKDCustomMaskEdit::DoEnter()
{
    SetFocused(true);
    m_context->ShowContext();
    if (kdIsDateKind(ValueKind()))
        SelectDatePart();
}

void TKDCustomMaskEdit::DoExit()
{
    SetFocused(false);
    HideCalendar();
}
