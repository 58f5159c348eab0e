/*
 * Keeps a menu's tool items and their positions in step, and links the menu with its form and its
 * tool bar. Membership is held on both sides, the item's menu pointer and the menu's list, and
 * joining, leaving and destruction update the two together. While components load, items keep
 * their stored index, and Loaded sorts the list by it. The rest attaches a bitmap name and an
 * action identifier to components through an owned component and to Qt objects through dynamic
 * properties.
 */
#include "kdMenu.h"

#include "kdToolBar.h"

#include <QMenuBar>

#include <algorithm>

namespace {

// The menu bar of a TKDMenu, so that a form's menu can be found from it.
class TKDMenuBar : public QMenuBar
{
public:
    explicit TKDMenuBar(TKDMenu *menu) : m_menu(menu) {}
    TKDMenu *Menu() const { return m_menu; }

private:
    TKDMenu *m_menu;
};

const QString AttachedPropertiesName = QStringLiteral("kdAttachedProperties");

const TAttachedProperties *attachedProperties(const TComponent *component)
{
    return component ? dynamic_cast<const TAttachedProperties *>(component->FindComponent(AttachedPropertiesName))
                     : nullptr;
}

} // namespace

QAction *TKDNavigatorMenu::Item(TNavigateBtn button) const
{
    // The order must match the values of TNavigateBtn, which index the array directly.
    const QPointer<QAction> items[] = {ItemFirst, ItemPrior,  ItemNext, ItemLast,   ItemInsert,
                                       ItemDelete, ItemEdit, ItemPost, ItemCancel, ItemRefresh};
    return items[button].data();
}

// TKDToolItem

TKDToolItem::TKDToolItem(TComponent *owner) : TComponent(owner) {}

TKDToolItem::~TKDToolItem()
{
    // Takes the item out of the menu's list, which would otherwise keep a pointer to a freed item.
    SetKDMenu(nullptr);
}

void TKDToolItem::SetIndex(int value)
{
    if (ComponentState().testFlag(csLoading)) {
        m_index = value;
        return;
    }
    if (!m_menu) {
        m_index = -1;
        return;
    }
    QList<TKDToolItem *> &items = m_menu->m_toolItems;
    // With four items, 9 becomes 3 and -2 becomes 0. The list is not empty here, because an item
    // with a menu is in that menu's list.
    const int to = std::clamp(value, 0, int(items.size()) - 1);
    items.move(items.indexOf(this), to);
    m_menu->Renumber();
}

void TKDToolItem::SetKDMenu(TKDMenu *value)
{
    if (value == m_menu)
        return;
    if (m_menu) {
        m_menu->m_toolItems.removeOne(this);
        m_menu->Renumber();
        m_menu = nullptr;
        m_index = -1;
    }
    if (value) {
        m_menu = value;
        // During loading the index already read must survive, since Loaded sorts by it. Otherwise
        // the item takes the position it is about to get at the end.
        if (!ComponentState().testFlag(csLoading))
            m_index = int(value->m_toolItems.size());
        value->m_toolItems.append(this);
    }
}

void TKDToolItem::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // The menu is going away, so the item only forgets it and leaves its list alone.
    if (operation == opRemove && component == m_menu) {
        m_menu = nullptr;
        m_index = -1;
    }
}

TKDToolButton::TKDToolButton(TComponent *owner)
    : TKDToolItem(owner), m_glyph(std::make_unique<TKDGlyphObject>(nullptr))
{
}

TKDToolButton::~TKDToolButton() = default;

// TKDMenu

TKDMenu::TKDMenu(TComponent *owner) : TComponent(owner), m_items(new TKDMenuBar(this)) {}

TKDMenu::~TKDMenu()
{
    // The links are cleared directly because SetKDMenu would change the list during the loop. An
    // item destroyed later finds no menu and does nothing.
    for (TKDToolItem *item : std::as_const(m_toolItems)) {
        item->m_menu = nullptr;
        item->m_index = -1;
    }
    m_toolItems.clear();
    if (m_toolBar)
        m_toolBar->MenuDestroyed(this);
    // The form may have freed the menu bar already as its child; the QPointer is then null and the
    // delete has no effect.
    delete m_items.data();
}

QWidget *TKDMenu::Form() const
{
    return m_items ? m_items->parentWidget() : nullptr;
}

void TKDMenu::SetForm(QWidget *form)
{
    if (m_items)
        m_items->setParent(form);
}

TKDMenu *TKDMenu::FormMenu(const QWidget *form)
{
    if (!form)
        return nullptr;
    // Only direct children are searched, so the menu of a form embedded deeper is not mistaken for
    // this one's. Plain menu bars fail the cast and are passed over.
    for (QMenuBar *bar : form->findChildren<QMenuBar *>(Qt::FindDirectChildrenOnly))
        if (auto *kdBar = dynamic_cast<TKDMenuBar *>(bar))
            return kdBar->Menu();
    return nullptr;
}

void TKDMenu::Renumber()
{
    for (int i = 0; i < m_toolItems.size(); ++i)
        m_toolItems[i]->m_index = i;
}

void TKDMenu::Loaded()
{
    TComponent::Loaded();
    // A stable sort keeps items with equal indexes in the order in which they joined.
    std::stable_sort(m_toolItems.begin(), m_toolItems.end(),
                     [](const TKDToolItem *a, const TKDToolItem *b) { return a->m_index < b->m_index; });
}

TAttachedProperties::TAttachedProperties(TComponent *owner) : TComponent(owner)
{
    // This name is what attachedProperties looks for among the owner's components.
    SetName(AttachedPropertiesName);
}

void kdGetAttachedBitmapName(const TComponent *Component, QString &S)
{
    const TAttachedProperties *p = attachedProperties(Component);
    S = p ? p->BitmapName : QString();
}

void kdGetAttachedActionId(const TComponent *Component, QString &S)
{
    const TAttachedProperties *p = attachedProperties(Component);
    S = p ? p->ActionId : QString();
}

namespace {
const char *const AttachedBitmapNameProperty = "kdAttachedBitmapName";
const char *const AttachedActionIdProperty = "kdAttachedActionId";
} // namespace

void kdSetAttachedProperties(QObject *Item, const QString &BitmapName, const QString &ActionId)
{
    Item->setProperty(AttachedBitmapNameProperty, BitmapName);
    Item->setProperty(AttachedActionIdProperty, ActionId);
}

void kdGetAttachedBitmapName(const QObject *Item, QString &S)
{
    S = Item ? Item->property(AttachedBitmapNameProperty).toString() : QString();
}

void kdGetAttachedActionId(const QObject *Item, QString &S)
{
    S = Item ? Item->property(AttachedActionIdProperty).toString() : QString();
}
