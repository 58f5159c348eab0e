#include "kdMemo.h"

#include "KdObject.h"
#include "kordan/app/kdAppli.h"
#include "kdCommitActiveControl.h"
#include "kdEditSideButtons.h"
#include "kordan/app/kdHandleException.h"
#include "kdMemoWantKeysObject.h"

#include "platform/data/TField.h"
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
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_dataLink.LinkActive() && !m_settingText)
            m_dataLink.Modified();
    });
}

TKDMemo::~TKDMemo()
{
    m_dataLink.SetDataSource(nullptr);
}

void TKDMemo::ShowFieldText(const QString &text)
{
    // The same text comes back when the link starts editing: keep the caret.
    if (text == toPlainText())
        return;
    m_settingText = true;
    setPlainText(text);
    m_settingText = false;
}

void TKDMemo::StoreText(TField &field)
{
    field.SetText(toPlainText());
}

void TKDMemo::SetReadOnly(bool value)
{
    m_dataLink.SetReadOnlyState(value);
    UpdateButtonsEnabled();
}

bool TKDMemo::ButtonsEnabled() const
{
    return isEnabled() && !m_dataLink.ReadOnly();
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
    if (m_dataLink.TakeKeyWhileNotLoaded(Key, *this))
        return;
    TKDCustomMemo::KeyDown(Key, Shift);
    if (m_dataLink.LinkActive() && (Key == VK_DELETE || (Key == VK_INSERT && Shift.testFlag(ssShift))))
        m_dataLink.Edit();
}

void TKDMemo::KeyPress(QChar &Key)
{
    TKDCustomMemo::KeyPress(Key);
    m_dataLink.KeyPress(Key);
}

void TKDMemo::focusInEvent(QFocusEvent *event)
{
    TKDCustomMemo::focusInEvent(event);
    m_dataLink.FocusEntered();
}

void TKDMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    try {
        const TField *field = m_dataLink.LinkActive() ? Field() : nullptr;
        const bool blob = m_dataLink.isBlobField();
        if (field && (blob || field->DataType() == ftString)) {
            try {
                m_dataLink.UpdateRecord();
            } catch (...) {
                setFocus();
                throw;
            }
        }
        m_dataLink.FocusLeft();
        if (field && !blob)
            m_dataLink.Reset();
    } catch (const std::exception &e) {
        if (g_Appli)
            g_Appli->HandleException(e);
    }
}

void TKDMemo::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_dataLink.LoadOnDoubleClick())
        QPlainTextEdit::mouseDoubleClickEvent(event);
}
