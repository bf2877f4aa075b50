// A control listener that records every change it hears, shared by the
// kit's headless and Win32 tests.
#pragma once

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
        lastContext = context;
        control->update(context);
    }
    std::vector<Heard> heard;
    CDrawContext* lastContext = nullptr;
};

}  // namespace kit_test
