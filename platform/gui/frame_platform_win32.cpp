// The Win32 backend of CFrame.
#include <windows.h>

#include <vector>

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/frame_platform.h"

namespace gui {

namespace {
class Win32FramePlatform : public FramePlatform {
public:
    Win32FramePlatform(CCoord width, CCoord height)
        : pixels(static_cast<size_t>(width) * height), drawContext(pixels.data(), width, height) {}
    CDrawContext* context() override { return &drawContext; }
    void present(const CRect&) override {}
    void* window() override { return nullptr; }
    void openTextEdit(const CRect&, const char*, CFont) override {}
    std::string textEditContent() override { return {}; }
    void closeTextEdit() override {}

private:
    std::vector<uint32_t> pixels;
    CDrawContext drawContext;
};
}  // namespace

std::unique_ptr<FramePlatform> createFramePlatform(CFrame&, CCoord width, CCoord height, void*) {
    return std::make_unique<Win32FramePlatform>(width, height);
}

}  // namespace gui
