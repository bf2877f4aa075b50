#include "platform/gui/c_editor.h"

#include <utility>

#include "platform/gui/c_frame.h"

CEditor::~CEditor() {
    delete frame;
    frame = nullptr;
}

bool CEditor::open(void* parent) {
    parentWindow = parent;
    return true;
}

void CEditor::close() {
    delete frame;
    frame = nullptr;
    parentWindow = nullptr;
}

void CEditor::idle() {
    if (inIdle) return;
    inIdle = true;
    // A new scale rebuilds the frame: never under input the frame is still
    // handling (an idle from a reported change, or a host that idles the
    // editor from inside the callback the change made); the next idle does it.
    if (requestedFactor > 0.0 && !(frame && frame->isHandlingInput()))
        setScaleFactor(std::exchange(requestedFactor, 0.0));
    if (updateFlag.exchange(false, std::memory_order_acq_rel)) update();
    if (frame) frame->idle();
    inIdle = false;
}

bool CEditor::setScaleFactor(double factor) {
    // Also false for NaN.
    if (!(factor > 0.0 && factor < 1e6)) return false;
    scaleFactor = factor;
    const int next = supportedScale(factor);
    if (next < 1 || next == scale) return false;
    scale = next;
    if (frame) {
        void* parent = parentWindow;
        close();
        open(parent);
    }
    return true;
}

void CEditor::setParameter(int32_t, float) {}

void CEditor::doIdleStuff() { idle(); }
