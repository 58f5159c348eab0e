#pragma once
// Failure of the RTF layer: input that is not RTF at all, or nests deeper than
// the reader accepts. Truncated or unbalanced input is not a failure: the
// reader keeps what it read.
#include "platform/rtl/Exception.h"

RTL_DECLARE_EXCEPTION(ERtfError, Exception)
