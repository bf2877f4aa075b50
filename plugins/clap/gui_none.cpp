// Builds without an editor: no gui extension.
#include "plugins/clap/gui.h"

namespace vantrel::clapfx {

const void* guiExtension(ClapPlugin&, const char*) { return nullptr; }
void destroyEditor(ClapPlugin&) {}

}  // namespace vantrel::clapfx
