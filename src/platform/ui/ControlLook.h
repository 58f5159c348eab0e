#pragma once
// Colour and font of a control, and how a child follows its parent's: with
// ParentColor (ParentFont) a control shows its parent's Color (Font) and takes
// every later change of it; giving it a colour (font) of its own ends that.
// Works on any widget: plain Qt widgets take part as the platform's controls do.
// A control's Color paints its background role (the window colour of panels,
// labels and forms, the base colour of edits and lists).
#include "platform/ui/Colors.h"

#include <QFont>

class QWidget;

class ControlLook
{
public:
    // The colour given or followed; before either, DefaultColor.
    static TColor Color(const QWidget *control);
    // The control's own colour (ParentColor becomes False); its children that
    // follow it take it too, and theirs in turn.
    static void SetColor(QWidget *control, TColor color);
    static bool ParentColor(const QWidget *control);
    // True takes the parent's Color now and follows it, also into a new parent;
    // False keeps the colour shown and stops following.
    static void SetParentColor(QWidget *control, bool value);
    // clWindow for edits and lists (their background is Qt's base colour),
    // clBtnFace for the other controls.
    static TColor DefaultColor(const QWidget *control);

    static QFont Font(const QWidget *control);
    // A whole font of the control's own (ParentFont becomes False): none of its
    // attributes follows the parent any more.
    static void SetFont(QWidget *control, const QFont &font);
    // True when the control has no font of its own (the default).
    static bool ParentFont(const QWidget *control);
    static void SetParentFont(QWidget *control, bool value);

private:
    static void show(QWidget *control, TColor color);
    static void propagate(QWidget *control, TColor color);
};
