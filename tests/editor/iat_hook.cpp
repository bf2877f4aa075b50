#include "iat_hook.h"

#include <cstring>

namespace vantrel::iat {

namespace {

template <class T>
T* at(HMODULE module, DWORD offset) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

bool writeSlot(void** slot, void* value) {
    DWORD oldProtection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &oldProtection)) return false;
    *slot = value;
    DWORD ignored = 0;
    VirtualProtect(slot, sizeof *slot, oldProtection, &ignored);
    return true;
}

// The import address table entry of function imported by module from importedModule.
void** findSlot(HMODULE module, const char* importedModule, const char* function) {
    if (!module) return nullptr;
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(module);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
    auto* nt = at<IMAGE_NT_HEADERS>(module, DWORD(dos->e_lfanew));
    if (nt->Signature != IMAGE_NT_SIGNATURE) return nullptr;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress) return nullptr;
    for (auto* import = at<IMAGE_IMPORT_DESCRIPTOR>(module, directory.VirtualAddress); import->Name; ++import) {
        if (_stricmp(at<char>(module, import->Name), importedModule) != 0) continue;
        auto* names =
            at<IMAGE_THUNK_DATA>(module, import->OriginalFirstThunk ? import->OriginalFirstThunk : import->FirstThunk);
        auto* addresses = at<IMAGE_THUNK_DATA>(module, import->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++addresses) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            auto* byName = at<IMAGE_IMPORT_BY_NAME>(module, DWORD(names->u1.AddressOfData));
            if (_stricmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&addresses->u1.Function);
        }
    }
    return nullptr;
}

}  // namespace

ImportHook::ImportHook(HMODULE module, const char* importedModule, const char* function, void* replacement) {
    void** found = findSlot(module, importedModule, function);
    if (!found) return;
    void* original = *found;
    if (!writeSlot(found, replacement)) return;
    slot = found;
    originalFunction = original;
}

ImportHook::~ImportHook() {
    if (slot) writeSlot(slot, originalFunction);
}

}  // namespace vantrel::iat
