#include "engine/parameter_text.h"

#include <cstdio>

#include "engine/SyncRateTable.h"
#include "engine/parameters.h"

namespace vantrel {

bool formatParameterDisplay(int32_t index, float value, bool hostProvidesTempo, char* text, std::size_t size) {
    if (!isParameterIndex(index) || !text || size == 0) return false;
    switch (index) {
        case kRate:
            std::snprintf(text, size, "%s", rateLabelFor(value));
            break;
        case kTempo:
            if (followsHostTempo(value, hostProvidesTempo ? 1 : 0))
                std::snprintf(text, size, "%s", kTempoAutoText);
            else
                std::snprintf(text, size, "%.3f", tempoBpmFromValue(value));
            break;
        case kSmoothing:
            std::snprintf(text, size, "%.0f %%", double(value) * 100.0);
            break;
        default:
            std::snprintf(text, size, "%.3f", double(value));
            break;
    }
    return true;
}

}  // namespace vantrel
