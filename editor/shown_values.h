// What an adaptor's editor window was last told of each parameter: at each
// idle the values the host or the audio side changed since are handed to
// the editor (setParameter), before it handles its events and redraws.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "editor/edit_controller.h"
#include "engine/parameters.h"
#include "platform/gui/c_editor.h"

namespace vantrel {

class ShownValues {
public:
    // NaN: the first idle tells the editor every value.
    ShownValues() {
        for (float& value : shown) value = std::numeric_limits<float>::quiet_NaN();
    }

    // Tells editor each value of controller that differs (to the bit) from
    // the one it was last told, then idles it.
    void idle(const EditController& controller, CEditor& editor) {
        for (int32_t i = 0; i < kNumParams; ++i) {
            const float value = controller.parameterValue(i);
            if (std::memcmp(&value, &shown[i], sizeof value) != 0) {
                shown[i] = value;
                editor.setParameter(i, value);
            }
        }
        editor.idle();
    }

private:
    float shown[kNumParams];
};

}  // namespace vantrel
