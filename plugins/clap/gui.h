// The editor through the gui extension, with its idle from the host's timer
// (and, on Linux, the display connection's file descriptor).
#pragma once

#include "plugins/clap/clap_plugin.h"

namespace vantrel::clapfx {

// clap.gui, clap.timer-support and clap.posix-fd-support for instance, or
// null for any other id (or where this build has no editor).
const void* guiExtension(ClapPlugin& instance, const char* id);

// Takes the instance's editor down, if it has one (main thread).
void destroyEditor(ClapPlugin& instance);

}  // namespace vantrel::clapfx
