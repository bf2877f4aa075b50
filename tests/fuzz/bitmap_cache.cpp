// The fuzz targets link with --wrap for the headless bitmap loader: the
// editor kit loads its bitmaps on every editor construction, so once per
// session, and reading and decoding the files took most of a short
// session's time. The committed files never change while the fuzzer runs,
// so the first load of each resource goes to the real loader and later ones
// copy what it answered; a resource it could not load stays unloaded.
#include <cstdint>
#include <map>
#include <vector>

namespace {

struct Loaded {
    bool ok;
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

}  // namespace

// gui::loadBitmapResource(long, int&, int&, std::vector<uint32_t>&), as the linker names it.
#define REAL_LOADER __real__ZN3gui18loadBitmapResourceElRiS0_RSt6vectorIjSaIjEE
#define WRAPPED_LOADER __wrap__ZN3gui18loadBitmapResourceElRiS0_RSt6vectorIjSaIjEE

extern "C" bool REAL_LOADER(long resourceID, int& width, int& height, std::vector<uint32_t>& pixels);

extern "C" bool WRAPPED_LOADER(long resourceID, int& width, int& height, std::vector<uint32_t>& pixels) {
    static std::map<long, Loaded> loaded;
    auto found = loaded.find(resourceID);
    if (found == loaded.end()) {
        Loaded first{false, 0, 0, {}};
        first.ok = REAL_LOADER(resourceID, first.width, first.height, first.pixels);
        found = loaded.emplace(resourceID, std::move(first)).first;
    }
    const Loaded& bitmap = found->second;
    if (!bitmap.ok) return false;
    pixels = bitmap.pixels;
    width = bitmap.width;
    height = bitmap.height;
    return true;
}
