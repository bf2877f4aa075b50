#include "tools/common/plugin_library.h"

#include <cstdio>

#include "tools/common/library_format.h"

namespace vantrel::common {

namespace {

bool readable(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

// Entry names in the order hosts look for them: the VST 2.4 name, then the
// name of older plug-ins.
const char* const kEntryNames[] = {"VSTPluginMain", "main"};

}  // namespace

bool PluginLibrary::load(const std::string& path, const std::string& shown) {
    const std::string name = shown.empty() ? path : shown;
    if (!readable(path)) {
        error_ = "cannot read " + name + " (no such file, or no permission)";
        return false;
    }
    const LibraryFormat format = readLibraryFormat(path);
    if (format == LibraryFormat::NotALibrary) {
        error_ = name + " is not a plug-in library";
        return false;
    }
    if (format != nativeLibraryFormat()) {
        error_ = name + " is " + describeLibraryFormat(format) + "; this program loads " +
                 describeLibraryFormat(nativeLibraryFormat()) + "s";
        return false;
    }
    std::string reason;
    void* handle = system_loader::open(path, reason);
    if (handle == nullptr) {
        error_ = "cannot load " + name + ": " + reason;
        return false;
    }
    PluginEntry entry = nullptr;
    for (const char* entryName : kEntryNames) {
        entry = reinterpret_cast<PluginEntry>(system_loader::symbol(handle, entryName));
        if (entry != nullptr) break;
    }
    if (entry == nullptr) {
        system_loader::close(handle);
        error_ = name + " is a library but not a VST 2 plug-in (it exports neither VSTPluginMain nor main)";
        return false;
    }
    unload();
    handle_ = handle;
    entry_ = entry;
    return true;
}

PluginEntry PluginLibrary::entryNamed(const char* name) const {
    return handle_ != nullptr ? reinterpret_cast<PluginEntry>(system_loader::symbol(handle_, name)) : nullptr;
}

void PluginLibrary::unload() {
    if (handle_ != nullptr) system_loader::close(handle_);
    handle_ = nullptr;
    entry_ = nullptr;
}

}  // namespace vantrel::common
