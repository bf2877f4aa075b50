// Bitmaps for the Win32 backend: BITMAP resources of the plug-in module, by
// the ID the editor gives, or the bytes it gives instead (the PNG files of
// its other scales).
#include <windows.h>

#include "platform/gui/backend.h"
#include "platform/gui/bmp_decoder.h"
#include "platform/gui/win32/support.h"

namespace gui {

bool loadBitmapResource(const BitmapResource& resource, int& width, int& height, std::vector<uint32_t>& pixels) {
    if (resource.data) return decodeBmp(resource.data, resource.size, width, height, pixels);
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(instanceHandle(), MAKEINTRESOURCEA(resource.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return false;
    BITMAP info{};
    bool ok = GetObjectA(bitmap, sizeof info, &info) == sizeof info && info.bmWidth > 0 && info.bmHeight > 0;
    if (ok) {
        // Whatever the resource's format, read it as 32-bit rows, top-down.
        BITMAPINFO want = topDown32BitInfo(info.bmWidth, info.bmHeight);
        std::vector<uint32_t> read(static_cast<size_t>(info.bmWidth) * info.bmHeight);
        HDC dc = CreateCompatibleDC(nullptr);
        ok = dc && GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), read.data(), &want, DIB_RGB_COLORS) ==
                       info.bmHeight;
        if (dc) DeleteDC(dc);
        if (ok) {
            pixels.swap(read);
            width = info.bmWidth;
            height = info.bmHeight;
        }
    }
    DeleteObject(bitmap);
    return ok;
}

}  // namespace gui
