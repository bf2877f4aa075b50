// The web backend of CFrame: the back buffer in the module's memory, which
// the page copies onto its canvas after each idle; the edit box is the
// page's own text input laid over the canvas; the page's pointer events
// reach the frame through the module's exports (web/). Text is the X11
// backend's: the same embedded face, rasterised the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/frame_platform.h"

namespace gui {

class WebFramePlatform : public FramePlatform {
public:
    WebFramePlatform(CCoord width, CCoord height);

    CDrawContext* context() override { return &drawContext; }
    void present(const CRect& area) override { shown = shown.united(area); }
    void* window() override { return nullptr; }
    // The page lays its text input over `area`; it answers through setTextEditContent.
    void openTextEdit(const CRect& area, const char* text, CFont font) override;
    std::string textEditContent() override { return boxText; }
    void closeTextEdit() override;
    void openWebPage(const char* address) override;

    // What the page's input holds.
    void setTextEditContent(const char* text) { boxText = text ? text : ""; }
    const uint32_t* pixels() const { return bits.get(); }
    // Union of the areas shown since the last call.
    CRect takeShown() {
        const CRect r = shown;
        shown = CRect();
        return r;
    }

private:
    std::unique_ptr<uint32_t[]> bits;
    CDrawContext drawContext;
    CRect shown;
    std::string boxText;
};

}  // namespace gui
