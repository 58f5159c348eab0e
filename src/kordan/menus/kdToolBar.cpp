/*
 * Builds real buttons, spaces and a navigator from the tool items of a form's TKDMenu. The bar
 * finds that menu when it is first shown, or when FollowFormMenu is called, and the two then point
 * at each other until one is destroyed or the bar follows another menu. Rebuild throws the old
 * controls away and creates new ones from left to right. A click can itself cause a rebuild, so
 * buttons and navigators flag a running click, and a flagged control is hidden and freed by a
 * later rebuild. Navigator changes are also passed on to the menu's items and to the host.
 */
#include "kdToolBar.h"

#include "kdActionRequests.h"

#include "kordan/app/IKDNativeFormManager.h"
#include "kordan/app/kdHostedMode.h"

#include "kordan/data/kdDB.h"
#include "kdMenu.h"

#include "platform/ui/TForm.h"

#include <QIcon>

TKDToolBarButton::TKDToolBarButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { Click(); });
}

void TKDToolBarButton::Click()
{
    // Rebuild reads this flag and does not delete the button while its handler is still running.
    // It is reset on an exception too, or the button would never be freed by a later rebuild.
    m_clicking = true;
    try {
        // An action takes precedence; OnClick is called only when there is none.
        if (Action)
            kdExecuteAction(Action);
        else if (OnClick)
            OnClick(this);
    } catch (...) {
        m_clicking = false;
        throw;
    }
    m_clicking = false;
}

TKDToolBarNavigator::TKDToolBarNavigator(QWidget *parent, TKDNavigatorMenu *navigatorMenu)
    : TKDNavigator(parent), m_navigatorMenu(navigatorMenu)
{
    SetFlat(true);
    SetButtonSize(QSize(TKDToolBar::ButtonHeight, TKDToolBar::ButtonHeight));
    ConfirmDelete = false;
}

void TKDToolBarNavigator::Click(TNavigateBtn Button)
{
    // Guards the navigator against deletion in the same way, since moving or editing records can
    // run code that rebuilds the bar.
    m_clicking = true;
    try {
        TKDNavigator::Click(Button);
    } catch (...) {
        m_clicking = false;
        throw;
    }
    m_clicking = false;
}

void TKDToolBarNavigator::ButtonsUpdated()
{
    TButtonSet enabled = 0;
    for (int i = 0; i < NavigateBtnCount; ++i)
        if (Button(TNavigateBtn(i))->isEnabled())
            enabled |= navigateButton(TNavigateBtn(i));
    // Menu items that are set copy the enabled state of their navigator button, whether or not the
    // state has changed.
    if (m_navigatorMenu)
        for (int i = 0; i < NavigateBtnCount; ++i)
            if (QAction *item = m_navigatorMenu->Item(TNavigateBtn(i)))
                item->setEnabled(Button(TNavigateBtn(i))->isEnabled());
    // The host's copy of the tool bar shows the enabled buttons.
    if (enabled != m_lastEnabled && IsLibraryInitialized())
        if (IKDNativeFormManager *manager = NativeFormManager())
            manager->PostToolBarUpdate();
    m_lastEnabled = enabled;
}

TKDToolBar::TKDToolBar(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button); // the menu colour
    setFixedHeight(24);
    // The tool controls live in a widget of their own, so Rebuild can treat its direct children as
    // the controls to replace.
    m_inner = new QWidget(this);
    m_inner->setGeometry(0, 0, width(), ButtonHeight);
    connect(this, &QObject::objectNameChanged, this,
            [this](const QString &name) { m_inner->setObjectName(name + QStringLiteral("bis")); });
}

TKDToolBar::~TKDToolBar()
{
    // The menu may meanwhile belong to another tool bar, whose link must stay.
    if (m_menu && m_menu->ToolBar() == this)
        m_menu->SetToolBar(nullptr);
}

void TKDToolBar::MenuDestroyed(TKDMenu *menu)
{
    if (m_menu != menu)
        return;
    m_menu = nullptr;
    m_images.Clear();
}

void TKDToolBar::followMenu(TKDMenu *menu)
{
    // The old menu is released before the new one is taken, and only if it still points at this
    // bar.
    if (m_menu && m_menu != menu && m_menu->ToolBar() == this)
        m_menu->SetToolBar(nullptr);
    m_menu = menu;
    if (menu)
        menu->SetToolBar(this);
}

void TKDToolBar::FollowFormMenu()
{
    // Set before the rebuild so that showEvent, which follows the menu only once, does not repeat
    // the work.
    m_followed = true;
    QWidget *form = TForm::GetParentForm(this);
    followMenu(TKDMenu::FormMenu(form ? form : window()));
    Rebuild();
}

void TKDToolBar::UpdateToolBar(bool Follow)
{
    Q_UNUSED(Follow);
    Rebuild();
    if (IKDNativeFormManager *manager = NativeFormManager())
        manager->PostToolBarUpdate();
}

void TKDToolBar::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    if (!m_followed)
        FollowFormMenu();
}

void TKDToolBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_inner->setGeometry(0, 0, width(), ButtonHeight);
}

void TKDToolBar::Rebuild()
{
    // A BeforeToolBarUpdate handler may ask for an update itself; that inner call ends here
    // instead of deleting controls under the outer one. The guard clears the flag on every way
    // out, exceptions included.
    if (m_rebuilding)
        return;
    struct Guard
    {
        bool &flag;
        explicit Guard(bool &f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(m_rebuilding);

    // The image indexes of the new buttons count from an empty list, so the old images go first.
    m_images.Clear();
    if (!m_menu)
        return;
    // Runs before the tool items are read, so the handler can still change what this rebuild
    // shows.
    if (m_menu->BeforeToolBarUpdate)
        m_menu->BeforeToolBarUpdate(nullptr);

    const QString pendingName = QLatin1String(PendingControlName);
    const auto isClicking = [](QWidget *control) {
        if (auto *button = qobject_cast<TKDToolBarButton *>(control))
            return button->isClicking();
        auto *navigator = qobject_cast<TKDToolBarNavigator *>(control);
        return navigator && navigator->isClicking();
    };
    // Controls set aside by an earlier rebuild are freed here once their click has ended. The list
    // is a copy, so deleting children during the loop does not disturb it.
    const QList<QWidget *> controls = m_inner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls)
        if (control->objectName() == pendingName && !isClicking(control))
            delete control;
    for (QWidget *control : m_inner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->objectName() == pendingName)
            continue;
        if (isClicking(control)) {
            // The control's own Click is still on the call stack, so deleting it now would destroy
            // the object under it. The pending name marks it for a later rebuild and frees its old
            // name for the replacement.
            control->setObjectName(pendingName);
            control->hide();
        } else {
            delete control;
        }
    }

    // Spaces that would separate nothing are hidden in the menu itself.
    const QList<TKDToolItem *> &items = m_menu->ToolItems();
    // For space, button, space, space, button, space this loop hides the first and the fourth
    // item, and the next loop hides the last. The space at index 2 stays as the only separator.
    bool afterSpace = false;
    for (int i = 0; i < items.size(); ++i) {
        const bool space = dynamic_cast<TKDToolSpace *>(items[i]) != nullptr;
        if (space && (i == 0 || afterSpace))
            items[i]->Visible = false;
        afterSpace = space;
    }
    for (int i = int(items.size()) - 1; i >= 0 && dynamic_cast<TKDToolSpace *>(items[i]); --i)
        items[i]->Visible = false;

    const QString prefix = QStringLiteral("sb");
    // The next free x position. It grows only after visible items, so a hidden one leaves no gap.
    int left = 0;
    constexpr int top = 2;
    for (TKDToolItem *item : items) {
        if (auto *toolButton = dynamic_cast<TKDToolButton *>(item)) {
            auto *button = new TKDToolBarButton(m_inner);
            button->setObjectName(prefix + item->Name());
            button->OnClick = toolButton->OnClick;
            const TKDGlyphObject *glyph = toolButton->Glyph();
            if (!glyph->BitmapName().isEmpty()) {
                button->BitmapName = glyph->BitmapName();
                QImage bitmap;
                glyph->LoadBitmap(bitmap);
                // The pixel read below needs a real image; without one the button keeps its
                // BitmapName but gets no icon.
                if (!bitmap.isNull()) {
                    // The colour of the bottom left pixel is taken as the transparent one.
                    m_images.AddMasked(bitmap, bitmap.pixelColor(0, bitmap.height() - 1));
                    // An enabled button shows the first state, a disabled one the last.
                    const bool twoStates = toolButton->Enabled() && glyph->NumGlyphs() == 2;
                    // If a two-state bitmap brings the list to four images, an enabled button
                    // takes index 2 and a disabled one index 3. The lower bound keeps the index at
                    // 0 should the list be empty.
                    button->ImageIndex = qMax(0, m_images.Count() - (twoStates ? 2 : 1));
                    QIcon icon;
                    // The picture is stored for the mode the button is in, so Qt draws a disabled
                    // button with this image and does not grey one itself.
                    icon.addPixmap(m_images.Image(button->ImageIndex),
                                   toolButton->Enabled() ? QIcon::Normal : QIcon::Disabled);
                    button->setIcon(icon);
                }
            }
            button->setEnabled(toolButton->Enabled());
            button->Action = toolButton->Action;
            button->setToolTip(toolButton->Hint);
            button->setProperty("Tag", QVariant::fromValue<qintptr>(item->Tag()));
            button->Contextual = item->Contextual;
            button->setGeometry(left, top, ButtonWidth, ButtonHeight);
            button->setVisible(item->Visible);
            if (item->Visible)
                left += ButtonWidth;
        } else if (auto *toolSpace = dynamic_cast<TKDToolSpace *>(item)) {
            auto *space = new TKDToolBarSpace(m_inner);
            space->setObjectName(prefix + item->Name());
            space->Action = toolSpace->Action;
            space->Contextual = item->Contextual;
            space->setGeometry(left, top, toolSpace->Width, ButtonHeight);
            space->setVisible(item->Visible);
            if (item->Visible)
                left += toolSpace->Width;
        } else if (auto *toolNavigator = dynamic_cast<TKDToolNavigator *>(item)) {
            // The navigator gets the address of the menu's own item set, so items assigned there
            // later are followed as well.
            auto *navigator = new TKDToolBarNavigator(m_inner, &m_menu->NavigatorMenu());
            navigator->setObjectName(prefix + item->Name());
            navigator->SetVisibleButtons(toolNavigator->VisibleButtons);
            navigator->SetSpacePriorNext(toolNavigator->SpacePriorNext);
            navigator->SetSpaceAfterLast(toolNavigator->SpaceAfterLast);
            navigator->SetHints(toolNavigator->Hints);
            navigator->CachedGrid = toolNavigator->CachedGrid;
            navigator->SetDataSource(toolNavigator->DataSource);
            navigator->setProperty("Tag", QVariant::fromValue<qintptr>(item->Tag()));
            navigator->Contextual = item->Contextual;
            // Only moved, not sized: the navigator has its own width, read below after its buttons
            // and spaces are set.
            navigator->move(left, top);
            navigator->setVisible(item->Visible);
            if (item->Visible)
                left += navigator->width();
        }
    }
}
