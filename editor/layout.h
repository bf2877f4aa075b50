// Where the editor's controls sit, their tags and defaults. Sizes that follow
// from a bitmap are computed from the loaded bitmap when the control is
// built; only the fixed places are here. The bitmap IDs are the resources'
// (resources/bitmap_ids.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::editor_layout {

// Control tags that are not parameter indices.
constexpr int32_t kTabSwitchTag = 133;
constexpr int32_t kTempoTextTag = 333;

// Horizontal sliders (rate, tempo, smoothing): top-left of the first one,
// the step down to the next, and the handle's leftmost position.
constexpr int kHorizontalSliderLeft = 138;
constexpr int kHorizontalSliderTop = 60;
constexpr int kHorizontalSliderStep = 40;
constexpr int kHorizontalSliderMinPos = 139;

// Vertical sliders (a0, a1, a2, b1, b2): top-left of the first one, the step
// right to the next, and the handle's topmost position.
constexpr int kVerticalSliderLeft = 134;
constexpr int kVerticalSliderTop = 193;
constexpr int kVerticalSliderStep = 48;
constexpr int kVerticalSliderMinPos = 194;

// The two-tab switch: top-left corner and positions.
constexpr int kTabSwitchLeft = 158;
constexpr int kTabSwitchTop = 11;
constexpr int kTabSwitchPositions = 2;
// A switch value at or above this is the maker's tab.
constexpr float kTabSwitchThreshold = 0.5f;

// The three text fields (rate, tempo, smoothing): fixed size, one beside
// each horizontal slider.
constexpr int kTextFieldLeft = 348;
constexpr int kTextFieldTop = 62;
constexpr int kTextFieldStep = 40;
constexpr int kTextFieldWidth = 81;
constexpr int kTextFieldHeight = 12;

// Slider defaults: the value of the reset gesture.
constexpr float kRateSliderDefault = 0.333f;
constexpr float kTempoSliderDefault = 0.0f;
constexpr float kSmoothingSliderDefault = 1.0f / 3.0f;

// Working text sizes, terminator included. The rate label holds the rate's
// display text (the longest label is "infinity").
constexpr int kTempoTextSize = 256;
constexpr std::size_t kRateLabelSize = 16;

}  // namespace vantrel::editor_layout
