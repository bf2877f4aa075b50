// The editor at another scale, two ways to its first paint: decoding the
// PNG files the libraries ship (what the editor does), or drawing the
// bitmaps from the geometry when it opens (the generator's code and its
// TrueType font would then ship instead). Prints the time of each and, as
// counters, the bytes each way would add to a library.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gui/bmp_decoder.h"
#include "resources/generator/drawings.h"

namespace {

using namespace vantrel::artwork;

constexpr const char* kStems[] = {"128_background",     "129_horizontal_track", "130_horizontal_handle",
                                  "131_vertical_track", "132_vertical_handle",  "133_tab_switch"};

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void decodeShipped(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    std::vector<std::vector<unsigned char>> files;
    std::size_t bytes = 0;
    for (const char* stem : kStems) {
        files.push_back(
            readFile(std::string(VANTREL_BITMAP_DIR) + "/scaled/" + stem + "@" + std::to_string(factor) + "x.png"));
        bytes += files.back().size();
    }
    for (auto _ : state) {
        for (const auto& file : files) {
            int width = 0, height = 0;
            std::vector<uint32_t> pixels;
            if (!gui::decodeBmp(file.data(), file.size(), width, height, pixels)) state.SkipWithError("undecodable");
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.counters["shipped_bytes"] = static_cast<double>(bytes);
}

void drawAtOpen(benchmark::State& state) {
    Font font;
    if (!font.load(VANTREL_ARTWORK_FONT)) {
        state.SkipWithError("no font");
        return;
    }
    const Grid grid{static_cast<double>(state.range(0))};
    for (auto _ : state) {
        Artwork art;
        std::string error;
        if (!drawArtwork(font, grid, art, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(art.background.width());
    }
    state.counters["font_bytes"] = static_cast<double>(readFile(VANTREL_ARTWORK_FONT).size());
}

}  // namespace

BENCHMARK(decodeShipped)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(drawAtOpen)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
