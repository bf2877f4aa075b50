#include "editor/bitmaps.h"

#include <cstdlib>

#if VANTREL_EDITOR_BITMAPS_EMBEDDED
#include "platform/gui/embedded_file.h"

extern const gui::EmbeddedFile kEditorBitmaps[];
extern const std::size_t kEditorBitmapsCount;
#endif

namespace vantrel {

gui::BitmapResource editorBitmap(long id) {
    gui::BitmapResource resource;
    resource.id = id;
#if VANTREL_EDITOR_BITMAPS_EMBEDDED
    // The embedded file whose name starts with "<id>_".
    for (std::size_t i = 0; i < kEditorBitmapsCount; ++i) {
        const gui::EmbeddedFile& file = kEditorBitmaps[i];
        char* end = nullptr;
        if (std::strtol(file.name, &end, 10) != id || !end || *end != '_') continue;
        resource.name = file.name;
        resource.data = file.data;
        resource.size = file.size;
        break;
    }
#endif
    return resource;
}

}  // namespace vantrel
