#include "plugins/vst3/state_stream.h"

#include <algorithm>
#include <cstdint>

namespace vantrel::vst3fx {

using product::kZoomStateSize;

bool writeState(vst3::IBStream* stream, const product::StateValues& state) {
    if (!stream) return false;
    uint8_t bytes[kZoomStateSize];
    const std::size_t size = product::encodeState(state, bytes);
    for (std::size_t done = 0; done < size;) {
        int32_t n = 0;
        if (stream->write(bytes + done, int32_t(size - done), &n) != vst3::kResultOk || n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool readState(vst3::IBStream* stream, product::StateValues& state) {
    if (!stream) return false;
    // One byte more than the longest state, to tell a longer stream from an
    // exact one.
    uint8_t bytes[kZoomStateSize + 1];
    std::size_t size = 0;
    while (size < sizeof bytes) {
        int32_t n = 0;
        const vst3::TResult result = stream->read(bytes + size, int32_t(sizeof bytes - size), &n);
        if (n > 0) size += std::size_t(std::min(n, int32_t(sizeof bytes - size)));
        // Some streams answer their end with an error code: what was read
        // counts, and a stream that fails early is short and refused.
        if (result != vst3::kResultOk || n <= 0) break;
    }
    return product::decodeState(bytes, size, state);
}

}  // namespace vantrel::vst3fx
