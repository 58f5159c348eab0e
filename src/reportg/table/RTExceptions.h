#pragma once
// The table builder's exceptions; each carries only its message.
#include "platform/rtl/Exceptions.h"

RTL_DECLARE_EXCEPTION(ERTException, Exception)
RTL_DECLARE_EXCEPTION(ERTBuilderTableError, ERTException)
// The user refused a table wider than the page.
RTL_DECLARE_EXCEPTION(ERTCOLUMNWITHOVER, ERTBuilderTableError)
