#pragma once
// Raised by a page check or a dialog that ends the wizard: the navigation
// routine catches it and ends the program.
#include "platform/rtl/Exception.h"

RTL_DECLARE_EXCEPTION(EQuitterApplication, Exception)
