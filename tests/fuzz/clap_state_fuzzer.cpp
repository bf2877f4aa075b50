// libFuzzer target: any byte stream as a saved CLAP state, handed out in
// chunks of a size the input picks. A stream the plug-in accepts must be
// exactly what it saves again; one it refuses must leave every value as it
// was.
#include <cstdlib>
#include <vector>

#include "plugins/clap/param_table.h"
#include "tests/fuzz/clap_fuzz_support.h"

using namespace vantrel::claptest;

namespace {

std::vector<double> values(const Instance& instance) {
    std::vector<double> v;
    for (const vantrel::clapfx::ParamEntry& entry : vantrel::clapfx::kParamTable) v.push_back(instance.value(entry.id));
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static Host host;
    static Instance instance(host, kStereoId.c_str(), vantrel::clapfuzz::factory());
    const std::size_t chunk = 1 + data[0] % 16;
    const std::size_t failAt = data[0] & 0x80 ? size / 2 : SIZE_MAX;
    const std::vector<uint8_t> stream(data + 1, data + size);

    const std::vector<double> before = values(instance);
    InStream in(stream, chunk, failAt);
    if (!instance.state()->load(instance.plugin(), in.stream())) {
        if (values(instance) != before) std::abort();
        return 0;
    }
    OutStream out;
    if (!instance.state()->save(instance.plugin(), out.stream()) || out.bytes != stream) std::abort();
    return 0;
}
