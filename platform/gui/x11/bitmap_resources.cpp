// Bitmaps for the X11 backend: the committed BMP files <id>_<name>.bmp,
// compiled into the library (kEmbeddedBitmaps) and decoded from memory, so
// that loading reads no file at run time.
#include <cstdlib>

#include "platform/gui/backend.h"
#include "platform/gui/bmp_decoder.h"
#include "platform/gui/x11/embedded_file.h"

extern const gui::EmbeddedFile kEmbeddedBitmaps[];
extern const std::size_t kEmbeddedBitmapsCount;

namespace gui {

namespace {

// The embedded file whose name starts with "<resourceID>_", or null.
const EmbeddedFile* bitmapFile(long resourceID) {
    for (std::size_t i = 0; i < kEmbeddedBitmapsCount; ++i) {
        char* end = nullptr;
        const long id = std::strtol(kEmbeddedBitmaps[i].name, &end, 10);
        if (id == resourceID && end && *end == '_') return &kEmbeddedBitmaps[i];
    }
    return nullptr;
}

}  // namespace

bool loadBitmapResource(long resourceID, int& width, int& height, std::vector<uint32_t>& pixels) {
    const EmbeddedFile* file = bitmapFile(resourceID);
    return file && decodeBmp(file->data, file->size, width, height, pixels);
}

}  // namespace gui
