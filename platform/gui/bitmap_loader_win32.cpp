// Bitmaps for the Win32 backend: BITMAP resources of the plug-in module.
#include <windows.h>

#include "platform/gui/bitmap_loader.h"
#include "platform/gui/module_instance.h"

namespace gui {

bool loadBitmapResource(long, int&, int&, std::vector<uint32_t>&) { return false; }

}  // namespace gui
