// The editor's bitmaps as it hands them to the kit. The files are
// resources/bitmaps/<id>_<name>.bmp with the IDs of resources/bitmap_ids.h:
// in the Windows builds the plug-in module's resources hold them
// (resources/vantrel.rc) and the ID is all the kit needs; elsewhere the
// files are compiled into the editor and their bytes go with the ID. The
// other scales (resources/bitmaps/scaled/<id>_<name>@<n>x.png) are compiled
// into the editor in every build.
#pragma once

#include "platform/gui/bitmap_resource.h"

namespace vantrel {

// The bitmap with the given resource ID at a whole scale (1: the committed
// files; others: the PNG files the build draws, 128_background@2x.png);
// without name and bytes when the editor has no such file.
gui::BitmapResource editorBitmap(long id, int scale = 1);

// Whether the editor has its bitmaps at that scale (1 always).
bool editorHasScale(int scale);

}  // namespace vantrel
