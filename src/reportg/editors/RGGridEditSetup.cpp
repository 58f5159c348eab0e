/*
 * Prepares the mask edit inside a cell editor: the font in both cases, frame, height and keys only
 * in a grid.
 */
#include "RGGridEditSetup.h"

#include "kordan/controls/KdObject.h"
#include "kordan/controls/kdMaskEdit.h"

#include <QFont>

void rgSetUpCellEdit(TKDCustomMaskEdit &Edit, bool InGrid)
{
    Edit.setFont(rgCellFont(Edit.font()));
    if (!InGrid)
        return;
    Edit.setFrame(false);
    Edit.setMinimumHeight(0);
    // Lifts the height limits so that the edit can follow its cell.
    Edit.setMaximumHeight(QWIDGETSIZE_MAX);
    Edit.WantTab = true;
    Edit.WantKeys()->SetArrows(true);
    Edit.WantKeys()->SetTab(true);
}

QFont rgCellFont(const QFont &Font)
{
    QFont font = Font;
    font.setFamily(QStringLiteral("Arial"));
    return font;
}
