#include "THeadlessForm.h"

const TClass *THeadlessForm::StaticClass()
{
    static const TClass cls(QStringLiteral("TForm"), TWinControl::StaticClass(),
                            TClass::factoryFor<THeadlessForm>());
    return &cls;
}

THeadlessForm::THeadlessForm(TComponent *owner) : TWinControl(owner)
{
    SetParentFont(false);
}
