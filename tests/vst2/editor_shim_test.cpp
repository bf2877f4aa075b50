// The VST 2 editor shim: each effEdit* opcode reaches the kit's editor once,
// in the host's order, with the host's window, and the answers the host
// gets are the editor's (its size, whether it opened).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/c_editor.h"
#include "platform/vst2/audio_effect.h"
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
