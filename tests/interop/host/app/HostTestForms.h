#pragma once
// The forms a host opens by name in the test application.
#include "kordan/forms/kdForm.h"

// A child window with one edit: its caption is its parameters' text
// ("Fiche" without any), also when the host opens it again with others; it
// frees itself once closed. Given "refus", it refuses to close with a
// warning.
class THostTestChild : public TKDForm
{
    Q_OBJECT
public:
    THostTestChild(QWidget *owner, const Variant &params, TKDInteropDestinationSwapper swapper);
};

// Another class of child: an open child is found again by its class.
class THostTestOtherChild : public THostTestChild
{
    Q_OBJECT
public:
    using THostTestChild::THostTestChild;
};

// A dialog that ends itself, once shown, with the modal result its
// parameters give ("1" OK, "2" Cancel).
class THostTestDialog : public TKDForm
{
    Q_OBJECT
public:
    THostTestDialog(QWidget *owner, const Variant &params, TKDInteropDestinationSwapper swapper);

protected:
    void showEvent(QShowEvent *event) override;
};

// A plain MDI child, not a framework form: it ignores release requests.
class THostTestPlainChild : public TForm
{
    Q_OBJECT
public:
    explicit THostTestPlainChild(QWidget *owner);
};
