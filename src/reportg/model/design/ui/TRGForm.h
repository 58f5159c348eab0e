#pragma once
// The report generator's base of its dialogs and editor forms: a framework
// form with no behaviour of its own.
#include "kordan/forms/kdForm.h"

class TRGForm : public TKDForm
{
    Q_OBJECT

public:
    using TKDForm::TKDForm;
};
