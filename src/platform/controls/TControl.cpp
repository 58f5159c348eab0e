#include "TControl.h"

#include "TWinControl.h"
#include "platform/rtl/Exceptions.h"

TControl::TControl(TComponent *owner) : TComponent(owner), m_font(std::make_unique<TFont>())
{
    m_font->OnChange = [this](TGraphicsObject *) { FontChanged(); };
}

TControl::~TControl()
{
    if (m_parent)
        m_parent->removeControl(this);
}

void TControl::SetParent(TWinControl *parent)
{
    if (parent == m_parent)
        return;
    if (parent == this || (parent && dynamic_cast<TWinControl *>(this)
                           && static_cast<TWinControl *>(this)->ContainsControl(parent)))
        throw EInvalidOperation(QStringLiteral("Un contrôle ne peut pas être son propre parent"));
    if (m_parent)
        m_parent->removeControl(this);
    if (parent)
        parent->insertControl(this);
    if (m_parent) {
        ParentFontChanged();
        ParentShowHintChanged();
        m_parent->alignControls(this);
    }
    Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (m_parent && m_align != alNone)
        m_parent->alignControls(this);
    Invalidate();
}

void TControl::SetAlign(TAlign value)
{
    if (value == m_align)
        return;
    m_align = value;
    if (m_parent)
        m_parent->alignControls(this);
}

void TControl::SetParentFont(bool value)
{
    if (value == m_parentFont)
        return;
    m_parentFont = value;
    if (value)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!m_parentFont || !m_parent)
        return;
    m_takingParentFont = true;
    try {
        m_font->Assign(m_parent->Font());
    } catch (...) {
        m_takingParentFont = false;
        throw;
    }
    m_takingParentFont = false;
}

void TControl::FontChanged()
{
    if (!m_takingParentFont)
        m_parentFont = false;
    Invalidate();
}

void TControl::SetShowHint(bool value)
{
    m_parentShowHint = false;
    if (value == m_showHint)
        return;
    m_showHint = value;
    if (auto *windowed = dynamic_cast<TWinControl *>(this))
        for (TControl *child : windowed->m_controls)
            child->ParentShowHintChanged();
}

void TControl::SetParentShowHint(bool value)
{
    if (value == m_parentShowHint)
        return;
    m_parentShowHint = value;
    if (value)
        ParentShowHintChanged();
}

void TControl::ParentShowHintChanged()
{
    if (!m_parentShowHint || !m_parent)
        return;
    SetShowHint(m_parent->ShowHint());
    m_parentShowHint = true;
}

void TControl::BringToFront()
{
    if (m_parent)
        m_parent->moveControl(this, true);
}

void TControl::SendToBack()
{
    if (m_parent)
        m_parent->moveControl(this, false);
}

void TControl::Invalidate()
{
    if (ComponentState() & (csLoading | csDestroying))
        return;
    m_needsRepaint = true;
    if (OnRepaintRequest)
        OnRepaintRequest(this);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // Properties read after the parent was set may have changed what the
    // control takes from it.
    ParentFontChanged();
    ParentShowHintChanged();
}
