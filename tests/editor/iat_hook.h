// Replaces one imported function of a loaded module by patching the module's
// import address table (Windows only): the module's calls to that import go
// to the replacement until the hook is removed.
#pragma once

#include <windows.h>

namespace vantrel::iat {

class ImportHook {
public:
    // importedModule and function are matched without regard to case.
    ImportHook(HMODULE module, const char* importedModule, const char* function, void* replacement);
    ~ImportHook();  // restores the original entry
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool installed() const { return slot != nullptr; }
    void* original() const { return originalFunction; }

private:
    void** slot = nullptr;
    void* originalFunction = nullptr;
};

}  // namespace vantrel::iat
