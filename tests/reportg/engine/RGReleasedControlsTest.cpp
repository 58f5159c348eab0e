// The release queue: editors detached from a page are freed later, in order.
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumns.h"
#include "reportg/engine/RGReleasedControls.h"
#include "reportg/engine/TRGComponentInfos.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Notes, when destroyed, its name and how many columns it still had.
class WatchedGrid : public TKDGrid
{
public:
    WatchedGrid(QStringList *log, QWidget *parent) : TKDGrid(parent), m_log(log)
    {
        KDColumns()->Add();
        KDColumns()->Add();
    }
    ~WatchedGrid() override { *m_log << QStringLiteral("grid with %1 columns").arg(KDColumns()->Count()); }

private:
    QStringList *m_log;
};

QLineEdit *watchedEdit(const QString &name, QStringList *log, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    QObject::connect(edit, &QObject::destroyed, [log, name] { *log << name; });
    return edit;
}

} // namespace

TEST(RGReleasedControls, ControlsAreFreedInOrderGridsClearedFirst)
{
    QStringList log;
    QWidget page;
    auto *grid = new WatchedGrid(&log, &page);
    auto *menu = new QMenu(&page);
    QPointer<QMenu> watchedMenu(menu);
    grid->SetPopupMenu(menu);
    TRGComponentInfos infos;
    infos.Add(1, 1, 1, 1)->SetEditControl(watchedEdit(QStringLiteral("first"), &log, &page));
    infos.Add(1, 1, 1, 1)->SetEditControl(grid);
    infos.Add(1, 1, 1, 1)->SetEditControl(watchedEdit(QStringLiteral("last"), &log, &page));
    infos.ReleaseControls();

    EXPECT_TRUE(page.findChildren<QLineEdit *>().isEmpty()) << "detached from the page";
    EXPECT_EQ(grid->parentWidget(), nullptr);
    EXPECT_TRUE(watchedMenu.isNull()) << "the grid's pop-up menu is freed with its release";
    EXPECT_EQ(grid->DataSource(), nullptr);
    EXPECT_TRUE(page.updatesEnabled()) << "updates come back";
    EXPECT_EQ(infos.FirstWithControl(), nullptr);
    EXPECT_EQ(rgReleasedControlCount(), 3);
    EXPECT_TRUE(log.isEmpty()) << "nothing is freed before the queue is emptied";
    rgFreeReleasedControls();
    EXPECT_EQ(log, QStringList({"first", "grid with 0 columns", "last"}));
    EXPECT_EQ(rgReleasedControlCount(), 0);
}

TEST(RGReleasedControls, AControlDeletedMeanwhileLeavesTheQueue)
{
    QStringList log;
    QLineEdit *gone = watchedEdit(QStringLiteral("gone"), &log, nullptr);
    QLineEdit *kept = watchedEdit(QStringLiteral("kept"), &log, nullptr);
    rgQueueReleasedControl(gone);
    rgQueueReleasedControl(kept);
    rgQueueReleasedControl(nullptr);
    delete gone;
    EXPECT_EQ(rgReleasedControlCount(), 1);
    rgFreeReleasedControls();
    EXPECT_EQ(log, QStringList({"gone", "kept"}));
    rgFreeReleasedControls();
}

TEST(RGReleasedControls, DestroyingAPageQueuesItsEditors)
{
    QStringList log;
    QWidget page;
    {
        TRGComponentInfos infos;
        infos.Add(1, 1, 1, 1)->SetEditControl(watchedEdit(QStringLiteral("editor"), &log, &page));
    }
    EXPECT_EQ(rgReleasedControlCount(), 1);
    EXPECT_TRUE(log.isEmpty());
    rgFreeReleasedControls();
    EXPECT_EQ(log, QStringList({"editor"}));
}
