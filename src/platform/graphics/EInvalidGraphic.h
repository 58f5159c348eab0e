#pragma once
// A picture payload or file that does not hold the graphic it claims to.
#include "platform/rtl/Exception.h"

RTL_DECLARE_EXCEPTION(EInvalidGraphic, Exception)
