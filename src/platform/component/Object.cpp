/*
 * Builds the root's class reference once, on the first StaticClass call.
 */
#include "Object.h"

TObject::~TObject() = default;

const TClass *TObject::StaticClass()
{
    static const TClass cls(QStringLiteral("TObject"), nullptr, TClass::factoryFor<TObject>());
    return &cls;
}
