// Helpers shared by the editor kit's native tests: solid and patterned
// in-memory bitmaps, a listener that records what it hears, and an editor
// that counts its idles.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/vstgui.h"
#include "tests/gui/recording_listener.h"

namespace kit_test {

constexpr CColor kRed{255, 0, 0, 0};
constexpr CColor kGreen{0, 160, 0, 0};
constexpr CColor kBlue{0, 0, 200, 0};
constexpr CColor kGrey{128, 128, 128, 0};

// A bitmap of one colour.
inline CBitmap* solidBitmap(CCoord w, CCoord h, CColor c) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h, c.packed());
    return new CBitmap(w, h, p.data());
}

// A handle: a ball of colour c with pure-white corners (pixels further than
// w/2 from the centre).
inline CBitmap* ballBitmap(CCoord w, CCoord h, CColor c) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (CCoord y = 0; y < h; ++y)
        for (CCoord x = 0; x < w; ++x) {
            const int dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
            const bool inside = dx * dx + dy * dy <= w * w;
            p[static_cast<size_t>(y) * w + x] = inside ? c.packed() : kWhiteCColor.packed();
        }
    return new CBitmap(w, h, p.data());
}

// Every pixel distinct: colour (x, y, 7).
inline CBitmap* coordinateBitmap(CCoord w, CCoord h) {
    std::vector<uint32_t> p(static_cast<size_t>(w) * h);
    for (CCoord y = 0; y < h; ++y)
        for (CCoord x = 0; x < w; ++x)
            p[static_cast<size_t>(y) * w + x] = CColor{uint8_t(x), uint8_t(y), 7, 0}.packed();
    return new CBitmap(w, h, p.data());
}

class CountingEditor : public CEditor {
public:
    void idle() override {
        ++idles;
        CEditor::idle();
    }
    void update() override {
        ++updates;
        if (onUpdate) onUpdate();
    }
    void setFrame(CFrame* f) { frame = f; }
    int idles = 0;
    int updates = 0;
    void (*onUpdate)() = nullptr;
};

// A frame of w x h over a grey background, owned by the test.
struct FrameFixture {
    explicit FrameFixture(CCoord w = 483, CCoord h = 354) {
        CBitmap* background = solidBitmap(w, h, kGrey);
        frame = std::make_unique<CFrame>(CRect(0, 0, w, h), nullptr, &editor);
        frame->setBackground(background);
        background->forget();
        editor.setFrame(frame.get());
    }
    ~FrameFixture() { editor.setFrame(nullptr); }
    CountingEditor editor;
    std::unique_ptr<CFrame> frame;
};

}  // namespace kit_test
