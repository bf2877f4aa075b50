// The kit's format-neutral editor (CEditor) as the VST 2 layer sees an
// editor: the dispatcher's effEditGetRect, effEditOpen, effEditClose and
// effEditIdle forwarded to it, one call each, in the host's order.
#pragma once

#include <memory>

#include "platform/gui/c_editor.h"
#include "platform/vst2/a_eff_editor.h"

class EditorShim : public AEffEditor {
public:
    // Owns editor (never null) from now on; the effect registers the shim
    // with setEditor and owns the shim.
    EditorShim(AudioEffect* effect, std::unique_ptr<CEditor> editor);
    // Deletes the editor, which takes a window that is still open down.
    ~EditorShim() override;

    // effEditGetRect: the editor's size from (0, 0), in a rectangle that
    // stays at the same address for the host; answers true.
    bool getRect(ERect** rect) override;
    // effEditOpen: the editor opens in the host's window ptr; its answer.
    bool open(void* ptr) override;
    // effEditClose and effEditIdle.
    void close() override;
    void idle() override;

    CEditor& editor() const { return *view; }

    // The kit's editor behind effect's registered editor, or null.
    static CEditor* editorOf(const AudioEffect& effect);

private:
    std::unique_ptr<CEditor> view;
    ERect rect{};
};
