// Loads a VST 2 plug-in library and finds its entry, for every host program
// of the project (the render command, the test host): LoadLibrary on Windows,
// dlopen elsewhere. Errors name the library as the user wrote it and say
// what is wrong in words, not error numbers.
#pragma once

#include <string>

#include "platform/vst2/vst2_abi.h"

namespace vantrel::common {

typedef AEffect*(VSTCALLBACK* PluginEntry)(audioMasterCallback);

class PluginLibrary {
public:
    PluginLibrary() = default;
    ~PluginLibrary() { unload(); }
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Loads the library at `path` and finds "VSTPluginMain" or else "main".
    // `shown` names it in errors ("" shows `path`). False with error() set
    // when the file is missing, is no library of this program's kind, does
    // not load or exports no entry; a library loaded before stays loaded.
    bool load(const std::string& path, const std::string& shown = "");
    void unload();

    // The entry a host calls (VSTPluginMain, else main), or null.
    PluginEntry entry() const { return entry_; }
    // The loaded library's entry under one name, or null.
    PluginEntry entryNamed(const char* name) const;
    const std::string& error() const { return error_; }

private:
    void* handle_ = nullptr;
    PluginEntry entry_ = nullptr;
    std::string error_;
};

// The system loader's side, one implementation per platform.
namespace system_loader {
// Opens the library; null with `error` set to the system's reason.
void* open(const std::string& path, std::string& error);
void* symbol(void* handle, const char* name);
void close(void* handle);
}  // namespace system_loader

}  // namespace vantrel::common
