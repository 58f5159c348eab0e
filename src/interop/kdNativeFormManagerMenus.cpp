// The native form manager's side of the menus and tool bar that the host
// draws: the descriptions it sends, the refreshes it asks for by posted
// messages, the focus notices it follows, and the host's clicks.
#include "kdMenuXml.h"
#include "kdNativeFormManager.h"

#include "kordan/forms/kdForm.h"
#include "kordan/interop/kdInteropIds.h"
#include "kordan/menus/kdMenu.h"
#include "kordan/menus/kdToolBar.h"
#include "platform/rtl/DebugOutput.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/ScreenNotices.h"
#include "platform/ui/TApplication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTreeView>

namespace {

// Process-wide, as the host sees one application.
QString g_toolBarName;
// True from the posting of a pop-up refresh until SetPopupMenu starts, so that a burst of changes
// leaves one message in the queue and not one per change.
bool g_popupRefreshPosted = false;
bool g_toolBarRefreshPosted = false;
// The active form when the tool-bar refresh was last posted. A waiting refresh for form A does not
// hold back one for form B; a form freed since reads null, the same as no active form.
QPointer<QWidget> g_toolBarPostActiveForm;
// Above zero while SetPopupMenu runs, so that popupMenuChanged does not ask for a refresh of the
// menu being described.
int g_setPopupMenuNesting = 0;

const QString VanishedToolButton =
    QStringLiteral("Erreur : Accès à un bouton de la barre d'outils qui a disparu...");
const QString VanishedMenuItem = QStringLiteral("Erreur : Accès à un élément de menu qui a disparu...");

// The manager's change handler of a tracked pop-up menu; a type of its own
// so that the manager knows whether its handler is still in place.
struct TManagerPopupChange
{
    std::function<void(QMenu *)> handle;
    void operator()(QMenu *sender, QAction *, bool) const { handle(sender); }
};

// std::function::target answers by the exact stored type: a handler that somebody else put in
// place since gives null here and is left alone by untrackPopupMenu.
bool isManagerHandler(const PopupMenus::TMenuChangeEvent &handler)
{
    return handler.target<TManagerPopupChange>() != nullptr;
}

// The screen's active form: a pop-up window (the calculator) is no form.
TForm *activeForm()
{
    return qobject_cast<TForm *>(QApplication::activeWindow());
}

// The main menu of form (its menu bar), null when none.
QWidget *formMenu(const QWidget *form)
{
    TKDMenu *menu = form ? TKDMenu::FormMenu(form) : nullptr;
    return menu ? menu->Items() : nullptr;
}

TKDToolBar *firstToolBar(const QWidget *form)
{
    if (!form)
        return nullptr;
    // Looks at direct children only; a tool bar nested in a panel of the form is not found.
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (auto *toolBar = qobject_cast<TKDToolBar *>(child))
            return toolBar;
    return nullptr;
}

// The pop-up menu that holds item, through its sub-menus; null for an item
// of a main menu or of no menu.
QMenu *popupMenuHolding(QAction *item)
{
    QWidget *holder = nullptr;
    for (QObject *object : item->associatedObjects())
        if (auto *widget = qobject_cast<QWidget *>(object); widget && (qobject_cast<QMenu *>(widget) || qobject_cast<QMenuBar *>(widget))) {
            holder = widget;
            break;
        }
    // Climbs from menu to parent menu. For an item in sub-menu B of pop-up A, the holder is B,
    // then A; A has no parent, so A is the answer. Reaching a menu bar ends the loop, since the
    // cast to QMenu fails, and the result is null.
    while (auto *menu = qobject_cast<QMenu *>(holder)) {
        QWidget *parentMenu = nullptr;
        for (QObject *object : menu->menuAction()->associatedObjects())
            if (qobject_cast<QMenu *>(object) || qobject_cast<QMenuBar *>(object))
                parentMenu = static_cast<QWidget *>(object);
        if (!parentMenu)
            return menu;
        holder = parentMenu;
    }
    return nullptr;
}

// "a,b" as the platform's comma text, both numbers; raise the list's index
// error for a missing item, the conversion error for a bad number.
std::pair<int, int> twoNumbers(const QString &argument)
{
    // "12,57" gives {12, 57}; items after the second are ignored. The braces evaluate left to
    // right, so a fault in the first number is raised before one in the second.
    TStringList items;
    items.SetCommaText(argument);
    return {StrToInt(items[0]), StrToInt(items[1])};
}

} // namespace

void TNativeFormManager::resetDescriptionState()
{
    // These values outlive a manager. A posted flag left true by the previous one would keep the
    // new manager from posting its first refresh.
    g_toolBarName.clear();
    g_popupRefreshPosted = false;
    g_toolBarRefreshPosted = false;
    g_toolBarPostActiveForm = nullptr;
}

const QString &TNativeFormManager::ToolBarName()
{
    return g_toolBarName;
}

void TNativeFormManager::callHost(const QString &command, const QString &argument)
{
    QString ignored;
    CallManagedWorld(Connector(), command, argument, false, ignored);
}

void TNativeFormManager::SetMenu(QWidget *menu, const QString &mode)
{
    const bool force = mode == QLatin1String("ForceUpdate");
    // A freed menu turns m_lastMenu null, which must not pass for "no menu": after the last menu
    // is freed, SetMenu(nullptr) still gets past this test because the flag is false, and the host
    // can be told that the menu is gone.
    const bool sameMenu = menu ? m_lastMenu.data() == menu : m_lastMenuIsNone;
    if (sameMenu && !force)
        return;
    QString s;
    BuildMenuXml(nullptr, menu, s);
    if (s != m_lastMenuXml || force) {
        m_lastMenuXml = s;
        callHost(QStringLiteral("SetMenu"), s);
    }
    // Remembered even when the text was equal and nothing was sent, so that the next call for this
    // menu returns before building the description.
    m_lastMenu = menu;
    m_lastMenuIsNone = menu == nullptr;
}

void TNativeFormManager::untrackPopupMenu()
{
    // The safe reference gives the tracked menu, or null when there is none to restore.
    auto *tracked = m_popupReference ? qobject_cast<QMenu *>(m_popupReference->Component()) : nullptr;
    if (tracked && isManagerHandler(PopupMenus::onChange(tracked))) {
        PopupMenus::setOnChange(tracked, std::move(m_savedPopupChange));
        m_savedPopupChange = {};
    }
}

void TNativeFormManager::SetPopupMenu(QWidget *control, QMenu *popupMenu)
{
    // Cleared before the suspension test, so that a refresh dropped while tracking is suspended
    // does not block later ones.
    g_popupRefreshPosted = false;
    if (m_popupTrackingSuspended)
        return;
    const QScopedValueRollback<int> nesting(g_setPopupMenuNesting, g_setPopupMenuNesting + 1);
    // Must come before the handler is read again below. When the same menu is set twice, the
    // manager's own handler would otherwise be saved as the menu's, and the original would be
    // lost.
    untrackPopupMenu();
    // The menu's own pop-up handler runs before the menu is described.
    if (popupMenu)
        PopupMenus::firePopup(popupMenu);
    QString s;
    BuildMenuXml(control, popupMenu, s);
    if (s != m_lastPopupXml) {
        m_lastPopupXml = s;
        callHost(QStringLiteral("SetPopupMenu"), s);
    }
    // The reference and the saved handler belong together: untrackPopupMenu gives the saved
    // handler back to the menu named here. A null menu ends the tracking.
    m_popupReference->SetComponent(popupMenu);
    if (popupMenu) {
        m_savedPopupChange = PopupMenus::onChange(popupMenu);
        PopupMenus::setOnChange(popupMenu,
                                TManagerPopupChange{[this](QMenu *sender) { popupMenuChanged(sender); }});
    }
}

void TNativeFormManager::popupMenuChanged(QMenu *sender)
{
    // The message goes to the form of the control that FindPopupMenu recorded as the invoking
    // component; without such a control or form no refresh is posted.
    auto *control = qobject_cast<QWidget *>(PopupMenus::popupComponent(sender));
    TForm *form = control ? TForm::GetParentForm(control) : nullptr;
    if (!form || g_setPopupMenuNesting > 0 || g_popupRefreshPosted)
        return;
    g_popupRefreshPosted = true;
    MessageQueue::PostMessage(form, kdHostPopupMenuMessage);
}

QMenu *TNativeFormManager::FindPopupMenu()
{
    if (auto *form = qobject_cast<TForm *>(activeForm()); form && form->isShownModal())
        return nullptr;
    // Asks the focused control, then each parent up to and including its window. The walk stops
    // there, so a dialog does not pick up the pop-up menu of the window that owns it.
    for (QWidget *control = QApplication::focusWidget(); control; control = control->parentWidget()) {
        if (QMenu *menu = PopupMenus::popupMenu(control)) {
            PopupMenus::setPopupComponent(menu, control);
            return menu;
        }
        if (control->isWindow())
            break;
    }
    return nullptr;
}

void TNativeFormManager::PostPopupMenuUpdate()
{
    // The target is the focused control's form, else the active form, else the main form. The
    // description is built later, when the message is handled, so it shows the state of that
    // moment.
    if (QWidget *control = QApplication::focusWidget()) {
        if (g_popupRefreshPosted)
            return;
        QWidget *target = TForm::GetParentForm(control);
        if (!target)
            target = activeForm();
        if (!target)
            target = TApplication::MainForm();
        g_popupRefreshPosted = true;
        MessageQueue::PostMessage(target, kdHostPopupMenuMessage);
        return;
    }
    if (activeForm())
        return;
    if (TForm *mainForm = TApplication::MainForm())
        MessageQueue::PostMessage(mainForm, kdHostPopupMenuMessage);
}

void TNativeFormManager::ShowMainToolBar()
{
    TKDToolBar *toolBar = firstToolBar(TApplication::MainForm());
    if (!toolBar)
        return;
    toolBar->setVisible(true);
    g_toolBarName = toolBar->objectName();
    // Asking for the window id makes Qt create the native window now if the tool bar has none yet.
    toolBar->winId();
}

void TNativeFormManager::UpdateToolBar()
{
    if (TKDToolBar *toolBar = firstToolBar(TApplication::MainForm()))
        SetToolBar(toolBar);
}

void TNativeFormManager::SetToolBar(TKDToolBar *toolBar)
{
    if (m_toolBarHeld)
        return;
    // Cleared before the description is built, so that a change raised during the building can
    // post a new refresh.
    g_toolBarRefreshPosted = false;
    QString s;
    BuildToolBarXml(toolBar, g_toolBarName, m_applicationModel, m_currentFormType, m_toolBarReferences, s);
    // An empty description means nothing to send: the host keeps its tool bar and the last text
    // stays for the next comparison.
    if (!s.isEmpty() && s != m_lastToolBarXml) {
        m_lastToolBarXml = s;
        callHost(QStringLiteral("SetToolBar"), s);
    }
}

void TNativeFormManager::PostToolBarUpdate()
{
    QWidget *active = activeForm();
    // The ghost form stands for the host's window and has no tool bar to refresh for, so the main
    // form gets the message in its place.
    QWidget *target = active && !IsGhostForm(active) ? active : TApplication::MainForm();
    if (g_toolBarRefreshPosted && g_toolBarPostActiveForm.data() == active)
        return;
    if (!target)
        return;
    g_toolBarRefreshPosted = true;
    g_toolBarPostActiveForm = active;
    MessageQueue::PostMessage(target, kdHostToolBarMessage);
}

void TNativeFormManager::EndToolBarUpdate()
{
    m_toolBarHeld = false;
    PostToolBarUpdate();
}

void TNativeFormManager::moveViewHook(QWidget *activeControl)
{
    // The old connection goes first; otherwise the view that lost the focus would still refresh
    // the pop-up menu when its current item changes.
    if (m_viewHook)
        QObject::disconnect(m_viewHook);
    m_viewHook = {};
    auto *view = qobject_cast<QAbstractItemView *>(activeControl);
    m_hookedControl = view;
    if (!view || !(qobject_cast<QTreeView *>(view) || qobject_cast<QListView *>(view)) || !view->selectionModel())
        return;
    // The view's own handlers stay connected; the manager's runs after them.
    m_viewHook = QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view, [this] {
        // The menu is looked up afresh at each move of the current item, and its pop-up handler
        // runs again, so its items can follow the new selection. With the view as context, the
        // connection ends when the view is destroyed.
        SetPopupMenu(QApplication::focusWidget(), FindPopupMenu());
    });
}

void TNativeFormManager::screenActiveControlChange()
{
    // The handler that was in place before runs first; if it raises, the hook stays where it was
    // and no refresh is posted. EAbort is dropped silently, other exceptions become a debugger
    // line, and none of those caught here reaches the code that gave the notice.
    try {
        if (m_savedActiveControlChange)
            m_savedActiveControlChange();
        moveViewHook(QApplication::focusWidget());
        PostPopupMenuUpdate();
    } catch (const EAbort &) {
    } catch (const Exception &e) {
        OutputDebugString(QStringLiteral("kdInterop.FindPopupMenu unexcepted error, %1: \"%2\"")
                              .arg(QLatin1String(e.ClassName()), e.Message()));
    } catch (const std::exception &e) {
        OutputDebugString(QStringLiteral("kdInterop.FindPopupMenu unexcepted error, std::exception: \"%1\"")
                              .arg(QString::fromLocal8Bit(e.what())));
    }
}

void TNativeFormManager::screenActiveFormChange()
{
    QWidget *active = activeForm();
    // No form of the module is active: the topmost stacked form takes the activation back, unless
    // it is hidden or disabled, as a form under a modal one may be.
    if (!active && GetZOrderCount() > 0) {
        TForm *top = GetZOrderForm(GetZOrderCount() - 1);
        if (top && top->isVisible() && top->isEnabled()) {
            top->activateWindow();
            top->setFocus(Qt::ActiveWindowFocusReason);
        }
    }
    if (m_savedActiveFormChange)
        m_savedActiveFormChange();
    // Read again, because the activation above or the saved handler may have changed the active
    // form.
    active = activeForm();
    if (QWidget *menu = formMenu(active)) {
        auto *hostable = dynamic_cast<IKDHostableForm *>(active);
        // A form with its own menu that is not hosted leaves the host's menu as it is; a form
        // without a menu, or no form at all, brings back the main form's.
        if (hostable && hostable->IsHosted())
            SetMenu(menu, QString());
    } else {
        SetMenu(formMenu(TApplication::MainForm()), QString());
    }
    PostToolBarUpdate();
}

void TNativeFormManager::setCurrentFormType(const QString &argument)
{
    // Stored before the refresh is posted, since SetToolBar puts this value into the description.
    m_currentFormType = std::uint8_t(StrToInt(argument));
    PostToolBarUpdate();
    // The next pop-up description goes to the host whatever it holds.
    if (m_currentFormType == 1)
        m_lastPopupXml.clear();
    PostPopupMenuUpdate();
}

void TNativeFormManager::clickMenu(const QString &argument)
{
    // The argument is "control,item". "0,57" is item 57 with no control; in "12,57" a control 12
    // that can't be found stops the click, as a missing item does.
    const auto [controlId, itemId] = twoNumbers(argument);
    TKDInteropIds &ids = TKDInteropIds::Instance();
    // The host's numbers are looked up, never followed.
    QWidget *control = controlId ? qobject_cast<QWidget *>(ids.FindObject(controlId)) : nullptr;
    auto *item = qobject_cast<QAction *>(ids.FindObject(itemId));
    if ((controlId && !control) || !item) {
        OutputDebugString(VanishedMenuItem);
        return;
    }
    if (control) {
        // Moving the focus raises the active-control notice. While this is set, SetPopupMenu
        // returns at once, so the menu is not described anew between the click and its command. It
        // ends with this block, before the item is triggered.
        const QScopedValueRollback<bool> suspended(m_popupTrackingSuspended, true);
        if (control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
            control->setFocus(Qt::OtherFocusReason);
    }
    // The command may free its own item or control, for instance by closing their form; both are
    // tested again after the trigger.
    QPointer<QAction> watched = item;
    QPointer<QWidget> watchedControl = control;
    watched->trigger();
    // The command may have changed the menu, so a pop-up menu is described again at once. An item
    // of a main menu gives null here and is left out.
    QMenu *menu = watched ? popupMenuHolding(watched) : nullptr;
    if (menu && watchedControl)
        SetPopupMenu(watchedControl, menu);
}

void TNativeFormManager::clickToolButton(const QString &argument)
{
    // A click may run a nested message loop, in a dialog for example; a further click arriving
    // meanwhile is dropped until the first returns.
    if (m_clickingToolButton)
        return;
    const QScopedValueRollback<bool> clicking(m_clickingToolButton, true);
    // "41,-1" clicks the plain button behind reference 41; "41,2" clicks button 2 of the navigator
    // behind it. Mixed forms, such as -1 for a navigator, end in the debugger line.
    const auto [referenceId, index] = twoNumbers(argument);
    // Only the references of the last description: an older id names nothing.
    auto *reference = dynamic_cast<TSafeReference *>(TKDInteropIds::Instance().FindComponent(referenceId));
    const bool current = std::any_of(m_toolBarReferences.begin(), m_toolBarReferences.end(),
                                     [reference](const auto &r) { return r.get() == reference; });
    // Null when the reference is unknown or outdated; both casts below then give null and nothing
    // is clicked.
    QObject *watched = reference && current ? reference->Component() : nullptr;
    auto *button = qobject_cast<TKDToolBarButton *>(watched);
    auto *navigator = qobject_cast<TKDToolBarNavigator *>(watched);
    if (index == -1 && button) {
        button->Click();
    } else if (navigator && index >= 0 && index < NavigateBtnCount) {
        navigator->Click(TNavigateBtn(index));
    } else {
        OutputDebugString(VanishedToolButton);
    }
}
