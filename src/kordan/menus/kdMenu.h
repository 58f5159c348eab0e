#pragma once
// A form's main menu that also describes its tool bar: TKDMenu keeps an
// ordered list of tool items (buttons, spaces, a navigator), non-visual
// components of the form, which TKDToolBar turns into a real tool bar.
#include "kordan/controls/KdObject.h"
#include "kordan/forms/kdNavigateBtn.h"

#include "platform/component/Component.h"
#include "platform/ui/UiEvents.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class TKDDataSource;
class TKDMenu;
class TKDToolBar;

// Menu items whose enabled state follows the tool bar navigator's buttons;
// none is owned.
class TKDNavigatorMenu
{
public:
    QPointer<QAction> ItemFirst, ItemPrior, ItemNext, ItemLast, ItemInsert, ItemDelete, ItemEdit, ItemPost,
        ItemCancel, ItemRefresh;

    // The item of a navigator button, nullptr when not set.
    QAction *Item(TNavigateBtn button) const;
};

class TKDToolItem : public TComponent
{
    DECLARE_CLASS(TKDToolItem, TComponent)
public:
    explicit TKDToolItem(TComponent *owner);
    ~TKDToolItem() override;

    // Position in the menu's list; -1 in no menu.
    int Index() const { return m_index; }
    // While loading only stores the value; in a menu moves the item there
    // (at most the last position).
    void SetIndex(int value);
    TKDMenu *KDMenu() const { return m_menu; }
    // Leaving a menu renumbers it; joining one appends the item.
    void SetKDMenu(TKDMenu *value);

    bool Locked = true;
    bool Visible = true;
    bool Contextual = true;
    bool ItemEnabled = true;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    friend class TKDMenu;
    TKDMenu *m_menu = nullptr;
    int m_index = -1;
};

class TKDToolButton : public TKDToolItem
{
    DECLARE_CLASS(TKDToolButton, TKDToolItem)
public:
    explicit TKDToolButton(TComponent *owner);
    ~TKDToolButton() override;

    QPointer<QAction> Action;
    bool Enabled() const { return ItemEnabled; }
    void SetEnabled(bool value) { ItemEnabled = value; }
    // The bitmap of the button: two states side by side by default.
    TKDGlyphObject *Glyph() const { return m_glyph.get(); }
    QString Hint;
    TNotifyEvent OnClick;

private:
    std::unique_ptr<TKDGlyphObject> m_glyph;
};

class TKDToolSpace : public TKDToolItem
{
    DECLARE_CLASS(TKDToolSpace, TKDToolItem)
public:
    explicit TKDToolSpace(TComponent *owner) : TKDToolItem(owner) {}

    QPointer<QAction> Action;
    // In pixels.
    int Width = 10;
};

class TKDToolNavigator : public TKDToolItem
{
    DECLARE_CLASS(TKDToolNavigator, TKDToolItem)
public:
    explicit TKDToolNavigator(TComponent *owner) : TKDToolItem(owner) {}

    // Not owned; whoever frees the data source clears it first.
    TKDDataSource *DataSource = nullptr;
    TButtonSet VisibleButtons = AllNavigateButtons & ~navigateButton(nbEdit);
    QStringList Hints;
    int SpacePriorNext = 0;
    int SpaceAfterLast = 10;
    bool CachedGrid = false;
};

class TKDMenu : public TComponent
{
    DECLARE_CLASS(TKDMenu, TComponent)
public:
    explicit TKDMenu(TComponent *owner);
    ~TKDMenu() override;

    // The menu's items, a menu bar that the form shows; owned by the menu
    // until the form that shows it is freed.
    QMenuBar *Items() const { return m_items.data(); }
    // The form whose main menu this is: the menu bar becomes its child.
    QWidget *Form() const;
    void SetForm(QWidget *form);
    // The TKDMenu that is the form's main menu, or nullptr.
    static TKDMenu *FormMenu(const QWidget *form);

    TKDNavigatorMenu &NavigatorMenu() { return m_navigatorMenu; }
    // In Index order; the menu does not own them (their owner does).
    const QList<TKDToolItem *> &ToolItems() const { return m_toolItems; }
    // The tool bar that shows the menu, nullptr when none.
    TKDToolBar *ToolBar() const { return m_toolBar; }
    void SetToolBar(TKDToolBar *value) { m_toolBar = value; }

    QPointer<QAction> WindowMenu;
    TNotifyEvent BeforeToolBarUpdate;
    bool AutoHotkeys = false;

    // Each tool item's Index becomes its position.
    void Renumber();
    // Sorts the tool items by Index.
    void Loaded() override;

private:
    friend class TKDToolItem;
    QPointer<QMenuBar> m_items;
    TKDNavigatorMenu m_navigatorMenu;
    QList<TKDToolItem *> m_toolItems;
    QPointer<TKDToolBar> m_toolBar;
};

// A bitmap name and an action identifier attached to a component: its owned
// component named "kdAttachedProperties".
class TAttachedProperties : public TComponent
{
    DECLARE_CLASS(TAttachedProperties, TComponent)
public:
    explicit TAttachedProperties(TComponent *owner);

    QString BitmapName;
    QString ActionId;
};

// '' when the component has no attached properties.
void kdGetAttachedBitmapName(const TComponent *Component, QString &S);
void kdGetAttachedActionId(const TComponent *Component, QString &S);

// The same for a menu item (a QAction) or a menu: Qt objects carry their
// attached properties themselves.
void kdSetAttachedProperties(QObject *Item, const QString &BitmapName, const QString &ActionId);
void kdGetAttachedBitmapName(const QObject *Item, QString &S);
void kdGetAttachedActionId(const QObject *Item, QString &S);
