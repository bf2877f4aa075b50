// A committed bitmap file as a test hands it to the kit, the way the editor
// hands its own: the resource ID with the bytes of VANTREL_BITMAP_DIR's
// <id>_<name>.bmp, read once and kept for the program's life. An ID without
// a file, or a file that cannot be read, gives no bytes.
#pragma once

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gui/bitmap_resource.h"
#include "tests/artwork/bitmap_table.h"

#ifndef VANTREL_BITMAP_DIR
#error "VANTREL_BITMAP_DIR names the folder of the committed bitmaps"
#endif

namespace kit_test {

inline gui::BitmapResource committedBitmap(long id) {
    static std::mutex lock;
    static std::map<long, std::vector<unsigned char>> files;
    gui::BitmapResource resource;
    resource.id = id;
    const char* file = vantrel::artwork_test::bitmapFile(static_cast<int>(id));
    if (!file) return resource;
    const std::lock_guard<std::mutex> hold(lock);
    auto found = files.find(id);
    if (found == files.end()) {
        std::ifstream in(std::string(VANTREL_BITMAP_DIR) + "/" + file, std::ios::binary);
        found = files.emplace(id, std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {})).first;
    }
    resource.name = file;
    resource.data = found->second.empty() ? nullptr : found->second.data();
    resource.size = found->second.size();
    return resource;
}

}  // namespace kit_test
