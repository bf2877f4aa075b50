// The editor as the VST 2 layer sees it: what the dispatcher forwards the
// editor opcodes to. The GUI kit's editor base derives from it.
#pragma once

#include "vst2_abi.h"

class AudioEffect;

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect) : effect(effect) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    // effEditGetRect: stores a pointer to the editor's rectangle.
    virtual bool getRect(ERect** rect) {
        *rect = nullptr;
        return false;
    }
    // effEditOpen: ptr is the host's parent window.
    virtual bool open(void* ptr) {
        systemWindow = ptr;
        return false;
    }
    // effEditClose
    virtual void close() { systemWindow = nullptr; }
    // effEditIdle
    virtual void idle() {}

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};
