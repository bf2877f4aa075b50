// A control listener that records every change it hears, shared by the
// kit's headless and Win32 tests.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/vstgui.h"

namespace kit_test {

struct Heard {
    long tag;
    float value;
};

class RecordingListener : public CControlListener {
public:
    void valueChanged(CDrawContext* context, CControl* control) override {
        heard.push_back({control->getTag(), control->getValue()});
        gestures += 'c';
        lastContext = context;
        control->update(context);
    }
    void controlBeginEdit(CControl*) override { gestures += 'b'; }
    void controlEndEdit(CControl*) override { gestures += 'e'; }
    std::vector<Heard> heard;
    // 'b' for each gesture begun, 'c' for each change, 'e' for each end.
    std::string gestures;
    CDrawContext* lastContext = nullptr;
};

}  // namespace kit_test
