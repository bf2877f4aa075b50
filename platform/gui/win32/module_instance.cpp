#include "platform/gui/module_instance.h"

namespace gui {

namespace {
void* gModuleInstance = nullptr;
}

void setModuleInstance(void* instance) { gModuleInstance = instance; }
void* moduleInstance() { return gModuleInstance; }

}  // namespace gui
