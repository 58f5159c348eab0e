#pragma once
// The function manager a right manager points at: an element container
// that adds nothing of its own.
#include "kordan/utils/KDContainer.h"

class TKDCustomFunctionContainer : public TKDContainer
{
    DECLARE_CLASS(TKDCustomFunctionContainer, TKDContainer)
public:
    explicit TKDCustomFunctionContainer(TComponent *owner) : TKDContainer(owner) {}
};

class TKDFunctionManager : public TKDCustomFunctionContainer
{
    DECLARE_CLASS(TKDFunctionManager, TKDCustomFunctionContainer)
public:
    explicit TKDFunctionManager(TComponent *owner) : TKDCustomFunctionContainer(owner) {}
};

// Makes both classes known to component streams by name.
void kdRegisterFunctionManagerClasses();
