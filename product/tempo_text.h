// The tempo's texts: "auto" for a tempo that follows the host, the editor's
// tempo field for a parameter value, and the reading of a tempo the user
// typed (the editor's field and the hosts' text entry alike).
#pragma once

#include <cstddef>

namespace vantrel::product {

// What a tempo of 0 shows when the host provides the tempo, and what a user
// types to follow it.
constexpr const char* kTempoAutoText = "auto";

// Writes the tempo field's text for a tempo parameter value into text
// (size bytes, always terminated): "auto" when the value is exactly 0 and
// the host provides the tempo (the tempo then follows the host's), otherwise
// the tempo it stands for in bpm.
void formatTempoText(float value, bool hostProvidesTempo, char* text, std::size_t size);

enum class TypedTempoResult {
    kAccepted,  // value holds the tempo parameter value
    kNoNumber,  // the text holds no number: answer "bad"
    kZero,      // the number is zero: answer "very bad"
};

struct TypedTempo {
    TypedTempoResult result;
    float value;  // only meaningful when accepted; never clamped
};

// Reads the first number of a typed text as a tempo in bpm. A negative
// tempo counts as its absolute value; tempos outside 39..480 give values
// outside 0..1.
TypedTempo parseTypedTempo(const char* text);

extern const char* const kTempoTextBad;
extern const char* const kTempoTextVeryBad;

}  // namespace vantrel::product
