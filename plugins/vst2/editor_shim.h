// The kit's format-neutral editor (CEditor) as the VST 2 layer sees an
// editor: the dispatcher's effEditGetRect, effEditOpen, effEditClose and
// effEditIdle forwarded to it, one call each, in the host's order. VST 2
// gives no scale factor: the editor opens at the one the window system asks
// of the host's window (its DPI on Windows, Xft.dpi on X11), and when its
// size changes after the host asked for it (a new DPI, another scale) the
// host is asked to resize (audioMasterSizeWindow).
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
    // effEditOpen: the editor opens in the host's window ptr at that
    // window's scale; its answer.
    bool open(void* ptr) override;
    // effEditClose and effEditIdle.
    void close() override;
    void idle() override;

    CEditor& editor() const { return *view; }

    // The kit's editor behind effect's registered editor, or null.
    static CEditor* editorOf(const AudioEffect& effect);

private:
    // Asks the host for the editor's size when it is not the one last told.
    void followSize();

    std::unique_ptr<CEditor> view;
    ERect rect{};
};
