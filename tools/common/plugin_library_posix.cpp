// The POSIX loader: dlopen and dlsym.
#include <dlfcn.h>

#include "tools/common/plugin_library.h"

namespace vantrel::common::system_loader {

void* open(const std::string& path, std::string& error) {
    // RTLD_LOCAL: two plug-ins with the same symbol names stay apart.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "dlopen failed";
    }
    return handle;
}

void* symbol(void* handle, const char* name) { return dlsym(handle, name); }

void close(void* handle) { dlclose(handle); }

}  // namespace vantrel::common::system_loader
