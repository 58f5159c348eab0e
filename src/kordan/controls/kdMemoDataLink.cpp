#include "kdMemoDataLink.h"

#include "platform/data/TBlobField.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/VirtualKeys.h"

TKDMemoDataLink::TKDMemoDataLink(View &view) : m_view(view)
{
    OnDataChange = [this](TFieldDataLink *) {
        if (m_linkActive)
            DataChange();
    };
    OnEditingChange = [this](TFieldDataLink *) {
        if (m_linkActive)
            EditingChange();
    };
    OnUpdateData = [this](TFieldDataLink *) {
        if (m_linkActive)
            m_view.StoreText(*Field());
    };
}

bool TKDMemoDataLink::isBlobField() const
{
    return dynamic_cast<const TBlobField *>(Field()) != nullptr;
}

void TKDMemoDataLink::SetLinkActive(bool value, bool clearWhenUnlink)
{
    if (m_linkActive == value)
        return;
    m_linkActive = value;
    m_view.SetWindowReadOnly(ReadOnly());
    if (value)
        Reset();
    else if (clearWhenUnlink)
        m_view.ShowNote(QString());
}

void TKDMemoDataLink::SetReadOnlyState(bool value)
{
    SetReadOnly(value);
    if (!m_linkActive)
        m_view.SetWindowReadOnly(value);
}

void TKDMemoDataLink::SetAutoDisplay(bool value)
{
    if (m_autoDisplay == value)
        return;
    m_autoDisplay = value;
    if (value)
        Load();
}

void TKDMemoDataLink::Load()
{
    if (m_loaded || !isBlobField())
        return;
    try {
        m_view.ShowFieldText(Field()->AsString());
        m_loaded = true;
    } catch (const EInvalidOperation &e) {
        m_view.ShowNote(QStringLiteral("(%1)").arg(e.Message()));
    }
    EditingChange();
}

void TKDMemoDataLink::DataChange()
{
    TField *field = Field();
    if (!field) {
        m_view.ShowNote(QString());
        m_loaded = false;
    } else if (!isBlobField()) {
        m_view.ShowFieldText(m_focused && CanModify() ? field->Text() : field->DisplayText());
        m_loaded = true;
    } else if (m_autoDisplay || (Editing() && m_loaded)) {
        m_loaded = false;
        Load();
    } else {
        m_view.ShowNote(QStringLiteral("(%1)").arg(field->DisplayLabel()));
        m_loaded = false;
    }
    EditingChange();
}

void TKDMemoDataLink::EditingChange()
{
    m_view.SetWindowReadOnly(!(Editing() && m_loaded));
}

bool TKDMemoDataLink::TakeKeyWhileNotLoaded(Word &Key, KeyControl &control)
{
    if (!m_linkActive || !Field() || m_loaded)
        return false;
    if (Key == VK_RETURN)
        Load();
    Key = 0;
    control.DropPendingChar();
    return true;
}

void TKDMemoDataLink::KeyPress(QChar &Key)
{
    if (Key.isNull() || !m_linkActive)
        return;
    const ushort code = Key.unicode();
    constexpr ushort Backspace = 8, Tab = 9, LineFeed = 10, Enter = 13, CtrlV = 22, CtrlX = 24, Escape = 27;
    if (code == Escape) {
        Reset();
        Key = QChar();
    } else if (code == Backspace || code == Tab || code == LineFeed || code == Enter || code == CtrlV
               || code == CtrlX || code >= 32) {
        Edit();
    }
}

void TKDMemoDataLink::FocusEntered()
{
    if (m_focused)
        return;
    m_focused = true;
    if (m_linkActive && Field() && !isBlobField())
        Reset();
}

bool TKDMemoDataLink::LoadOnDoubleClick()
{
    if (!m_linkActive || !Field() || m_loaded)
        return false;
    Load();
    return true;
}
