// The framework's grid as an editor of a generated page, released with the
// hook the program installs.
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumns.h"
#include "reportg/editors/RGAreaEditorWidget.h"
#include "reportg/engine/RGReleasedControls.h"
#include "reportg/engine/TRGComponentInfos.h"
#include "reportg/table/gridprint/GridEditorRelease.h"

#include <QMenu>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Notes, when destroyed, how many columns it still had.
class WatchedGrid : public TKDGrid
{
public:
    // Two columns are added so that the count logged on destruction tells the cases apart: 2 if
    // they were still there, 0 if the release had removed them. The log is borrowed and must
    // outlive the grid.
    WatchedGrid(QStringList *log, QWidget *parent) : TKDGrid(parent), m_log(log)
    {
        KDColumns()->Add();
        KDColumns()->Add();
    }
    // The body runs before the TKDGrid part is destroyed, so KDColumns() can still be read here.
    ~WatchedGrid() override { *m_log << QStringLiteral("grid with %1 columns").arg(KDColumns()->Count()); }

private:
    QStringList *m_log;
};

} // namespace

TEST(GridEditorRelease, AGridLosesMenuAndDataSourceOnLeavingAndColumnsBeforeFreeing)
{
    rgInstallGridEditorRelease();
    QStringList log;
    QWidget page;
    auto *grid = new WatchedGrid(&log, &page);
    auto *menu = new QMenu(&page);
    QPointer<QMenu> watchedMenu(menu);
    grid->SetPopupMenu(menu);
    TRGComponentInfos infos;
    // The grid sits behind an editor wrapper, as on a generated page; ReleaseControls reaches it
    // through the edit control.
    infos.Add(1, 1, 1, 1)->SetEditControl(rgAreaEditor(grid));
    infos.ReleaseControls();

    EXPECT_EQ(grid->parentWidget(), nullptr);
    EXPECT_TRUE(watchedMenu.isNull()) << "the grid's pop-up menu is freed with its release";
    EXPECT_EQ(grid->PopupMenu(), nullptr);
    EXPECT_EQ(grid->DataSource(), nullptr);
    EXPECT_TRUE(log.isEmpty()) << "nothing is freed before the queue is emptied";
    rgFreeReleasedControls();
    EXPECT_EQ(log, QStringList({"grid with 0 columns"}));
    // Clears the hooks, so that later tests in this process start without them.
    rgSetEditorReleaseHooks({});
}
