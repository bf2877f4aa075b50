// The calls of Effect carried over a pair of byte streams (pipes) between
// the native render command and the Windows program under Wine that runs a
// DLL: requests one way, answers the other, in the byte order both share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/render/effect.h"

namespace vantrel::render::wire {

enum Request : uint32_t { kStart = 1, kProcess = 2, kStop = 3 };

// One side of the streams; every call false once a stream fails or ends.
class Stream {
public:
    Stream(FILE* in, FILE* out) : in(in), out(out) {}
    bool put(const void* data, std::size_t bytes);
    bool get(void* data, std::size_t bytes);
    bool putString(const std::string& text);
    bool getString(std::string& text);
    template <typename T>
    bool putValue(T value) {
        return put(&value, sizeof value);
    }
    template <typename T>
    bool getValue(T& value) {
        return get(&value, sizeof value);
    }
    bool flush() { return std::fflush(out) == 0; }

private:
    FILE* in;
    FILE* out;
};

bool putSettings(Stream& stream, const EffectSettings& settings);
bool getSettings(Stream& stream, EffectSettings& settings);

// The Windows program's side: loads the DLL at `path` and answers requests
// on stdin/stdout until the input ends. Its status: 0 when the streams ended
// cleanly, 1 when the DLL would not load (said on the stream first).
int serveEffect(const std::string& path);

}  // namespace vantrel::render::wire
