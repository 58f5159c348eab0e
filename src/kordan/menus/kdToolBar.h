#pragma once
// The tool bar at the top of a form that shows the tool items of the form's
// main menu (TKDMenu): one generated control per item, rebuilt on demand,
// with the glyphs of the buttons in the tool bar's image list.
#include "platform/ui/TImageList.h"
#include "platform/ui/UiEvents.h"

#include <QAction>
#include <QFrame>
#include <QPointer>
#include <QToolButton>

#include "kordan/forms/kdNavig.h"

class TKDMenu;
class TKDNavigatorMenu;

class TKDToolBarButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TKDToolBarButton(QWidget *parent);

    bool Contextual = true;
    // The bitmap of the item's glyph, empty without one.
    QString BitmapName;
    // In the tool bar's image list; -1 without a glyph.
    int ImageIndex = -1;
    QPointer<QAction> Action;
    TNotifyEvent OnClick;

    // Executes Action (kdExecuteAction), else fires OnClick, with the
    // clicking flag set.
    void Click();
    bool isClicking() const { return m_clicking; }

private:
    bool m_clicking = false;
};

class TKDToolBarSpace : public QWidget
{
    Q_OBJECT

public:
    explicit TKDToolBarSpace(QWidget *parent) : QWidget(parent) {}

    bool Contextual = true;
    QPointer<QAction> Action;
};

// The navigator of a tool navigator item: flat 22 x 22 buttons whose
// enabled states the menu's navigator items follow.
class TKDToolBarNavigator : public TKDNavigator
{
    Q_OBJECT

public:
    TKDToolBarNavigator(QWidget *parent, TKDNavigatorMenu *navigatorMenu);

    bool Contextual = true;
    bool isClicking() const { return m_clicking; }
    void Click(TNavigateBtn Button) override;

protected:
    void ButtonsUpdated() override;

private:
    TKDNavigatorMenu *m_navigatorMenu;
    bool m_clicking = false;
    // The enabled buttons at the last update.
    TButtonSet m_lastEnabled = 0;
};

class TKDToolBar : public QFrame
{
    Q_OBJECT

public:
    // A generated control whose click rebuilt the tool bar waits under this
    // name, hidden, to be freed at the next rebuild.
    static constexpr const char *PendingControlName = "VRk530918";
    // Pixels.
    static constexpr int ButtonWidth = 23;
    static constexpr int ButtonHeight = 22;

    explicit TKDToolBar(QWidget *parent = nullptr);
    ~TKDToolBar() override;

    TImageList *Images() { return &m_images; }
    // The flat bar that holds the generated controls, named after the tool
    // bar followed by "bis".
    QWidget *InnerToolBar() const { return m_inner; }
    // The menu followed, nullptr when none.
    TKDMenu *Menu() const { return m_menu; }

    // Follows the main menu of the form the tool bar stands on and rebuilds.
    // Done once when the tool bar is first shown.
    void FollowFormMenu();
    // Rebuilds the tool bar from its menu (Follow matters to frames of
    // several documents only, which this program has none of).
    void UpdateToolBar(bool Follow);
    bool isRebuilding() const { return m_rebuilding; }

    // The menu tells the tool bar that shows it that it goes.
    void MenuDestroyed(TKDMenu *menu);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Rebuild();
    void followMenu(TKDMenu *menu);

    TImageList m_images;
    QWidget *m_inner = nullptr;
    TKDMenu *m_menu = nullptr;
    bool m_rebuilding = false;
    bool m_followed = false;
};
