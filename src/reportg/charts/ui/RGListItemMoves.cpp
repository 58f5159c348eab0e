/*
 * Moves items by taking them out of one list and adding the same item objects to the other.
 */
#include "RGListItemMoves.h"

#include <QListWidget>

void rgMoveSelectedItems(QListWidget *Source, QListWidget *Dest)
{
    if (!Source || !Dest || Source == Dest)
        return;
    // Taking an item shifts the later ones down, so i advances only past items that stay.
    for (int i = 0; i < Source->count();) {
        if (Source->item(i)->isSelected()) {
            Dest->addItem(Source->takeItem(i));
        } else {
            ++i;
        }
    }
}

void rgMoveAllItems(QListWidget *Source, QListWidget *Dest)
{
    // With one list as both ends, the loop below would never empty it.
    if (!Source || !Dest || Source == Dest)
        return;
    while (Source->count() > 0)
        Dest->addItem(Source->takeItem(0));
}
