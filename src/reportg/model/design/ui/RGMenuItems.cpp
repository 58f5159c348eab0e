#include "RGMenuItems.h"

#include "platform/component/Component.h"

#include <QMenu>
#include <memory>

namespace {

TRGFieldHelpHook &fieldHelpHook()
{
    static TRGFieldHelpHook hook;
    return hook;
}

// Forgets its component when that one is freed.
class ComponentWatch : public TComponent
{
public:
    explicit ComponentWatch(TComponent *watched) : TComponent(nullptr), m_watched(watched)
    {
        if (watched)
            watched->FreeNotification(this);
    }
    ~ComponentWatch() override
    {
        if (m_watched)
            m_watched->RemoveFreeNotification(this);
    }
    TComponent *watched() const { return m_watched; }

protected:
    void Notification(TComponent *component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove && component == m_watched)
            m_watched = nullptr;
    }

private:
    TComponent *m_watched;
};

} // namespace

QAction *rgAddMenuItem(QMenu *Menu, const QString &Caption, std::function<void()> OnClick)
{
    QAction *item = Menu->addAction(Caption);
    if (OnClick)
        QObject::connect(item, &QAction::triggered, item, [OnClick = std::move(OnClick)] { OnClick(); });
    return item;
}

void rgSetFieldHelpHook(TRGFieldHelpHook hook)
{
    fieldHelpHook() = std::move(hook);
}

QAction *rgAddHelpMenuItem(QMenu *Menu, TComponent *Component)
{
    Menu->addSeparator();
    auto watch = std::make_shared<ComponentWatch>(Component);
    return rgAddMenuItem(Menu, QStringLiteral("Aide"), [watch] {
        if (watch->watched() && fieldHelpHook())
            fieldHelpHook()(watch->watched());
    });
}
