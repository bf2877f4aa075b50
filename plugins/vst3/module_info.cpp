// vantrel_vst3_moduleinfo <file>: writes the bundle's
// Contents/Resources/moduleinfo.json from the product description (the
// module's name and version, the factory's vendor, each class with its id,
// category, sub-categories, name, vendor and versions), so that hosts that
// read it list the plug-ins without loading the module. Run by the build.
#include <cstdio>
#include <string>

#include "platform/vst3/vst3.h"
#include "plugins/vst3/plugin_factory.h"
#include "product/identity.h"
#include "product/maker_page.h"
#include "product/variants.h"
#include "product/version.h"

namespace {

using namespace vantrel;

// A JSON string of plain text (the product's texts hold no control
// characters; quotes and backslashes are escaped all the same).
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The id as hosts write it: the four words in hex, as published.
std::string classIdText(const product::Variant& v) {
    char text[33];
    std::snprintf(text, sizeof text, "%08X%08X%08X%08X", unsigned(v.ids.vst3ClassId[0]), unsigned(v.ids.vst3ClassId[1]),
                  unsigned(v.ids.vst3ClassId[2]), unsigned(v.ids.vst3ClassId[3]));
    return text;
}

// "Fx|Filter" as ["Fx", "Filter"].
std::string categoryList(const std::string& joined) {
    std::string out = "[";
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = joined.find('|', start);
        out += quoted(joined.substr(start, bar - start));
        if (bar == std::string::npos) break;
        out += ", ";
        start = bar + 1;
    }
    return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantrel_vst3_moduleinfo <moduleinfo.json>\n");
        return 2;
    }
    std::string json = "{\n";
    json += "  \"Name\": " + quoted(product::kProductName) + ",\n";
    json += "  \"Version\": " + quoted(product::kVersionText) + ",\n";
    json += "  \"Factory Info\": {\n";
    json += "    \"Vendor\": " + quoted(product::kMaker) + ",\n";
    json += "    \"URL\": " + quoted(product::kMakerUrl) + ",\n";
    json += "    \"E-Mail\": \"\",\n";
    json += "    \"Flags\": {\n";
    json += "      \"Unicode\": true,\n";
    json += "      \"Classes Discardable\": false,\n";
    json += "      \"Component Non Discardable\": false\n";
    json += "    }\n";
    json += "  },\n";
    json += "  \"Compatibility\": [],\n";
    json += "  \"Classes\": [\n";
    for (int32_t i = 0; i < product::kNumVariants; ++i) {
        const product::Variant& v = product::kVariants[i];
        json += "    {\n";
        json += "      \"CID\": " + quoted(classIdText(v)) + ",\n";
        json += "      \"Category\": " + quoted(vst3::kAudioEffectClass) + ",\n";
        json += "      \"Name\": " + quoted(v.name) + ",\n";
        json += "      \"Vendor\": " + quoted(product::kMaker) + ",\n";
        json += "      \"Version\": " + quoted(product::kVersionText) + ",\n";
        json += "      \"SDKVersion\": " + quoted(vantrel::vst3fx::kSdkVersion) + ",\n";
        json += "      \"Sub Categories\": " + categoryList(vst3::kSubCategoriesFxFilter) + ",\n";
        json += "      \"Class Flags\": 0,\n";
        json += "      \"Cardinality\": " + std::to_string(vst3::PClassInfo::kManyInstances) + ",\n";
        json += "      \"Snapshots\": []\n";
        json += i + 1 < product::kNumVariants ? "    },\n" : "    }\n";
    }
    json += "  ]\n}\n";

    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "%s: could not be written\n", argv[1]);
        return 1;
    }
    return 0;
}
