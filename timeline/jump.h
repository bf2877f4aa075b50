// When a host's position counts as a jump: the one tolerance every format
// shares.
#pragma once

#include <cmath>

namespace vantrel {

// A host's position this many beats (quarter notes) or less from where the
// timeline carried it is the host's rounding, not a jump. Ardour rounds its
// positions to its ticks (1/1920 beat) and was seen up to 17 samples off
// (about two ticks at 120 bpm, 48 kHz) in the positions it sends every
// block; a 128th of a beat (15 ticks) keeps that rounding well inside while
// any locate a user makes moves further.
constexpr double kJumpToleranceBeats = 1.0 / 128.0;

// True for a distance in beats beyond the tolerance; NaN counts as a jump.
inline bool isJump(double distanceBeats) { return !(std::fabs(distanceBeats) <= kJumpToleranceBeats); }

}  // namespace vantrel
