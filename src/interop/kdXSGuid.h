#pragma once
// A GUID that travels as remotable text: "{" 8-4-4-4-12 hexadecimal digits
// "}", read with or without the braces.
#include "kdRemotable.h"

#include <QUuid>

class TXSGuid : public TKdRemotableScalar
{
    DECLARE_CLASS(TXSGuid, TKdRemotableScalar)
public:
    QUuid Guid;

    // Upper-case hexadecimal digits in braces.
    QString NativeToXS() const override;
    // An empty text leaves the GUID as it is; a text without "{" is put
    // between braces first. EConvertError "'%s' n'est pas un GUID correct"
    // for any other form.
    void XSToNative(const QString &text) override;
};

// The GUID "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" names (either case);
// false, value untouched, for any other text.
bool TryParseGuidText(const QString &text, QUuid &value);

// Registers TXSGuid as remotable under "KorInterop".
void RegisterXSGuidClass();
