#include "web/page_editor.h"

#include "platform/gui/c_frame.h"
#include "platform/gui/web/frame_platform_web.h"
#include "product/parameter_text.h"

#define VANTREL_EXPORT extern "C" __attribute__((used, visibility("default")))

namespace vantrel::web {

float PageController::parameterValue(int32_t index) const {
    if (!isParameterIndex(index)) return 0.0f;
    return known[index] ? values[index] : kParameterDefaults[index];
}

void PageController::parameterText(int32_t index, char* text, std::size_t size) const {
    product::formatValue(index, parameterValue(index), hostProvidesTempo(), text, size);
}

void PageController::performEdit(int32_t index, float value) {
    if (!isParameterIndex(index)) return;
    values[index] = value;
    known[index] = true;
    edits.push_back({index, value});
}

void PageController::set(int32_t index, float value) {
    if (!isParameterIndex(index)) return;
    values[index] = value;
    known[index] = true;
    if (index >= kA0) moved = true;
}

PageEditor::PageEditor() { editor.open(nullptr); }
PageEditor::~PageEditor() { editor.close(); }

}  // namespace vantrel::web

using vantrel::web::PageEditor;

namespace {
gui::WebFramePlatform* platformOf(PageEditor* e) {
    CFrame* frame = e->editor.getFrame();
    return frame ? dynamic_cast<gui::WebFramePlatform*>(&frame->platform()) : nullptr;
}
}  // namespace

VANTREL_EXPORT PageEditor* vt_editor_new() { return new PageEditor(); }
VANTREL_EXPORT void vt_editor_free(PageEditor* e) { delete e; }
VANTREL_EXPORT int32_t vt_editor_width(PageEditor* e) { return e->editor.getWidth(); }
VANTREL_EXPORT int32_t vt_editor_height(PageEditor* e) { return e->editor.getHeight(); }
// Idles the editor (redraws what changed); 1 when something was shown since the last call.
VANTREL_EXPORT int32_t vt_editor_idle(PageEditor* e) {
    e->editor.idle();
    gui::WebFramePlatform* p = platformOf(e);
    return p && !p->takeShown().isEmpty() ? 1 : 0;
}
// The back buffer: width x height pixels 0x00RRGGBB, rows top-down.
VANTREL_EXPORT const uint32_t* vt_editor_pixels(PageEditor* e) {
    gui::WebFramePlatform* p = platformOf(e);
    return p ? p->pixels() : nullptr;
}
// kind: 0 down, 1 move, 2 up; buttons as the kit's CButtonState bits.
VANTREL_EXPORT void vt_editor_pointer(PageEditor* e, int32_t kind, int32_t x, int32_t y, int32_t buttons) {
    CFrame* frame = e->editor.getFrame();
    if (!frame) return;
    const CPoint where(x, y);
    if (kind == 0)
        frame->mouseDown(where, buttons);
    else if (kind == 1)
        frame->mouseMoved(where, buttons);
    else
        frame->mouseUp(where, buttons);
}
// The page's input ended: with its text (report 1) or cancelled (0).
VANTREL_EXPORT void vt_editor_end_text_edit(PageEditor* e, const char* text, int32_t report) {
    gui::WebFramePlatform* p = platformOf(e);
    CFrame* frame = e->editor.getFrame();
    if (!p || !frame || !frame->getEditingTextEdit()) return;
    p->setTextEditContent(text);
    frame->endTextEdit(report != 0);
}
VANTREL_EXPORT void vt_editor_set_parameter(PageEditor* e, int32_t index, float value) {
    e->controller.set(index, value);
    e->editor.setParameter(index, value);
}
// The user's next edit since the last call: 1 with index and value, 0 when none is left.
VANTREL_EXPORT int32_t vt_editor_take_edit(PageEditor* e, int32_t* index, float* value) {
    auto& edits = e->controller.edits;
    if (edits.empty()) return 0;
    *index = edits.front().index;
    *value = edits.front().value;
    edits.erase(edits.begin());
    return 1;
}
