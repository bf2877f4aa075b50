#include "platform/gui/web/frame_platform_web.h"

#include <algorithm>

#include "platform/gui/backend.h"
#include "platform/gui/c_font.h"

// The page's side, imported by the module.
#define VANTREL_PAGE_IMPORT(name) extern "C" __attribute__((import_module("env"), import_name(#name)))
VANTREL_PAGE_IMPORT(vantrel_page_open_text_edit)
void vantrel_page_open_text_edit(int left, int top, int right, int bottom, const char* text, int fontHeight);
VANTREL_PAGE_IMPORT(vantrel_page_close_text_edit) void vantrel_page_close_text_edit();
VANTREL_PAGE_IMPORT(vantrel_page_open_web_page) void vantrel_page_open_web_page(const char* address);

namespace gui {

namespace {
std::size_t pixelsOf(CCoord width, CCoord height) {
    return static_cast<std::size_t>(std::max<CCoord>(width, 0)) * static_cast<std::size_t>(std::max<CCoord>(height, 0));
}
}  // namespace

WebFramePlatform::WebFramePlatform(CCoord width, CCoord height)
    : bits(new uint32_t[pixelsOf(width, height)]()),
      drawContext(bits.get(), std::max<CCoord>(width, 0), std::max<CCoord>(height, 0)) {}

void WebFramePlatform::openTextEdit(const CRect& area, const char* text, CFont font) {
    boxText = text ? text : "";
    vantrel_page_open_text_edit(int(area.left), int(area.top), int(area.right), int(area.bottom), boxText.c_str(),
                                int(fontDescription(font).height));
}

void WebFramePlatform::closeTextEdit() {
    boxText.clear();
    vantrel_page_close_text_edit();
}

void WebFramePlatform::openWebPage(const char* address) { vantrel_page_open_web_page(address ? address : ""); }

std::unique_ptr<FramePlatform> createFramePlatform(CFrame&, CCoord width, CCoord height, void*) {
    return std::make_unique<WebFramePlatform>(width, height);
}

}  // namespace gui
