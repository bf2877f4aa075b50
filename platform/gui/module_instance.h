// The plug-in library's own module instance handle, kept by the library's
// entry and read by the Win32 backend to load bitmaps and create windows.
// Defined by the Win32 backend (win32/module_instance.cpp); only Windows
// programs call it.
#pragma once

namespace gui {

void setModuleInstance(void* instance);
void* moduleInstance();

}  // namespace gui
