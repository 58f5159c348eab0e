/*
 * Fills a pair of hooks, one for detaching and one for freeing an editor, that act on framework
 * grids and pass over any other widget.
 */
#include "GridEditorRelease.h"

#include "kordan/grid/kdGrid.h"
#include "reportg/editors/RGAreaEditorWidget.h"

#include <QMenu>

void rgInstallGridEditorRelease()
{
    RGEditorReleaseHooks hooks;
    hooks.detach = [](QWidget *editor) {
        if (auto *grid = qobject_cast<TKDCustomGrid *>(editor)) {
            // Fetched before the reset, which drops the grid's pointer to it.
            QMenu *menu = grid->PopupMenu();
            grid->SetPopupMenu(nullptr);
            delete menu;
            grid->SetDataSource(nullptr);
        }
    };
    hooks.free = [](QWidget *editor) {
        if (auto *grid = qobject_cast<TKDCustomGrid *>(editor))
            grid->ClearColumns();
    };
    rgSetEditorReleaseHooks(std::move(hooks));
}
