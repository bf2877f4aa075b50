// What the editor tests expect on the host's side of a user's edit: the
// gesture of one parameter, begin, values, end, delivered by the next
// process call (active plug-in) or params.flush (inactive).
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/clap/clap_host.h"

namespace vantrel::claptest {

// events holds one gesture of id: a begin, at least one value, an end, and
// nothing else; returns the last value.
inline double expectOneGesture(const std::vector<RecordedEvent>& events, clap::Id id) {
    EXPECT_GE(events.size(), 3u);
    if (events.size() < 3) return -1.0;
    EXPECT_EQ(events.front().type, clap::kEventParamGestureBegin);
    EXPECT_EQ(events.back().type, clap::kEventParamGestureEnd);
    double last = -1.0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].id, id) << "event " << i;
        if (i > 0 && i + 1 < events.size()) {
            EXPECT_EQ(events[i].type, clap::kEventParamValue) << "event " << i;
            last = events[i].value;
        }
    }
    return last;
}

// The plug-in's editor extension, the host window handed to it and the
// idle calls a host's timer would make.
struct EditorSession {
    Host& host;
    Instance& instance;
    const clap::PluginGui* gui = nullptr;
    const clap::PluginTimerSupport* timers = nullptr;

    EditorSession(Host& h, Instance& i)
        : host(h),
          instance(i),
          gui(i.extension<clap::PluginGui>(clap::kExtGui)),
          timers(i.extension<clap::PluginTimerSupport>(clap::kExtTimerSupport)) {}
    // The host's timer fired (the id our host hands out).
    void tick() { timers->on_timer(instance.plugin(), 7); }
    // The edits since the last call, as a host collects them: from the next
    // process call while the plug-in is active, else from params.flush.
    std::vector<RecordedEvent> deliveredEdits() {
        OutputRecorder out;
        if (!instance.isActive()) {
            instance.params()->flush(instance.plugin(), nullptr, out.list());
            return out.events;
        }
        float silence[2][16] = {};
        float* io[2] = {silence[0], silence[1]};
        instance.process(io, io, 2, 16, nullptr, nullptr, &out);
        std::vector<RecordedEvent> edits;
        for (const RecordedEvent& e : out.events) {
            if (e.time == 0) edits.push_back(e);  // the coefficients' motion comes at the block's end
        }
        return edits;
    }
};

// The host's next collection delivers one gesture of id, whose last value is the
// parameter's value now, above from; the one after delivers nothing.
inline void expectDragDelivered(EditorSession& session, clap::Id id, double from) {
    const double last = expectOneGesture(session.deliveredEdits(), id);
    EXPECT_EQ(float(last), float(session.instance.value(id)));
    EXPECT_GT(last, from);
    EXPECT_TRUE(session.deliveredEdits().empty()) << "delivered once";
}

}  // namespace vantrel::claptest
