#pragma once
// A headless windowed control: a control that holds child controls and lays
// out those aligned to its top or bottom. Controls(i) lists the graphic
// children first, then the windowed ones, each kind back to front, as on the
// platform; a stream writes children in that order and reads them back in it.
#include "TControl.h"

#include <QList>

class TWinControl : public TControl
{
    DECLARE_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent *owner);
    // Frees the children still in it, last first.
    ~TWinControl() override;

    int ControlCount() const { return int(m_controls.size()); }
    // Raise EListError for an index out of range.
    TControl *Controls(int index) const;
    // True when control is this one or lies inside it at any depth.
    bool ContainsControl(const TControl *control) const;

    // The area children are placed in; headless, it is the whole control.
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }

    void SetBounds(int left, int top, int width, int height) override;
    // Places the aligned children again. Deferred while loading (Loaded
    // realigns) and skipped while being destroyed.
    void Realign();
    void Loaded() override;

    // Streams: the children whose owner is root, in Controls order.
    void GetChildren(const TGetChildProc &proc, TComponent *root) const override;

protected:
    void FontChanged() override;

private:
    friend class TControl;

    void insertControl(TControl *control);
    void removeControl(TControl *control);
    void moveControl(TControl *control, bool toFront);
    // Lays out children, control (when given) having moved: it keeps the
    // place it asked for among the controls of its alignment.
    void alignControls(TControl *moved);
    bool isLaidOut() const;

    QList<TControl *> m_controls;
    bool m_aligning = false;
};
