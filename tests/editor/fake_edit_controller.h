// An edit controller for the editor's native tests: it stores values as an
// adaptor does, records every edit it receives, answers the host-tempo
// question as told and raises the coefficients' flag on request. Its rate
// text is its own ("rate 0.500"), so that a test sees the editor show the
// controller's text rather than one of its own making.
#pragma once

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "editor/edit_controller.h"
#include "engine/parameters.h"

namespace editor_test {

struct Edit {
    enum Kind { kBegin, kPerform, kEnd } kind;
    int32_t index;
    float value;  // kPerform only
    bool operator==(const Edit& o) const {
        return kind == o.kind && index == o.index && (kind != kPerform || value == o.value);
    }
};

class FakeEditController : public vantrel::EditController {
public:
    explicit FakeEditController(bool hostProvidesTempo = true) : providesTempo(hostProvidesTempo) {
        values[kRate] = vantrel::kDefaultRate;
        values[kTempo] = hostProvidesTempo ? 0.0f : vantrel::kFallbackTempoValue;
        values[kSmoothing] = vantrel::kDefaultSmoothing;
        for (int32_t i = kA0; i <= kB2; ++i) values[i] = vantrel::kDefaultCoefficient;
    }

    float parameterValue(int32_t index) const override { return values[index].load(); }
    void parameterText(int32_t index, char* text, std::size_t size) const override {
        std::snprintf(text, size, index == kRate ? "rate %.3f" : "%.3f", double(parameterValue(index)));
    }
    void beginEdit(int32_t index) override { record({Edit::kBegin, index, 0.0f}); }
    void performEdit(int32_t index, float value) override {
        values[index].store(value);
        record({Edit::kPerform, index, value});
    }
    void endEdit(int32_t index) override { record({Edit::kEnd, index, 0.0f}); }
    bool hostProvidesTempo() const override { return providesTempo; }
    bool takeCoefficientsMoved() override { return coefficientsMoved.exchange(false); }

    // The plug-in's side: a value stored without the editor hearing of it.
    void store(int32_t index, float value) { values[index].store(value); }

    std::vector<Edit> edits() const {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }
    void clearEdits() {
        std::lock_guard<std::mutex> lock(mutex);
        received.clear();
    }

    std::atomic<bool> coefficientsMoved{false};

private:
    void record(const Edit& edit) {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(edit);
    }

    std::atomic<float> values[kNumParams];
    bool providesTempo;
    mutable std::mutex mutex;
    std::vector<Edit> received;
};

// The text the fake gives for a rate value.
inline std::string rateText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "rate %.3f", double(value));
    return text;
}

}  // namespace editor_test
