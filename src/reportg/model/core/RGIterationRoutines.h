#pragma once
// Routines on iterations that fields and controls share.
#include <QString>

class TComponent;
class TControl;
class TRGIteration;

// The first iteration met following the parent links from Control, Control
// included; null when a form comes first or there is none.
TRGIteration *rgGetParentIteration(const TControl *Control);

// When Name holds a point and the (trimmed) part before the first point is
// the name of an iteration owned by Owner: that part and the rest. Otherwise
// an empty iteration name and the whole Name.
void rgSplitFieldReference(const TComponent *Owner, const QString &Name, QString &IterationName, QString &FieldName);
