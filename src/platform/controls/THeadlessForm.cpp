/*
 * Gives form streams their root object, by describing the class under its stream name, publishing
 * the form's properties and listing its children in stream order.
 */
#include "THeadlessForm.h"

const TClass *THeadlessForm::StaticClass()
{
    // Built by hand because the stream name differs from the C++ name. Being static, it gives the
    // same pointer at each call.
    static const TClass cls(QStringLiteral("TForm"), TWinControl::StaticClass(),
                            TClass::factoryFor<THeadlessForm>(), TClass::publisherFor<THeadlessForm>());
    return &cls;
}

void THeadlessForm::PublishProperties(TPropertyPublisher<THeadlessForm> &p)
{
    p.string("Caption", &THeadlessForm::Caption, &THeadlessForm::SetCaption);
    p.integer("ClientHeight", &THeadlessForm::ClientHeight, &THeadlessForm::SetClientHeight);
    p.integer("ClientWidth", &THeadlessForm::ClientWidth, &THeadlessForm::SetClientWidth);
    p.integer("Color", &THeadlessForm::Color, &THeadlessForm::SetColor)
        .byDefault(clBtnFace)
        .writtenByName(ColorIdents());
    // Published again with a default matching the constructor, so an untouched form does not write
    // it.
    p.boolean("ParentFont", &THeadlessForm::ParentFont, &THeadlessForm::SetParentFont).byDefault(false);
    p.boolean("OldCreateOrder", &THeadlessForm::OldCreateOrder, &THeadlessForm::SetOldCreateOrder);
    p.integer("PixelsPerInch", &THeadlessForm::PixelsPerInch, &THeadlessForm::SetPixelsPerInch);
    p.integer("TextHeight", &THeadlessForm::TextHeight, &THeadlessForm::SetTextHeight);
}

void THeadlessForm::GetChildren(const TGetChildProc &proc, TComponent *root) const
{
    // Controls answer true to HasParent and are left to the inherited call, so none is written
    // twice.
    for (int i = 0; i < ComponentCount(); ++i)
        if (!Components(i)->HasParent())
            proc(Components(i));
    TWinControl::GetChildren(proc, root);
}

THeadlessForm::THeadlessForm(TComponent *owner) : TWinControl(owner)
{
    SetParentFont(false);
}
