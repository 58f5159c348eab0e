#pragma once
// The framework's edit-mask error. The application object treats it as a
// warning (shown, never logged). Declared here, beside the mask engine that
// raises it, until the framework's exception header takes it over.
#include "platform/rtl/Exception.h"

RTL_DECLARE_EXCEPTION(EDBEditError, Exception)

// A text refused by the mask when it is set at design time.
inline QString MaskErrText() { return QStringLiteral("Valeur d'entrée incorrecte"); }
// A text that fails the mask's validation while it is being edited.
inline QString MaskEditErrText()
{
    return QStringLiteral("Valeur d'entrée incorrecte. Utiliser Echap pour abandonner les modifications");
}
