// The plug-in library's own module instance handle, kept by the library's
// entry and read by the Win32 backend to load bitmaps and create windows.
#pragma once

namespace gui {

void setModuleInstance(void* instance);
void* moduleInstance();

}  // namespace gui
