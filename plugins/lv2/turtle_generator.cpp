// Writes the bundle's manifest.ttl and vantrel.ttl from the engine's own
// parameter table and rate table and the port table, so that the Turtle a
// host reads and the plug-in it loads never disagree.
// Usage: vantrel_lv2_turtle <bundle folder> <maker page> <with UI: 0|1>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/SyncRateTable.h"
#include "engine/parameters.h"
#include "plugins/lv2/ports.h"
#include "plugins/lv2/time_reader.h"
#include "plugins/lv2/uris.h"

namespace {

using namespace vantrel::lv2;

constexpr const char* kPrefixes =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix rsz: <http://lv2plug.in/ns/ext/resize-port#> .\n"
    "@prefix time: <http://lv2plug.in/ns/ext/time#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

constexpr const char* kVendor = "Marrowvane";
constexpr int kMinorVersion = 0;
constexpr int kMicroVersion = 10;

// A Turtle decimal or double: always with a point or an exponent.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", value);
    std::string s = text;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

// The parameter's name with the padding the VST 2 hosts see taken off; the
// symbol for the coefficients, whose names are blank.
std::string portName(int32_t index) {
    std::string name = vantrel::kParameterInfo[index].name;
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return kControlPorts[index].symbol;
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

const char* unitOf(PortUnit unit) {
    switch (unit) {
        case PortUnit::kBpm:
            return "units:bpm";
        case PortUnit::kPercent:
            return "units:pc";
        default:
            return nullptr;
    }
}

void writeControlPort(std::FILE* f, int32_t index) {
    const ControlPort& port = kControlPorts[index];
    const bool input = isControlInput(uint32_t(index));
    std::fprintf(f, "    [\n        a lv2:%s, lv2:ControlPort ;\n", input ? "InputPort" : "OutputPort");
    std::fprintf(f, "        lv2:index %d ;\n        lv2:symbol \"%s\" ;\n        lv2:name \"%s\" ;\n", int(index),
                 port.symbol, portName(index).c_str());
    // The declared range is the parameter's 0..1 in the port's units.
    std::fprintf(f, "        lv2:default %s ;\n        lv2:minimum %s ;\n        lv2:maximum %s ;\n",
                 number(portFromParameter(index, vantrel::kParameterDefaults[index])).c_str(),
                 number(portFromParameter(index, 0.0f)).c_str(), number(portFromParameter(index, 1.0f)).c_str());
    if (const char* unit = unitOf(port.unit)) std::fprintf(f, "        units:unit %s ;\n", unit);
    if (port.unit == PortUnit::kRateEntry) {
        std::fprintf(f, "        lv2:portProperty lv2:integer, lv2:enumeration ;\n        lv2:scalePoint");
        for (int i = 0; i < kNumSyncRates; ++i) {
            std::fprintf(f, "%s [ rdfs:label \"%s\" ; rdf:value %d ]", i ? " ,\n           " : "",
                         vantrel::kSyncRates[i].label, i);
        }
        std::fprintf(f, " ;\n");
    }
    if (port.unit == PortUnit::kBpm) {
        std::fprintf(f, "        lv2:scalePoint [ rdfs:label \"%s\" ; rdf:value %s ] ;\n", vantrel::kTempoAutoText,
                     number(portFromParameter(index, 0.0f)).c_str());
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

void writePlugin(std::FILE* f, const PluginVariant& v, const char* makerPage, bool withUi) {
    std::fprintf(f, "<%s>\n    a lv2:Plugin, doap:Project, lv2:FilterPlugin ;\n    doap:name \"%s\" ;\n", v.uri,
                 v.name);
    std::fprintf(f, "    doap:maintainer [ a foaf:Organization ; foaf:name \"%s\" ; foaf:homepage <%s> ] ;\n", kVendor,
                 makerPage);
    std::fprintf(f, "    lv2:minorVersion %d ;\n    lv2:microVersion %d ;\n", kMinorVersion, kMicroVersion);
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
                 "    lv2:optionalFeature ui:resize, ui:touch ;\n    lv2:extensionData ui:idleInterface ;\n"
                 "    ui:portNotification",
                 kUiUri);
    const char* separator = " ";
    for (const PluginVariant& v : kVariants) {
        for (int32_t i = kA0; i < kNumParams; ++i) {
            std::fprintf(f, "%s[ ui:plugin <%s> ; lv2:symbol \"%s\" ; ui:protocol ui:floatProtocol ]", separator, v.uri,
                         kControlPorts[i].symbol);
            separator = " ,\n        ";
        }
    }
    std::fprintf(f, " .\n");
}

bool writeFile(const std::string& path, const char* makerPage, bool withUi, bool manifest) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    std::fputs(kPrefixes, f);
    if (manifest) {
        for (const PluginVariant& v : kVariants) {
            std::fprintf(f, "<%s>\n    a lv2:Plugin ;\n    lv2:binary <%s> ;\n    rdfs:seeAlso <vantrel.ttl> .\n\n",
                         v.uri, kDspBinary);
        }
        if (withUi) {
            std::fprintf(f, "<%s>\n    a ui:X11UI ;\n    ui:binary <%s> ;\n    rdfs:seeAlso <vantrel.ttl> .\n", kUiUri,
                         kUiBinary);
        }
    } else {
        for (const PluginVariant& v : kVariants) writePlugin(f, v, makerPage, withUi);
        if (withUi) writeUi(f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <bundle folder> <maker page> <with UI: 0|1>\n", argv[0]);
        return 2;
    }
    const std::string bundle = argv[1];
    const bool withUi = std::strcmp(argv[3], "1") == 0;
    if (!writeFile(bundle + "/manifest.ttl", argv[2], withUi, true) ||
        !writeFile(bundle + "/vantrel.ttl", argv[2], withUi, false)) {
        std::fprintf(stderr, "cannot write the Turtle files in %s\n", bundle.c_str());
        return 1;
    }
    return 0;
}
