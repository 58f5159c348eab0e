#include "kdMemo.h"

#include "KdObject.h"
#include "kordan/app/kdAppli.h"
#include "kdCommitActiveControl.h"
#include "kdEditSideButtons.h"
#include "kordan/app/kdHandleException.h"
#include "kdMemoWantKeysObject.h"

#include "platform/data/TBlobField.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Beep.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>

TKDCustomMemo::TKDCustomMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , KeyControl(this)
    , m_context(std::make_unique<TKDMessObject>(this))
    , m_wantKeys(std::make_unique<TKDWantKeysMemoObject>(this))
{
    SetWantTabs(false);
}

TKDCustomMemo::~TKDCustomMemo() = default;

void TKDCustomMemo::SetWantTabs(bool value)
{
    m_wantKeys->SetTab(value);
}

int TKDCustomMemo::DialogCode() const
{
    return m_wantKeys->DialogCode(KeyControl::PlatformDialogCode(this));
}

TKDEditButtons TKDCustomMemo::Buttons() const
{
    return m_sideButtons ? m_sideButtons->Buttons() : TKDEditButtons();
}

void TKDCustomMemo::SetButtons(TKDEditButtons value)
{
    value &= kdsbList;
    if (!m_sideButtons) {
        if (!value)
            return;
        m_sideButtons = std::make_unique<TKDEditSideButtons>(this);
        m_sideButtons->OnListClick = [this] {
            try {
                ListButtonClick();
            } catch (...) {
                kdHandleException(this);
            }
        };
    }
    m_sideButtons->SetButtons(value);
    UpdateButtonsEnabled();
}

void TKDCustomMemo::UpdateButtonsEnabled()
{
    if (m_sideButtons)
        m_sideButtons->SetEnabled(ButtonsEnabled());
}

void TKDCustomMemo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        UpdateButtonsEnabled();
}

void TKDCustomMemo::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    m_context->ShowContext();
}

void TKDCustomMemo::ListButtonClick()
{
    if (isEnabled() && isVisible())
        setFocus();
    if (OnList)
        OnList(this);
}

void TKDCustomMemo::KeyDown(Word &Key, TShiftState Shift)
{
    KeyControl::KeyDown(Key, Shift);
    const bool alt = Shift.testFlag(ssAlt);
    const bool list = (Key == VK_F4 && !Shift) || ((Key == VK_UP || Key == VK_DOWN) && alt);
    if (list) {
        if (m_sideButtons && m_sideButtons->ListState() == TKDSideButtonState::Disabled)
            return;
        if (OnList)
            OnList(this);
        Key = 0;
    }
}

TKDMemo::TKDMemo(QWidget *parent) : TKDCustomMemo(parent)
{
    setReadOnly(true);
    m_dataLink.Control = this;
    m_dataLink.OnDataChange = [this](TFieldDataLink *) {
        if (m_linkActive)
            DataChange();
    };
    m_dataLink.OnEditingChange = [this](TFieldDataLink *) {
        if (m_linkActive)
            EditingChange();
    };
    m_dataLink.OnUpdateData = [this](TFieldDataLink *) {
        if (m_linkActive)
            UpdateData();
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_linkActive && !m_settingText)
            m_dataLink.Modified();
    });
}

TKDMemo::~TKDMemo()
{
    m_dataLink.SetDataSource(nullptr);
}

bool TKDMemo::isBlobField() const
{
    return dynamic_cast<const TBlobField *>(Field()) != nullptr;
}

void TKDMemo::setTextSilently(const QString &text)
{
    // The same text comes back when the link starts editing: keep the caret.
    if (text == toPlainText())
        return;
    m_settingText = true;
    setPlainText(text);
    m_settingText = false;
}

void TKDMemo::SetLinkActive(bool value)
{
    if (m_linkActive == value)
        return;
    m_linkActive = value;
    if (value) {
        m_dataLink.Reset();
        EditingChange();
        return;
    }
    if (ClearWhenUnlink)
        setTextSilently(QString());
    setReadOnly(m_dataLink.ReadOnly());
}

void TKDMemo::SetReadOnly(bool value)
{
    m_dataLink.SetReadOnly(value);
    if (!m_linkActive)
        setReadOnly(value);
    UpdateButtonsEnabled();
}

bool TKDMemo::ButtonsEnabled() const
{
    return isEnabled() && !m_dataLink.ReadOnly();
}

void TKDMemo::SetAutoDisplay(bool value)
{
    if (m_autoDisplay == value)
        return;
    m_autoDisplay = value;
    if (value)
        LoadMemo();
}

void TKDMemo::LoadMemo()
{
    if (m_loaded || !isBlobField())
        return;
    try {
        setTextSilently(Field()->AsString());
        m_loaded = true;
    } catch (const EInvalidOperation &e) {
        setTextSilently(QStringLiteral("(%1)").arg(e.Message()));
    }
    EditingChange();
}

void TKDMemo::DataChange()
{
    TField *field = Field();
    if (!field) {
        setTextSilently(QString());
        m_loaded = false;
    } else if (!isBlobField()) {
        setTextSilently(m_focused && m_dataLink.CanModify() ? field->Text() : field->DisplayText());
        m_loaded = true;
    } else if (m_autoDisplay) {
        m_loaded = false;
        LoadMemo();
    } else if (m_dataLink.Editing() && m_loaded) {
        m_loaded = false;
        LoadMemo();
    } else {
        setTextSilently(QStringLiteral("(%1)").arg(field->DisplayLabel()));
        m_loaded = false;
    }
    EditingChange();
}

void TKDMemo::EditingChange()
{
    setReadOnly(!(m_dataLink.Editing() && m_loaded));
}

void TKDMemo::UpdateData()
{
    Field()->SetText(toPlainText());
}

void TKDMemo::ListButtonClick()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this && !kdCommitActiveControl())
        return;
    TKDCustomMemo::ListButtonClick();
}

void TKDMemo::KeyDown(Word &Key, TShiftState Shift)
{
    if (m_linkActive && Field() && !m_loaded) {
        if (Key == VK_RETURN)
            LoadMemo();
        Key = 0;
        DropPendingChar();
        return;
    }
    TKDCustomMemo::KeyDown(Key, Shift);
    if (m_linkActive && (Key == VK_DELETE || (Key == VK_INSERT && Shift.testFlag(ssShift))))
        m_dataLink.Edit();
}

void TKDMemo::KeyPress(QChar &Key)
{
    TKDCustomMemo::KeyPress(Key);
    if (Key.isNull() || !m_linkActive)
        return;
    const ushort code = Key.unicode();
    constexpr ushort Backspace = 8, Tab = 9, LineFeed = 10, Enter = 13, CtrlV = 22, CtrlX = 24, Escape = 27;
    if (code == Escape) {
        m_dataLink.Reset();
        Key = QChar();
    } else if (code == Backspace || code == Tab || code == LineFeed || code == Enter || code == CtrlV
               || code == CtrlX || code >= 32) {
        m_dataLink.Edit();
    }
}

void TKDMemo::focusInEvent(QFocusEvent *event)
{
    TKDCustomMemo::focusInEvent(event);
    m_focused = true;
    if (m_linkActive && Field() && !isBlobField())
        m_dataLink.Reset();
}

void TKDMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    try {
        const TField *field = m_linkActive ? Field() : nullptr;
        if (field && (isBlobField() || field->DataType() == ftString)) {
            try {
                m_dataLink.UpdateRecord();
            } catch (...) {
                setFocus();
                throw;
            }
        }
        m_focused = false;
        if (field && !isBlobField())
            m_dataLink.Reset();
    } catch (const std::exception &e) {
        if (g_Appli)
            g_Appli->HandleException(e);
    }
}

void TKDMemo::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_linkActive && Field() && !m_loaded) {
        LoadMemo();
        return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
}
