#pragma once
// The grid's lookup cell editor: a framework lookup over the current field.
#include "kdGridEdit.h"

class TKDLookup;

class TKDGridLookup : public TKDCustomGridEdit
{
    Q_OBJECT

public:
    explicit TKDGridLookup(TKDCustomGrid *grid);

    TKDLookup *GetLookup() const;
    // A new field clears the lookup's list settings.
    void UpdateDataField() override;

protected:
    TKDCustomEdit *CreateEdit(QWidget *parent) override;
};
