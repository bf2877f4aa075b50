// The editor base of the kit, between the VST 2 editor and the plug-in's
// editor: it registers with the effect, answers the rectangle, keeps the host
// window, and runs the idle that redraws what changed.
//
// Threads: postUpdate may be called from any thread (an atomic flag); all
// other members belong to the user-interface thread.
#pragma once

#include <atomic>

#include "platform/vst2/AEffEditor.h"
#include "platform/vst2/vst2_abi.h"

class AudioEffect;
class CFrame;

class AEffGUIEditor : public AEffEditor {
public:
    // Registers with effect (effect->setEditor(this)), which then owns it.
    explicit AEffGUIEditor(AudioEffect* effect);
    // Deletes a frame that is still open, taking its window down.
    ~AEffGUIEditor() override;

    // Stores &rect; answers true.
    bool getRect(ERect** rect) override;
    // Stores the host window and answers true; the subclass builds the frame
    // after calling it.
    bool open(void* ptr) override;
    // close() is AEffEditor's (it forgets the host window); the subclass
    // deletes its frame.

    // When not already inside this idle: consumes a posted update (calling
    // update()) and lets the frame idle: the backend handles its pending
    // events, then every control whose value changed is redrawn.
    void idle() override;

    // A parameter changed; nothing here.
    virtual void setParameter(VstInt32 index, float value);
    // Called by idle() for a posted update; nothing here.
    virtual void update() {}
    // Posts an update for the next idle().
    void postUpdate() { updateFlag.store(true, std::memory_order_release); }
    bool isUpdatePosted() const { return updateFlag.load(std::memory_order_acquire); }

    // Lets the editor idle from inside the kit's mouse tracking (each
    // reported change), which also passes through the backend's events.
    virtual void doIdleStuff();

    CFrame* getFrame() const { return frame; }
    void* getSystemWindow() const { return systemWindow; }

protected:
    ERect rect{};
    CFrame* frame = nullptr;

private:
    std::atomic<bool> updateFlag{false};
    bool inIdle = false;
};
