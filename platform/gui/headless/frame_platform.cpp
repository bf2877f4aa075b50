#include "platform/gui/headless/frame_platform.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/gui/c_frame.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/backend.h"
#include "platform/gui/headless/testing.h"

namespace gui {

namespace {

// The back buffer of the last closed frame, handed to the next frame of the
// same size: tests and the fuzzer open and close editors over and over, and
// a fresh 684 KB buffer each time cost more than drawing into it (memory that
// large is mapped on allocation and unmapped on release, page by page).
std::mutex gSpareLock;
std::unique_ptr<uint32_t[]> gSpare;
size_t gSpareCount = 0;

std::unique_ptr<uint32_t[]> zeroedBuffer(size_t count) {
    std::unique_ptr<uint32_t[]> buffer;
    {
        const std::lock_guard<std::mutex> hold(gSpareLock);
        if (gSpare && gSpareCount == count) buffer = std::move(gSpare);
    }
    if (!buffer) return std::unique_ptr<uint32_t[]>(new uint32_t[count]());
    std::memset(buffer.get(), 0, count * sizeof(uint32_t));
    return buffer;
}

size_t pixelsOf(CCoord width, CCoord height) {
    return static_cast<size_t>(std::max<CCoord>(width, 0)) * std::max<CCoord>(height, 0);
}

}  // namespace

HeadlessFramePlatform::HeadlessFramePlatform(CCoord width, CCoord height, CCoord scale)
    : pixelCount(pixelsOf(width, height)),
      pixels(zeroedBuffer(pixelCount)),
      drawContext(pixels.get(), std::max<CCoord>(width, 0), std::max<CCoord>(height, 0), nullptr, scale) {}

HeadlessFramePlatform::~HeadlessFramePlatform() {
    const std::lock_guard<std::mutex> hold(gSpareLock);
    gSpare = std::move(pixels);
    gSpareCount = pixelCount;
}

void HeadlessFramePlatform::openTextEdit(const CRect&, const char* text, CFont) {
    selectedAll = true;
    boxText = text ? text : "";
}

void HeadlessFramePlatform::closeTextEdit() {
    selectedAll = false;
    boxText.clear();
}

void HeadlessFramePlatform::processEvents() {
    ++passes;
    std::function<void()> events;
    events.swap(queuedEvents);
    if (events) events();
}

void HeadlessFramePlatform::type(const char* characters) {
    for (const char* c = characters; *c; ++c) {
        if (selectedAll) {
            boxText.clear();
            selectedAll = false;
        }
        if (*c == '\b') {
            if (!boxText.empty()) boxText.pop_back();
        } else if (boxText.size() < CParamDisplay::kTextSize - 1) {
            boxText.push_back(*c);
        }
    }
}

std::unique_ptr<FramePlatform> createFramePlatform(CFrame& frame, CCoord width, CCoord height, void*) {
    return std::make_unique<HeadlessFramePlatform>(width, height, frame.getScale());
}

namespace testing {

namespace {
HeadlessFramePlatform* openBox(CFrame& frame) {
    if (!frame.getEditingTextEdit()) return nullptr;
    return dynamic_cast<HeadlessFramePlatform*>(&frame.platform());
}
}  // namespace

bool typeText(CFrame& frame, const char* characters) {
    HeadlessFramePlatform* box = openBox(frame);
    if (!box) return false;
    box->type(characters ? characters : "");
    return true;
}

bool pressReturn(CFrame& frame) {
    if (!openBox(frame)) return false;
    frame.endTextEdit(true);
    return true;
}

// No keyboard focus headless: leaving takes the path of Return.
bool leaveTextEdit(CFrame& frame) { return pressReturn(frame); }

const char* editBoxText(CFrame& frame) {
    HeadlessFramePlatform* box = openBox(frame);
    return box ? box->getBoxText().c_str() : "";
}

}  // namespace testing

}  // namespace gui
