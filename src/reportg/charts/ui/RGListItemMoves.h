#pragma once
// Moving items between two lists of the chart editors (the available and
// the selected series): an item keeps its text and the object it carries.
class QListWidget;

// Appends the selected items of Source to Dest, in Source's order, then
// removes them from Source.
void rgMoveSelectedItems(QListWidget *Source, QListWidget *Dest);
// Appends every item of Source to Dest, then clears Source.
void rgMoveAllItems(QListWidget *Source, QListWidget *Dest);
