#include "plugins/vst2/editor_shim.h"

#include <utility>

#include "platform/gui/display_scale.h"
#include "platform/vst2/audio_effect_x.h"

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
    view->setScaleFactor(gui::displayScaleFactor(ptr));
    const bool opened = view->open(ptr);
    followSize();
    return opened;
}

void EditorShim::close() {
    view->close();
    AEffEditor::close();
}

void EditorShim::idle() {
    view->idle();
    followSize();
}

void EditorShim::followSize() {
    // Only once the host has asked: before that it learns the size from
    // effEditGetRect.
    if (rect.right == 0 && rect.bottom == 0) return;
    const auto width = static_cast<int16_t>(view->getWidth()), height = static_cast<int16_t>(view->getHeight());
    if (width == rect.right && height == rect.bottom) return;
    rect.right = width;
    rect.bottom = height;
    if (auto* host = dynamic_cast<AudioEffectX*>(effect)) host->sizeWindow(width, height);
}

CEditor* EditorShim::editorOf(const AudioEffect& effect) {
    auto* shim = dynamic_cast<EditorShim*>(effect.getEditor());
    return shim ? &shim->editor() : nullptr;
}
