#pragma once
// The field data link of the framework edit: the platform's field link that
// gives the focus to its edit when the dataset asks for the edit's field.
#include "platform/data/TFieldDataLink.h"

class QWidget;

class TKDEditFieldDataLink : public TFieldDataLink
{
public:
    TKDEditFieldDataLink();

    // The edit; not owned.
    QWidget *Control = nullptr;
};
