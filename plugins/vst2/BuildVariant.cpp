#include "plugins/vst2/BuildVariant.h"

#include "platform/vst2/vst2_abi.h"

#ifndef VANTREL_MONO
#error "VANTREL_MONO must be 0 (stereo) or 1 (mono)"
#endif

#if VANTREL_MONO
const BuildVariant kBuild = {fourCharCode('V', 't', 'r', 'M'), 1, "Vantrel (mono)", 5};
#else
const BuildVariant kBuild = {fourCharCode('V', 't', 'r', 'S'), 2, "Vantrel (stereo)", 7};
#endif
