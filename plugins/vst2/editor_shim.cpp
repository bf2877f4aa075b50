#include "plugins/vst2/editor_shim.h"

#include <utility>

#include "platform/vst2/audio_effect.h"

EditorShim::EditorShim(AudioEffect* effect, std::unique_ptr<CEditor> editor)
    : AEffEditor(effect), view(std::move(editor)) {}

EditorShim::~EditorShim() = default;

bool EditorShim::getRect(ERect** r) {
    rect.top = 0;
    rect.left = 0;
    rect.right = static_cast<int16_t>(view->getWidth());
    rect.bottom = static_cast<int16_t>(view->getHeight());
    *r = &rect;
    return true;
}

bool EditorShim::open(void* ptr) {
    AEffEditor::open(ptr);
    return view->open(ptr);
}

void EditorShim::close() {
    view->close();
    AEffEditor::close();
}

void EditorShim::idle() { view->idle(); }

CEditor* EditorShim::editorOf(const AudioEffect& effect) {
    auto* shim = dynamic_cast<EditorShim*>(effect.getEditor());
    return shim ? &shim->editor() : nullptr;
}
