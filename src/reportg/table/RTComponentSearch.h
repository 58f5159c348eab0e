#pragma once
// Finding the report components of a built form.
#include <QString>

class TClass;
class TComponent;
class TRGIteration;

// The first component the form owns of class cls or one derived from it;
// nullptr when none.
TComponent *rtFindComponentOfClass(const TComponent *form, const TClass *cls);
// component itself when it is a report iteration of that component name
// (ignoring case), else the first match among the components it owns,
// searched depth-first; nullptr when none.
TRGIteration *rtFindIterationByName(TComponent *component, const QString &name);
