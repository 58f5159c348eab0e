#pragma once
// The settings texts for the managed host are written and read with: French
// defaults but "." as decimal separator, whatever the user's settings say.
#include "platform/rtl/FormatSettings.h"

const TFormatSettings &HostFormatSettings();
