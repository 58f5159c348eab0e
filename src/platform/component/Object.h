#pragma once
// Root of the platform's class tree: every object knows its class reference,
// so code can ask for class names and ancestry at run time.
#include "Class.h"

class TObject
{
public:
    TObject() = default;
    virtual ~TObject();

    static const TClass *StaticClass();
    virtual const TClass *ClassType() const { return StaticClass(); }

    QString ClassName() const { return ClassType()->ClassName(); }
    bool InheritsFrom(const TClass *ancestor) const { return ClassType()->InheritsFrom(ancestor); }
    bool InheritsFrom(const QString &ancestorName) const { return ClassType()->InheritsFrom(ancestorName); }
};
