// The headless backend of CFrame: a back buffer in memory, no window, and an
// edit box that is only a string.
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/frame_platform.h"

namespace gui {

class HeadlessFramePlatform : public FramePlatform {
public:
    HeadlessFramePlatform(CCoord width, CCoord height, CCoord scale = 1);
    ~HeadlessFramePlatform() override;

    CDrawContext* context() override { return &drawContext; }
    void present(const CRect& area) override { presented = presented.united(area); }
    void* window() override { return nullptr; }
    void openTextEdit(const CRect& area, const char* text, CFont font) override;
    std::string textEditContent() override { return boxText; }
    void closeTextEdit() override;
    // No window system: counts the passes and runs the events a test queued.
    void processEvents() override;

    // Keyboard stand-ins (see headless/testing.h); the frame knows whether
    // an edit is open.
    void type(const char* characters);
    const std::string& getBoxText() const { return boxText; }
    // Union of the areas shown since the last call.
    CRect takePresented() {
        const CRect r = presented;
        presented = CRect();
        return r;
    }

    // Stand-in for the window system's queue: run at the next processEvents
    // (once), as an event-driven backend delivers input there.
    std::function<void()> queuedEvents;
    int eventPasses() const { return passes; }

private:
    int passes = 0;
    size_t pixelCount;
    std::unique_ptr<uint32_t[]> pixels;  // pixelCount, zeroed at construction
    CDrawContext drawContext;
    CRect presented;
    bool selectedAll = false;
    std::string boxText;
};

}  // namespace gui
