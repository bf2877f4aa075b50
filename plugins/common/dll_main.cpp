// The Win32 entry of every plug-in library with an editor: keeps the module
// instance handle, which the editor kit needs to load this library's bitmaps
// and to create its windows.
#include <windows.h>

#include "platform/gui/module_instance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD /*reason*/, LPVOID /*reserved*/) {
    gui::setModuleInstance(instance);
    return TRUE;
}
