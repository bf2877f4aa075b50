// Writes the bundle's manifest.ttl and vantrel.ttl from the product's
// description (variants, maker, version, parameters), the engine's rate
// table and the port table, so that the Turtle a host reads and the plug-in
// it loads never disagree.
// Usage: vantrel_lv2_turtle <bundle folder> <with UI: 0|1>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/sync_rate_table.h"
#include "engine/parameters.h"
#include "plugins/lv2/ports.h"
#include "plugins/lv2/time_reader.h"
#include "plugins/lv2/uris.h"
#include "product/identity.h"
#include "product/maker_page.h"
#include "product/parameter_table.h"
#include "product/tempo_text.h"
#include "product/variants.h"
#include "product/version.h"

namespace {

using namespace vantrel::lv2;

constexpr const char* kPrefixes =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix rsz: <http://lv2plug.in/ns/ext/resize-port#> .\n"
    "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

using vantrel::product::Scale;

constexpr vantrel::product::Lv2Version kVersion = vantrel::product::lv2Version(vantrel::product::kVersion);

// The LV2 plug-in class of each product feature word that has one.
struct FeatureClass {
    const char* feature;
    const char* lv2Class;
};
constexpr FeatureClass kFeatureClasses[] = {{"filter", "lv2:FilterPlugin"}};

// A Turtle decimal or double: always with a point or an exponent.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

const char* unitOf(Scale scale) {
    switch (scale) {
        case Scale::kBpm:
            return "units:bpm";
        case Scale::kPercent:
            return "units:pc";
        default:
            return nullptr;
    }
}

// The variant's LV2 classes after lv2:Plugin and doap:Project, each with its comma.
std::string classesOf(const vantrel::product::Variant& v) {
    std::string classes;
    for (const char* const* word = v.features; *word; ++word) {
        for (const FeatureClass& c : kFeatureClasses) {
            if (std::strcmp(*word, c.feature) == 0) classes += std::string(", ") + c.lv2Class;
        }
    }
    return classes;
}

void writeVersion(std::FILE* f) {
    std::fprintf(f, "    lv2:minorVersion %d ;\n    lv2:microVersion %d ;\n", int(kVersion.minor), int(kVersion.micro));
}

void writeControlPort(std::FILE* f, int32_t index) {
    const vantrel::product::Parameter& parameter = vantrel::product::parameter(index);
    const bool input = isControlInput(uint32_t(index));
    // The ports have always carried the parameters' short names ("smooth").
    std::fprintf(f, "    [\n        a lv2:%s, lv2:ControlPort ;\n", input ? "InputPort" : "OutputPort");
    std::fprintf(f, "        lv2:index %d ;\n        lv2:symbol \"%s\" ;\n        lv2:name \"%s\" ;\n", int(index),
                 parameter.symbol, parameter.shortName);
    // The declared range is the parameter's range in the port's units.
    std::fprintf(f, "        lv2:default %s ;\n        lv2:minimum %s ;\n        lv2:maximum %s ;\n",
                 number(portFromParameter(index, float(parameter.defaultValue))).c_str(),
                 number(portFromParameter(index, float(parameter.minValue))).c_str(),
                 number(portFromParameter(index, float(parameter.maxValue))).c_str());
    if (const char* unit = unitOf(parameter.scale)) std::fprintf(f, "        units:unit %s ;\n", unit);
    if (parameter.scale == Scale::kRateEntry) {
        std::fprintf(f, "        lv2:portProperty lv2:integer, lv2:enumeration ;\n        lv2:scalePoint");
        for (int i = 0; i < kNumSyncRates; ++i) {
            std::fprintf(f, "%s [ rdfs:label \"%s\" ; rdf:value %d ]", i ? " ,\n           " : "",
                         vantrel::kSyncRates[i].label, i);
        }
        std::fprintf(f, " ;\n");
    }
    // The tempo value 0 follows the host's tempo.
    if (parameter.scale == Scale::kBpm) {
        std::fprintf(f, "        lv2:scalePoint [ rdfs:label \"%s\" ; rdf:value %s ] ;\n",
                     vantrel::product::kTempoAutoText, number(portFromParameter(index, 0.0f)).c_str());
    }
    std::fprintf(f, "    ]");
}

void writeAudioPorts(std::FILE* f, int channels) {
    const char* const stereoNames[] = {"left", "right"};
    for (int output = 0; output < 2; ++output) {
        for (int c = 0; c < channels; ++c) {
            const uint32_t index = output ? audioOutputPort(c, channels) : audioInputPort(c);
            const char* side = output ? "out" : "in";
            std::string symbol = side, name = output ? "Output" : "Input";
            if (channels == 2) symbol += std::string("_") + stereoNames[c], name += std::string(" ") + stereoNames[c];
            std::fprintf(f,
                         " ,\n    [\n        a lv2:%s, lv2:AudioPort ;\n        lv2:index %u ;\n"
                         "        lv2:symbol \"%s\" ;\n        lv2:name \"%s\" ;\n    ]",
                         output ? "OutputPort" : "InputPort", index, symbol.c_str(), name.c_str());
        }
    }
}

void writePlugin(std::FILE* f, const vantrel::product::Variant& v, bool withUi) {
    std::fprintf(f, "<%s>\n    a lv2:Plugin, doap:Project%s ;\n    doap:name \"%s\" ;\n", v.ids.lv2Uri,
                 classesOf(v).c_str(), v.name);
    std::fprintf(f, "    doap:maintainer [ a foaf:Organization ; foaf:name \"%s\" ; foaf:homepage <%s> ] ;\n",
                 vantrel::product::kMaker, vantrel::product::kMakerUrl);
    writeVersion(f);
    std::fprintf(f, "    lv2:optionalFeature lv2:hardRTCapable, urid:map ;\n");
    if (withUi) std::fprintf(f, "    ui:ui <%s> ;\n", kUiUri);
    std::fprintf(f, "    lv2:port\n");
    for (int32_t i = 0; i < kNumParams; ++i) {
        if (i) std::fprintf(f, " ,\n");
        writeControlPort(f, i);
    }
    std::fprintf(f,
                 " ,\n    [\n        a lv2:InputPort, atom:AtomPort ;\n        atom:bufferType atom:Sequence ;\n"
                 "        atom:supports time:Position ;\n        rsz:minimumSize %u ;\n        lv2:index %u ;\n"
                 "        lv2:symbol \"time\" ;\n        lv2:name \"Host time\" ;\n"
                 "        lv2:portProperty lv2:connectionOptional ;\n    ]",
                 kSequenceReadLimit, kTimePort);
    writeAudioPorts(f, v.channels);
    std::fprintf(f, " .\n\n");
}

void writeUi(std::FILE* f) {
    std::fprintf(f,
                 "<%s>\n    a ui:X11UI ;\n    lv2:requiredFeature ui:parent ;\n"
                 "    lv2:optionalFeature ui:resize, ui:touch, opts:options, urid:map ;\n"
                 "    opts:supportedOption ui:scaleFactor ;\n    lv2:extensionData ui:idleInterface ;\n"
                 "    ui:portNotification",
                 kUiUri);
    const char* separator = " ";
    for (const PluginVariant& v : kVariants) {
        for (int32_t i = kA0; i < kNumParams; ++i) {
            std::fprintf(f, "%s[ ui:plugin <%s> ; lv2:symbol \"%s\" ; ui:protocol ui:floatProtocol ]", separator, v.uri,
                         portSymbol(i));
            separator = " ,\n        ";
        }
    }
    std::fprintf(f, " .\n");
}

bool writeFile(const std::string& path, bool withUi, bool manifest) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fputs(kPrefixes, f);
    if (manifest) {
        // The version in the manifest too: hosts (lilv) compare it there to
        // load only the newest of two installed copies of the bundle.
        for (const PluginVariant& v : kVariants) {
            std::fprintf(f, "<%s>\n    a lv2:Plugin ;\n    lv2:binary <%s> ;\n", v.uri, kDspBinary);
            writeVersion(f);
            std::fprintf(f, "    rdfs:seeAlso <vantrel.ttl> .\n\n");
        }
        if (withUi) {
            std::fprintf(f, "<%s>\n    a ui:X11UI ;\n    ui:binary <%s> ;\n    rdfs:seeAlso <vantrel.ttl> .\n", kUiUri,
                         kUiBinary);
        }
    } else {
        for (const vantrel::product::Variant& v : vantrel::product::kVariants) writePlugin(f, v, withUi);
        if (withUi) writeUi(f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <bundle folder> <with UI: 0|1>\n", argv[0]);
        return 2;
    }
    const std::string bundle = argv[1];
    const bool withUi = std::strcmp(argv[2], "1") == 0;
    if (!writeFile(bundle + "/manifest.ttl", withUi, true) || !writeFile(bundle + "/vantrel.ttl", withUi, false)) {
        std::fprintf(stderr, "cannot write the Turtle files in %s\n", bundle.c_str());
        return 1;
    }
    return 0;
}
