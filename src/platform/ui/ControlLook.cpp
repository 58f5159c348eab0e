/*
 * Keeps a widget's platform colour in dynamic properties and paints it through the widget's
 * palette. A colour that is set or followed goes through show(), then propagate() carries it down
 * to the children that follow. A shared event filter repeats this when a follower changes parent.
 * Fonts need no such properties, as Qt's own inheritance does the work.
 */
#include "platform/ui/ControlLook.h"

#include <QEvent>
#include <QWidget>

namespace {
// Dynamic properties that hold the platform's state on any widget.
constexpr char ColorProperty[] = "platformColor";
constexpr char ParentColorProperty[] = "platformParentColor";

// Gives a follower its new parent's colour when it moves.
class ParentWatcher : public QObject
{
public:
    static void watch(QWidget *control)
    {
        static ParentWatcher watcher;
        control->removeEventFilter(&watcher);
        control->installEventFilter(&watcher);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ParentChange) {
            auto *control = static_cast<QWidget *>(watched);
            // The filter stays installed after a control stops following, so the flag is tested at
            // each move.
            if (ControlLook::ParentColor(control))
                ControlLook::SetParentColor(control, true);
        }
        return false;
    }
};

} // namespace

TColor ControlLook::Color(const QWidget *control)
{
    const QVariant stored = control->property(ColorProperty);
    return stored.isValid() ? stored.toInt() : DefaultColor(control);
}

void ControlLook::SetColor(QWidget *control, TColor color)
{
    control->setProperty(ParentColorProperty, false);
    show(control, color);
    propagate(control, color);
}

bool ControlLook::ParentColor(const QWidget *control)
{
    return control->property(ParentColorProperty).toBool();
}

void ControlLook::SetParentColor(QWidget *control, bool value)
{
    control->setProperty(ParentColorProperty, value);
    if (value)
        ParentWatcher::watch(control);
    // A window or a parentless control keeps its colour for now; the flag and filter set above let
    // it take one once it is placed in a parent.
    QWidget *parent = control->isWindow() ? nullptr : control->parentWidget();
    if (!value || !parent)
        return;
    const TColor color = Color(parent);
    show(control, color);
    propagate(control, color);
}

TColor ControlLook::DefaultColor(const QWidget *control)
{
    return control->backgroundRole() == QPalette::Base ? clWindow : clBtnFace;
}

QFont ControlLook::Font(const QWidget *control)
{
    return control->font();
}

void ControlLook::SetFont(QWidget *control, const QFont &font)
{
    QFont whole = font;
    // Qt inherits each attribute not marked as resolved: a font with only its size set would still
    // take its family from the parent.
    whole.setResolveMask(QFont::AllPropertiesResolved);
    control->setFont(whole);
}

bool ControlLook::ParentFont(const QWidget *control)
{
    return !control->testAttribute(Qt::WA_SetFont);
}

// Turning it off freezes the font now in effect as the control's own.
void ControlLook::SetParentFont(QWidget *control, bool value)
{
    if (value)
        control->setFont(QFont()); // nothing resolved: Qt inherits every attribute
    else
        SetFont(control, control->font());
}

void ControlLook::show(QWidget *control, TColor color)
{
    // Color() reads this property and not the palette, so the two must be set together.
    control->setProperty(ColorProperty, color);
    QPalette palette = control->palette();
    palette.setColor(control->backgroundRole(), ToQColor(color));
    control->setPalette(palette);
    // Qt leaves a child's background unfilled without this flag.
    if (!control->isWindow())
        control->setAutoFillBackground(true);
}

void ControlLook::propagate(QWidget *control, TColor color)
{
    for (QObject *child : control->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // A child with its own colour ends the walk on its branch, so followers beneath it keep
        // that child's colour.
        if (!widget || widget->isWindow() || !ParentColor(widget))
            continue;
        show(widget, color);
        propagate(widget, color);
    }
}
