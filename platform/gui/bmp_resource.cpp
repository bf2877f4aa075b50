// Bitmaps for the backends without a resource section (X11, headless): the
// BMP file's bytes that the editor hands over, decoded from memory, so that
// loading reads no file at run time.
#include "platform/gui/backend.h"
#include "platform/gui/bmp_decoder.h"

namespace gui {

bool loadBitmapResource(const BitmapResource& resource, int& width, int& height, std::vector<uint32_t>& pixels) {
    return resource.data && decodeBmp(resource.data, resource.size, width, height, pixels);
}

}  // namespace gui
