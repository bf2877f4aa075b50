// vantrel-artwork: draws the editor's six bitmaps into a folder, and on
// request a preview of the editor composed from them.
//
//   vantrel-artwork <outdir> [--factor F] [--png] [--preview file.png] [--scale N]
//                   [--switch 0|1] [--font file.ttf] [--verbose]
//
// --factor draws the bitmaps at F times the 1x size (1, the default, is the
// committed set); --png writes the bitmaps as PNG files named for the factor
// (128_background@2x.png), the form the editor embeds its other scales in; --scale only enlarges the preview's
// pixels.

#include "resources/generator/bmp_file.h"
#include "resources/generator/drawings.h"
#include "resources/generator/preview.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#ifndef VANTREL_ARTWORK_FONT
#error "VANTREL_ARTWORK_FONT must name the TrueType font of the labels"
#endif

using namespace vantrel::artwork;

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: vantrel-artwork <outdir> [--factor F] [--png] [--preview file.png] [--scale N]\n"
                 "                      [--switch 0|1] [--font file.ttf] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outdir, preview, fontPath = VANTREL_ARTWORK_FONT;
    int scale = 1, switchValue = 0;
    Grid grid;
    bool verbose = false, png = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--png") {
            png = true;
        } else if ((arg == "--preview" || arg == "--factor" || arg == "--scale" || arg == "--switch" ||
                    arg == "--font") &&
                   i + 1 < argc) {
            const char* value = argv[++i];
            if (arg == "--preview") {
                preview = value;
            } else if (arg == "--factor") {
                char* end = nullptr;
                grid.factor = std::strtod(value, &end);
                if (end == value || *end || !(grid.factor >= 0.5 && grid.factor <= 8)) return usage();
            } else if (arg == "--font") {
                fontPath = value;
            } else if (arg == "--switch") {
                if (std::strcmp(value, "0") != 0 && std::strcmp(value, "1") != 0) return usage();
                switchValue = value[0] - '0';
            } else if ((scale = std::atoi(value)) < 1 || scale > 16) {
                return usage();
            }
        } else if (arg.empty() || arg[0] == '-' || !outdir.empty()) {
            return usage();
        } else {
            outdir = arg;
        }
    }
    if (outdir.empty()) return usage();

    Font font;
    if (!font.load(fontPath)) {
        std::fprintf(stderr, "vantrel-artwork: cannot read font %s\n", fontPath.c_str());
        return 1;
    }
    Artwork art;
    std::string error;
    if (!drawArtwork(font, grid, art, error)) {
        std::fprintf(stderr, "vantrel-artwork: %s\n", error.c_str());
        return 1;
    }
    if (verbose) std::fputs(art.textFits.c_str(), stdout);

    const struct {
        const char* file;
        const Image& image;
    } outputs[] = {
        {"128_background.bmp", art.background},
        {"129_horizontal_track.bmp", art.horizontalTrack},
        {"130_horizontal_handle.bmp", art.horizontalHandle},
        {"131_vertical_track.bmp", art.verticalTrack},
        {"132_vertical_handle.bmp", art.verticalHandle},
        {"133_tab_switch.bmp", art.tabSwitch},
    };
    for (const auto& o : outputs) {
        std::string path = outdir + "/" + o.file;
        if (png) {
            // 128_background@2x.png: one folder can hold every scale.
            char suffix[32] = "";
            if (grid.factor != 1.0) std::snprintf(suffix, sizeof suffix, "@%gx", grid.factor);
            path.replace(path.size() - 4, 4, std::string(suffix) + ".png");
        }
        if (!(png ? writePng(path, o.image, 1) : writeBmp(path, o.image))) {
            std::fprintf(stderr, "vantrel-artwork: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!preview.empty() && !writePng(preview, composePreview(art, switchValue, grid), scale)) {
        std::fprintf(stderr, "vantrel-artwork: cannot write %s\n", preview.c_str());
        return 1;
    }
    return 0;
}
