#include "editor/bitmaps.h"

#include "resources/bitmap_ids.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gui/embedded_file.h"

extern const gui::EmbeddedFile kEditorBitmaps[];
extern const std::size_t kEditorBitmapsCount;

namespace vantrel {

gui::BitmapResource editorBitmap(long id, int scale) {
    gui::BitmapResource resource;
    resource.id = id;
    resource.scale = scale;
    // The embedded file whose name starts with "<id>_" and names the scale
    // ("@2x.") or, at 1x, none.
    char mark[16];
    std::snprintf(mark, sizeof mark, "@%dx.", scale);
    for (std::size_t i = 0; i < kEditorBitmapsCount; ++i) {
        const gui::EmbeddedFile& file = kEditorBitmaps[i];
        char* end = nullptr;
        if (std::strtol(file.name, &end, 10) != id || !end || *end != '_') continue;
        if (scale == 1 ? std::strchr(file.name, '@') != nullptr : std::strstr(file.name, mark) == nullptr) continue;
        resource.name = file.name;
        resource.data = file.data;
        resource.size = file.size;
        break;
    }
    return resource;
}

bool editorHasScale(int scale) {
    if (scale == 1) return true;
    // Every bitmap is drawn at each scale the build draws; the background
    // stands for them.
    return editorBitmap(kBackgroundBitmap, scale).data != nullptr;
}

}  // namespace vantrel
