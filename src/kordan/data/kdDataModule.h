#pragma once
// The framework's data module: a component that owns the datasets and data
// sources of a part of the program. Its content is built in code by the
// descendant's constructor.
#include "platform/component/Component.h"

class TKDDataModule : public TComponent
{
    DECLARE_CLASS(TKDDataModule, TComponent)
public:
    explicit TKDDataModule(TComponent *owner) : TComponent(owner) {}
};
