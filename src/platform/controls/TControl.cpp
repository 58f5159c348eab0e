/*
 * Keeps a control's place, font and hint flag in step with its parent. Setters store the value
 * first, then ask the parent to realign where the layout may change, and end in Invalidate where
 * the picture does. Font and ShowHint flow downwards: a control with the matching Parent flag
 * copies the parent's value, and setting its own value clears that flag. SetParent and Loaded both
 * run these copies, since either may change what there is to take.
 */
#include "TControl.h"

#include "TWinControl.h"
#include "platform/rtl/Exceptions.h"

void TControl::PublishProperties(TPropertyPublisher<TControl> &p)
{
    p.integer("Left", &TControl::Left, &TControl::SetLeft);
    p.integer("Top", &TControl::Top, &TControl::SetTop);
    p.integer("Width", &TControl::Width, &TControl::SetWidth);
    p.integer("Height", &TControl::Height, &TControl::SetHeight);
    p.integer("Cursor", &TControl::Cursor, &TControl::SetCursor).byDefault(0).writtenByName(CursorIdents());
    p.string("Hint", &TControl::Hint, &TControl::SetHint);
    p.integer("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).byDefault(0);
    p.enumeration("Align", &TControl::Align, &TControl::SetAlign,
                  {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"})
        .byDefault(alNone);
    // Reading a font back clears ParentFont through FontChanged, so it is written only when the
    // control has a font of its own.
    p.object("Font", &TControl::Font, &TControl::SetFont).storedWhen([](const TControl *c) {
        return !c->ParentFont();
    });
    p.boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).byDefault(true);
    p.boolean("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).byDefault(true);
    p.boolean("ShowHint", &TControl::ShowHint, &TControl::SetShowHint).storedWhen([](const TControl *c) {
        return !c->ParentShowHint();
    });
}

TControl::TControl(TComponent *owner) : TComponent(owner), m_font(std::make_unique<TFont>())
{
    // The handler captures this, which holds because the control owns the font.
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
    // Refuses a parent that lies inside this control, as that would close the tree into a loop.
    // Only a windowed control can contain others, hence the cast.
    if (parent == this || (parent && dynamic_cast<TWinControl *>(this)
                           && static_cast<TWinControl *>(this)->ContainsControl(parent)))
        throw EInvalidOperation(QStringLiteral("Un contrôle ne peut pas être son propre parent"));
    if (m_parent)
        m_parent->removeControl(this);
    if (parent)
        parent->insertControl(this);
    // m_parent is not assigned in this function: the test relies on removeControl and
    // insertControl having updated it.
    if (m_parent) {
        ParentFontChanged();
        ParentShowHintChanged();
        m_parent->alignControls(this);
    }
    Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Ends the chain when a realignment gives the control the bounds it already has.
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
    // Unlike in SetBounds, the parent realigns for alNone too, since the other controls may then
    // have to move.
    if (m_parent)
        m_parent->alignControls(this);
}

void TControl::SetParentFont(bool value)
{
    if (value == m_parentFont)
        return;
    m_parentFont = value;
    // Turning the flag off leaves the font as it was last copied.
    if (value)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!m_parentFont || !m_parent)
        return;
    m_takingParentFont = true;
    // Assign can reach FontChanged through OnChange. The flag must also fall when Assign raises,
    // or later changes to the control's own font would no longer clear ParentFont.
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
    // Cleared even when the value stays the same, as setting it explicitly ends the link with the
    // parent.
    m_parentShowHint = false;
    if (value == m_showHint)
        return;
    m_showHint = value;
    // Children that follow their parent call SetShowHint in turn, so the change travels down the
    // whole tree; the others return at once.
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
    // SetShowHint has just cleared the flag, so it is set again afterwards; in the other order the
    // control would stop following its parent.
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
    // Set before the callback, so a view that paints at once and calls markPainted leaves the flag
    // false.
    m_needsRepaint = true;
    if (OnRepaintRequest)
        OnRepaintRequest(this);
}

void TControl::SetParentComponent(TComponent *parent)
{
    // A null parent is accepted and detaches the control; a parent that is not windowed raises.
    auto *windowed = dynamic_cast<TWinControl *>(parent);
    if (parent && !windowed)
        throw EInvalidOperation(QStringLiteral("Le contrôle '%1' n'a pas de fenêtre parente").arg(Name()));
    SetParent(windowed);
}

TComponent *TControl::GetParentComponent() const
{
    return m_parent;
}

void TControl::Loaded()
{
    TComponent::Loaded();
    // Properties read after the parent was set may have changed what the
    // control takes from it.
    ParentFontChanged();
    ParentShowHintChanged();
}
