#pragma once
// The headless stand-in of the platform's control, base of the report
// objects: no window and no widget. A control has a parent (the windowed
// control whose Controls list holds it), bounds in pixels of the parent's
// client area, an alignment, a font that may follow the parent's, hints and
// a repaint request that a view can answer.
//
// Ownership: the owner (a component) frees the control; a windowed control
// also frees the children still in it when it is freed, as on the platform.
#include "TAlign.h"
#include "platform/component/Component.h"
#include "platform/graphics/TFont.h"

#include <functional>
#include <memory>

class TWinControl;

class TControl : public TComponent
{
    DECLARE_CLASS(TControl, TComponent)
public:
    // Left, Top, Width, Height, Cursor, Hint, HelpContext, Align, Font
    // (stored unless ParentFont), ParentFont, ParentShowHint and ShowHint
    // (stored unless ParentShowHint).
    static void PublishProperties(TPropertyPublisher<TControl> &p);

    explicit TControl(TComponent *owner);
    ~TControl() override;

    TWinControl *Parent() const { return m_parent; }
    // Leaves the former parent's list and joins the new one's, in front of
    // the controls of its kind. Raise EInvalidOperation for the control
    // itself or one of its own children. With ParentFont (ParentShowHint)
    // the control takes the new parent's font (ShowHint).
    virtual void SetParent(TWinControl *parent);

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int value) { SetBounds(value, m_top, m_width, m_height); }
    void SetTop(int value) { SetBounds(m_left, value, m_width, m_height); }
    void SetWidth(int value) { SetBounds(m_left, m_top, value, m_height); }
    void SetHeight(int value) { SetBounds(m_left, m_top, m_width, value); }
    // Stores the bounds; when they change, asks the parent to realign and
    // asks for a repaint. Descendants fit the bounds to their content.
    virtual void SetBounds(int left, int top, int width, int height);

    TAlign Align() const { return m_align; }
    // Only alTop and alBottom are laid out; the others are kept as given.
    void SetAlign(TAlign value);

    // Owned. Setting a value of it clears ParentFont.
    TFont *Font() const { return m_font.get(); }
    void SetFont(const TFont *value) { m_font->Assign(value); }
    bool ParentFont() const { return m_parentFont; }
    // True takes the parent's font at once.
    void SetParentFont(bool value);

    // A platform cursor number (crDefault is 0).
    int Cursor() const { return m_cursor; }
    void SetCursor(int value) { m_cursor = value; }
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int value) { m_helpContext = value; }

    const QString &Hint() const { return m_hint; }
    void SetHint(const QString &value) { m_hint = value; }
    bool ShowHint() const { return m_showHint; }
    // Clears ParentShowHint and passes the value on to the children that
    // follow their parent.
    void SetShowHint(bool value);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool value);

    // Z-order among the parent's controls of the same kind: the last one
    // is in front.
    void BringToFront();
    void SendToBack();

    // Asks for the control to be drawn again; nothing while it is loading
    // or being destroyed. OnRepaintRequest, when set, hears of each request.
    void Invalidate();
    bool needsRepaint() const { return m_needsRepaint; }
    // A view calls it once it has drawn the control.
    void markPainted() { m_needsRepaint = false; }
    std::function<void(TControl *sender)> OnRepaintRequest;

    void Loaded() override;

    // Streams: a control's parent is the windowed control whose record
    // holds its own.
    void SetParentComponent(TComponent *parent) override;
    TComponent *GetParentComponent() const override;
    bool HasParent() const override { return true; }

protected:
    // The parent's font (show-hint flag) changed, or the control has a new
    // parent: a control that follows its parent takes it.
    virtual void ParentFontChanged();
    virtual void ParentShowHintChanged();
    // The control's font changed; windowed controls tell their children.
    virtual void FontChanged();

private:
    friend class TWinControl;

    TWinControl *m_parent = nullptr;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    TAlign m_align = alNone;
    std::unique_ptr<TFont> m_font;
    bool m_parentFont = true;
    // Set while the font is taken from the parent, so ParentFont stays.
    bool m_takingParentFont = false;
    int m_cursor = 0;
    int m_helpContext = 0;
    QString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    bool m_needsRepaint = false;
};
