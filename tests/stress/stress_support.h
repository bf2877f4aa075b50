// Helpers shared by the stress tests: a plug-in built through the entry
// point of a QuietHost, with the calls the tests repeat.
#pragma once

#include <vector>

#include "plugins/vst2/editor_shim.h"
#include "plugins/vst2/vantrel_effect.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_frame.h"
#include "quiet_host.h"

namespace stress {

// Any non-null value serves as the parent window of the headless editor.
inline void* headlessParentWindow() {
    static int window;
    return &window;
}

inline VantrelEffect& effectOf(AEffect* effect) { return *static_cast<VantrelEffect*>(effect->object); }

inline CEditor* editorOf(AEffect* effect) { return EditorShim::editorOf(effectOf(effect)); }

// The open editor's control with the given tag, or null.
inline CControl* controlWithTag(AEffect* effect, long tag) {
    CEditor* editor = editorOf(effect);
    CFrame* frame = editor ? editor->getFrame() : nullptr;
    if (!frame) return nullptr;
    for (int i = 0; i < frame->getNbViews(); ++i) {
        auto* control = dynamic_cast<CControl*>(frame->getView(i));
        if (control && control->getTag() == tag) return control;
    }
    return nullptr;
}

// Per-channel buffers for the audio entries, stereo-sized whatever the build.
struct Buffers {
    explicit Buffers(int frames) : in(2, std::vector<float>(frames)), out(2, std::vector<float>(frames)) {
        for (int c = 0; c < 2; ++c) {
            inPtr[c] = in[c].data();
            outPtr[c] = out[c].data();
        }
    }
    std::vector<std::vector<float>> in, out;
    float* inPtr[2];
    float* outPtr[2];
};

}  // namespace stress
