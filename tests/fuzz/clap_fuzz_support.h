// What the CLAP fuzz targets share: an instance of each plug-in made by the
// factory linked in, and a reader over the fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "tests/clap/clap_host.h"
#include "tests/clap/clap_ids.h"

extern "C" const clap::PluginEntry clap_entry;

namespace vantrel::clapfuzz {

inline const clap::PluginFactory* factory() {
    return static_cast<const clap::PluginFactory*>(clap_entry.get_factory(clap::kPluginFactoryId));
}

// Takes values off the front of the input; zeros once it runs out.
class Bytes {
public:
    Bytes(const uint8_t* data, std::size_t size) : at(data), left(size) {}
    template <typename T>
    T take() {
        T value{};
        const std::size_t n = left < sizeof value ? left : sizeof value;
        std::memcpy(&value, at, n);
        at += n;
        left -= n;
        return value;
    }
    bool empty() const { return left == 0; }

private:
    const uint8_t* at;
    std::size_t left;
};

}  // namespace vantrel::clapfuzz
