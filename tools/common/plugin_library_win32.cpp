// The Windows loader: LoadLibrary and GetProcAddress.
#include <windows.h>

#include "tools/common/plugin_library.h"

namespace vantrel::common::system_loader {

void* open(const std::string& path, std::string& error) {
    // No "cannot find DLL" dialog box: the caller reports the failure.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryA(path.c_str());
    const DWORD code = GetLastError();
    SetErrorMode(previous);
    if (module == nullptr) {
        char text[512] = {};
        if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                           sizeof text, nullptr) == 0)
            text[0] = '\0';
        std::string reason = text;
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
            reason.pop_back();
        error = (reason.empty() ? "Windows error" : reason) + " (error " + std::to_string(code) + ")";
    }
    return module;
}

void* symbol(void* handle, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

void close(void* handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

}  // namespace vantrel::common::system_loader
