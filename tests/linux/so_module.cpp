#include "tests/linux/so_module.h"

#include <dlfcn.h>

namespace vantrel::linuxtest {

SoModule::~SoModule() {
    if (handle_) dlclose(handle_);
}

bool SoModule::load(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* text = dlerror();
        error_ = text ? text : "dlopen failed";
        return false;
    }
    if (!hostEntry()) {
        error_ = path + " has neither VSTPluginMain nor main";
        return false;
    }
    return true;
}

PluginEntry SoModule::entry(const char* name) const {
    return handle_ ? reinterpret_cast<PluginEntry>(dlsym(handle_, name)) : nullptr;
}

PluginEntry SoModule::hostEntry() const {
    PluginEntry found = entry("VSTPluginMain");
    return found ? found : entry("main");
}

}  // namespace vantrel::linuxtest
