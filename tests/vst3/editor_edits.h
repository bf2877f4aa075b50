// What the VST 3 editor tests expect of a drag of the rate slider up from
// its default, on the host's side: one edit of the rate through the
// component handler (begin, at least one perform, end, nothing else), whose
// last value is the controller's value now.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/vst3/vst3_host.h"
#include "tests/vst3/vst3_kinds.h"

namespace vantrel::vst3test {

inline void expectOneRateDrag(const ComponentHandler& handler, vst3::IEditController& controller) {
    const std::vector<ComponentHandler::Call>& calls = handler.calls;
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front().kind, 'b');
    EXPECT_EQ(calls.back().kind, 'e');
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].id, kRateId) << "call " << i;
        if (i > 0 && i + 1 < calls.size()) {
            EXPECT_EQ(calls[i].kind, 'p') << "call " << i;
        }
    }
    const double last = calls[calls.size() - 2].value;
    EXPECT_EQ(last, controller.getParamNormalized(kRateId));
    EXPECT_GT(last, 7.0 / 23.0) << "moved up from the default entry";
}

}  // namespace vantrel::vst3test
