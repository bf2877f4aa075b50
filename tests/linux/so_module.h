// A plug-in shared object loaded the way Linux hosts load it: dlopen with
// every symbol bound at once, then the entry "VSTPluginMain", or "main" when
// that is missing. Closes the library when destroyed.
#pragma once

#include <string>

#include "platform/vst2/vst2_abi.h"

namespace vantrel::linuxtest {

using PluginEntry = AEffect* (*)(audioMasterCallback);

class SoModule {
public:
    SoModule() = default;
    ~SoModule();
    SoModule(const SoModule&) = delete;
    SoModule& operator=(const SoModule&) = delete;

    // False with error() set when the library does not load or has no entry.
    bool load(const std::string& path);
    // The entry under `name` ("VSTPluginMain", "main"), or null.
    PluginEntry entry(const char* name) const;
    // The entry a host calls: VSTPluginMain, else main.
    PluginEntry hostEntry() const;
    const std::string& error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace vantrel::linuxtest
