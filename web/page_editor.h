// The plug-in's editor in the page: the editor over a controller that holds
// the parameter values the page plays with. The user's edits queue up for
// the page, which hands them to the audio worklet; the coefficients the
// worklet reports come back through setParameter.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "editor/edit_controller.h"
#include "editor/vantrel_editor.h"
#include "engine/parameters.h"

namespace vantrel::web {

struct Edit {
    int32_t index;
    float value;
};

class PageController : public EditController {
public:
    float parameterValue(int32_t index) const override;
    void parameterText(int32_t index, char* text, std::size_t size) const override;
    void beginEdit(int32_t) override {}
    void performEdit(int32_t index, float value) override;
    void endEdit(int32_t) override {}
    // The page's transport always gives the tempo ("auto" follows it).
    bool hostProvidesTempo() const override { return true; }
    bool takeCoefficientsMoved() override { return moved.exchange(false); }

    // A value from the page or the audio (a coefficient raises the motion flag).
    void set(int32_t index, float value);
    std::vector<Edit> edits;

private:
    float values[kNumParams] = {};
    bool known[kNumParams] = {};
    std::atomic<bool> moved{false};
};

class PageEditor {
public:
    PageEditor();
    ~PageEditor();
    PageController controller;
    VantrelEditor editor{controller};
};

}  // namespace vantrel::web
