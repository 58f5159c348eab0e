#include "PopupMenus.h"

#include <QActionEvent>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

const char *const PopupMenuProperty = "quenorPopupMenu";

// Kept as a child of its menu: it goes with the menu.
class MenuState : public QObject
{
public:
    explicit MenuState(QMenu *menu) : QObject(menu)
    {
        setObjectName(QStringLiteral("quenorPopupMenuState"));
        menu->installEventFilter(this);
    }

    static MenuState *of(const QMenu *menu)
    {
        return menu ? menu->findChild<MenuState *>(QStringLiteral("quenorPopupMenuState"),
                                                   Qt::FindDirectChildrenOnly)
                    : nullptr;
    }
    static MenuState *make(QMenu *menu)
    {
        MenuState *state = of(menu);
        return state ? state : new MenuState(menu);
    }

    QPointer<QObject> component;
    PopupMenus::TMenuChangeEvent onChange;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (onChange && (type == QEvent::ActionAdded || type == QEvent::ActionRemoved || type == QEvent::ActionChanged)) {
            auto *menu = static_cast<QMenu *>(watched);
            const bool rebuild = type != QEvent::ActionChanged;
            QAction *source = rebuild ? nullptr : static_cast<QActionEvent *>(event)->action();
            // A handler may replace itself: call a copy.
            const PopupMenus::TMenuChangeEvent handler = onChange;
            handler(menu, source, rebuild);
        }
        return false;
    }
};

} // namespace

namespace PopupMenus {

QMenu *popupMenu(const QWidget *control)
{
    return control ? qobject_cast<QMenu *>(control->property(PopupMenuProperty).value<QObject *>()) : nullptr;
}

void setPopupMenu(QWidget *control, QMenu *menu)
{
    // Cleared when the menu is freed: a freed menu reads null.
    control->setProperty(PopupMenuProperty, QVariant::fromValue<QObject *>(menu));
    if (menu)
        QObject::connect(menu, &QObject::destroyed, control, [control, menu] {
            if (control->property(PopupMenuProperty).value<QObject *>() == menu)
                control->setProperty(PopupMenuProperty, QVariant());
        });
}

QObject *popupComponent(const QMenu *menu)
{
    const MenuState *state = MenuState::of(menu);
    return state ? state->component.data() : nullptr;
}

void setPopupComponent(QMenu *menu, QObject *component)
{
    MenuState::make(menu)->component = component;
}

TMenuChangeEvent onChange(const QMenu *menu)
{
    const MenuState *state = MenuState::of(menu);
    return state ? state->onChange : TMenuChangeEvent();
}

void setOnChange(QMenu *menu, TMenuChangeEvent handler)
{
    MenuState::make(menu)->onChange = std::move(handler);
}

void firePopup(QMenu *menu)
{
    if (menu)
        emit menu->aboutToShow();
}

} // namespace PopupMenus
