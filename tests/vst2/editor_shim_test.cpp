// The VST 2 editor shim: each effEdit* opcode reaches the kit's editor once,
// in the host's order, with the host's window, and the answers the host
// gets are the editor's (its size, whether it opened).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/c_editor.h"
#include "platform/vst2/audio_effect.h"
#include "platform/vst2/audio_effect_x.h"
#include "plugins/vst2/editor_shim.h"

namespace {

// An editor that records what it is asked and opens when told to.
class RecordingEditor : public CEditor {
public:
    RecordingEditor(std::vector<std::string>& calls, int width, int height) : calls(calls) { setSize(width, height); }
    ~RecordingEditor() override { calls.push_back("deleted"); }
    bool open(void* parent) override {
        calls.push_back("open");
        openedIn = parent;
        CEditor::open(parent);
        return opens;
    }
    void close() override {
        calls.push_back("close");
        CEditor::close();
    }
    void idle() override { calls.push_back("idle"); }

    std::vector<std::string>& calls;
    bool opens = true;
    void* openedIn = nullptr;
};

struct ShimFixture {
    explicit ShimFixture(int width = 483, int height = 354) {
        auto owned = std::make_unique<RecordingEditor>(calls, width, height);
        editor = owned.get();
        effect->setEditor(new EditorShim(effect.get(), std::move(owned)));
    }
    VstIntPtr dispatch(VstInt32 opcode, void* ptr = nullptr) {
        AEffect* record = effect->getAeffect();
        return record->dispatcher(record, opcode, 0, 0, ptr, 0.0f);
    }
    std::vector<std::string> calls;
    std::unique_ptr<AudioEffect> effect = std::make_unique<AudioEffect>(nullptr, 1, 8);
    RecordingEditor* editor = nullptr;
};

TEST(EditorShim, TheRectangleIsTheEditorsSizeAtOneAddress) {
    const struct { int width, height; } sizes[] = {{483, 354}, {1, 1}, {0, 0}, {32767, 200}};
    for (const auto& size : sizes) {
        ShimFixture f(size.width, size.height);
        EXPECT_TRUE(f.effect->getAeffect()->flags & effFlagsHasEditor);
        ERect* first = nullptr;
        ERect* second = nullptr;
        ASSERT_EQ(f.dispatch(effEditGetRect, &first), 1);
        ASSERT_EQ(f.dispatch(effEditGetRect, &second), 1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->top, 0);
        EXPECT_EQ(first->left, 0);
        EXPECT_EQ(first->right, size.width);
        EXPECT_EQ(first->bottom, size.height);
        // A host without a place for the answer gets 0.
        EXPECT_EQ(f.dispatch(effEditGetRect, nullptr), 0);
        EXPECT_TRUE(f.calls.empty());
    }
}

TEST(EditorShim, OpenIdleAndCloseReachTheEditorInTheHostsOrder) {
    ShimFixture f;
    int window = 0;
    EXPECT_EQ(f.dispatch(effEditOpen, &window), 1);
    EXPECT_EQ(f.editor->openedIn, &window);
    EXPECT_EQ(f.editor->getParentWindow(), &window);
    f.dispatch(effEditIdle);
    f.dispatch(effEditIdle);
    EXPECT_EQ(f.dispatch(effEditClose), 0);
    EXPECT_EQ(f.editor->getParentWindow(), nullptr);
    f.editor->opens = false;
    EXPECT_EQ(f.dispatch(effEditOpen, &window), 0);  // the editor's answer
    const std::vector<std::string> expected = {"open", "idle", "idle", "close", "open"};
    EXPECT_EQ(f.calls, expected);
}

// The host's resize requests (audioMasterSizeWindow: width, height).
std::vector<std::pair<VstInt32, VstIntPtr>> gResizes;
VstIntPtr VSTCALLBACK recordResizes(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr value, void*, float) {
    if (opcode == audioMasterSizeWindow) gResizes.push_back({index, value});
    return 0;
}

// An editor drawn at any whole scale.
class ScalingEditor : public RecordingEditor {
public:
    using RecordingEditor::RecordingEditor;
    int supportedScale(double factor) const override { return static_cast<int>(factor); }
};

// The editor's size changes (a new scale) after the host asked for it: the
// host is asked once to resize, and effEditGetRect answers the new size;
// before the host asks, it is not asked to resize.
TEST(EditorShim, ASizeChangeAfterTheHostAskedIsOneResizeRequest) {
    gResizes.clear();
    std::vector<std::string> calls;
    AudioEffectX effect(recordResizes, 1, 8);
    auto owned = std::make_unique<ScalingEditor>(calls, 300, 200);
    ScalingEditor* editor = owned.get();
    effect.setEditor(new EditorShim(&effect, std::move(owned)));
    AEffect* record = effect.getAeffect();
    const auto dispatch = [&](VstInt32 opcode, void* ptr = nullptr) {
        return record->dispatcher(record, opcode, 0, 0, ptr, 0.0f);
    };
    editor->setScaleFactor(2.0);
    dispatch(effEditIdle);
    EXPECT_TRUE(gResizes.empty()) << "the host has not asked yet";
    ERect* rect = nullptr;
    ASSERT_EQ(dispatch(effEditGetRect, &rect), 1);
    EXPECT_EQ(rect->right, 600);
    editor->setScaleFactor(3.0);
    dispatch(effEditIdle);
    dispatch(effEditIdle);
    ASSERT_EQ(gResizes.size(), 1u);
    EXPECT_EQ(gResizes[0], std::make_pair(VstInt32(900), VstIntPtr(600)));
    ASSERT_EQ(dispatch(effEditGetRect, &rect), 1);
    EXPECT_EQ(rect->right, 900);
    EXPECT_EQ(rect->bottom, 600);
}

TEST(EditorShim, TheEffectDeletesTheEditorWithTheShim) {
    ShimFixture f;
    EXPECT_EQ(EditorShim::editorOf(*f.effect), f.editor);
    std::vector<std::string>& calls = f.calls;
    f.effect.reset();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front(), "deleted");
    AudioEffect bare(nullptr, 1, 8);
    EXPECT_EQ(EditorShim::editorOf(bare), nullptr);
}

}  // namespace
