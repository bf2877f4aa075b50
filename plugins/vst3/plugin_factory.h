// The module's factory: its vendor, the two audio module classes (stereo and
// mono) in all three class info forms, and their instances. One static
// object for the module's life; its reference count is nominal.
#pragma once

#include "platform/vst3/vst3.h"

namespace vantrel::vst3fx {

// The factory a host gets from GetPluginFactory (with one reference added).
vst3::IPluginFactory* pluginFactory();

// The SDK version the classes say they are built against; hosts sort and
// list plug-ins by it and expect it to begin "VST 3.".
constexpr const char* kSdkVersion = "VST 3.7.0";

}  // namespace vantrel::vst3fx
