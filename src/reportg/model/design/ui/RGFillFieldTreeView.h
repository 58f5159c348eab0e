#pragma once
// Fills a field tree (the designer's field list) with a report form's fields.
class QTreeWidget;
class TComponent;

// Each listed field becomes a child node of its kind's node, with its
// reference name as text and the field in the node's data (Qt::UserRole, as
// a TRGCustomField pointer). A kind's node is created next to the selected
// node (at the top level when none is selected); detail and array fields go
// under the first "Champ Unique" node of the whole tree. Answers the number
// of fields added.
int rgFillFieldTreeView(const TComponent *Owner, QTreeWidget *TreeView);
