// vantrel-testhost <dll>: loads a VST 2 effect as a host would and prints
// what the host sees of it: identity, pins, capability answers, parameters
// and the program name. The host answers as a VST 2.4 host that sends time
// information at 120 bpm.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/testhost/test_host.h"

using vantrel::testhost::PinAnswer;
using vantrel::testhost::TestHost;

namespace {

// Capability texts that hosts commonly ask about.
const char* const kCapabilities[] = {
    "receiveVstTimeInfo",
    "plugAsChannelInsert",
    "plugAsSend",
    "mixDryWet",
    "1in1out",
    "1in2out",
    "2in1out",
    "2in2out",
    "sendVstTimeInfo",
    "receiveVstEvents",
    "receiveVstMidiEvent",
    "sendVstEvents",
    "sendVstMidiEvent",
    "offline",
    "noRealTime",
    "bypass",
    "2in4out",
    "4in4out",
    "8in8out",
};

std::string fourChars(VstInt32 id) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = static_cast<char>((static_cast<uint32_t>(id) >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '?';
    }
    return text;
}

std::string flagNames(VstInt32 flags) {
    struct Flag {
        VstInt32 bit;
        const char* name;
    };
    static const Flag kFlags[] = {
        {effFlagsHasEditor, "effFlagsHasEditor"},
        {effFlagsCanMono, "effFlagsCanMono"},
        {effFlagsCanReplacing, "effFlagsCanReplacing"},
        {effFlagsProgramChunks, "effFlagsProgramChunks"},
        {effFlagsIsSynth, "effFlagsIsSynth"},
        {effFlagsNoSoundInStop, "effFlagsNoSoundInStop"},
        {effFlagsCanDoubleReplacing, "effFlagsCanDoubleReplacing"},
    };
    std::string names;
    for (const Flag& flag : kFlags) {
        if (flags & flag.bit) {
            if (!names.empty()) names += " | ";
            names += flag.name;
        }
    }
    return names.empty() ? "none" : names;
}

const char* hostOpcodeName(VstInt32 opcode) {
    switch (opcode) {
        case audioMasterAutomate:
            return "audioMasterAutomate";
        case audioMasterVersion:
            return "audioMasterVersion";
        case audioMasterIdle:
            return "audioMasterIdle";
        case audioMasterGetTime:
            return "audioMasterGetTime";
        case audioMasterTempoAt:
            return "audioMasterTempoAt";
        case audioMasterCanDo:
            return "audioMasterCanDo";
        case audioMasterUpdateDisplay:
            return "audioMasterUpdateDisplay";
        case audioMasterBeginEdit:
            return "audioMasterBeginEdit";
        case audioMasterEndEdit:
            return "audioMasterEndEdit";
        default:
            return "opcode";
    }
}

void printPins(TestHost& host, VstInt32 opcode, const char* side, int count) {
    for (int index = 0; index < count; ++index) {
        PinAnswer answer = host.pin(opcode, index);
        if (!answer.result) {
            std::printf("  %s %d: (no answer)\n", side, index);
            continue;
        }
        std::string label(answer.pin.label, strnlen(answer.pin.label, sizeof answer.pin.label));
        std::string shortLabel(answer.pin.shortLabel, strnlen(answer.pin.shortLabel, sizeof answer.pin.shortLabel));
        std::printf("  %s %d: label \"%s\", short label \"%s\", flags %d\n", side, index, label.c_str(),
                    shortLabel.c_str(), static_cast<int>(answer.pin.flags));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantrel-testhost <plug-in.dll>\n");
        return 2;
    }
    TestHost host;
    host.canDoAnswers["sendVstTimeInfo"] = 1;
    host.tempoAtAnswer = 1200000;
    if (!host.load(argv[1])) {
        std::fprintf(stderr, "vantrel-testhost: %s\n", host.error().c_str());
        return 1;
    }
    AEffect* effect = host.open();
    if (!effect) {
        std::fprintf(stderr, "vantrel-testhost: %s\n", host.error().c_str());
        return 1;
    }

    std::printf("Plug-in %s\n", argv[1]);
    std::printf("Identity\n");
    std::printf("  effect name     \"%s\"\n", host.text(effGetEffectName).text.c_str());
    std::printf("  vendor          \"%s\"\n", host.text(effGetVendorString).text.c_str());
    std::printf("  product         \"%s\"\n", host.text(effGetProductString).text.c_str());
    std::printf("  vendor version  %ld\n", static_cast<long>(host.dispatch(effGetVendorVersion)));
    std::printf("  unique ID       '%s' (%ld, 0x%08lX)\n", fourChars(effect->uniqueID).c_str(),
                static_cast<long>(effect->uniqueID),
                static_cast<unsigned long>(static_cast<uint32_t>(effect->uniqueID)));
    std::printf("  magic           '%s'\n", fourChars(effect->magic).c_str());
    std::printf("  flags           %ld (%s)\n", static_cast<long>(effect->flags), flagNames(effect->flags).c_str());
    std::printf("  VST version     %ld\n", static_cast<long>(host.dispatch(effGetVstVersion)));
    std::printf("  category        %ld\n", static_cast<long>(host.dispatch(effGetPlugCategory)));
    std::printf("  record version  %ld\n", static_cast<long>(effect->version));
    std::printf("  programs %ld, parameters %ld, inputs %ld, outputs %ld\n", static_cast<long>(effect->numPrograms),
                static_cast<long>(effect->numParams), static_cast<long>(effect->numInputs),
                static_cast<long>(effect->numOutputs));
    std::printf("  error text      \"%s\"\n", host.text(effGetErrorText).text.c_str());

    std::printf("Pins\n");
    printPins(host, effGetInputProperties, "input", effect->numInputs);
    printPins(host, effGetOutputProperties, "output", effect->numOutputs);

    std::printf("Capabilities (1 yes, 0 don't know, -1 no)\n");
    for (const char* capability : kCapabilities)
        std::printf("  %-22s %ld\n", capability, static_cast<long>(host.canDo(capability)));

    std::printf("Parameters\n");
    for (VstInt32 index = 0; index < effect->numParams; ++index) {
        std::printf("  %d  name \"%s\"  value %.6f  display \"%s\"  label \"%s\"\n", static_cast<int>(index),
                    host.text(effGetParamName, index).text.c_str(), host.getParameter(index),
                    host.text(effGetParamDisplay, index).text.c_str(), host.text(effGetParamLabel, index).text.c_str());
    }

    std::printf("Program %ld: \"%s\"\n", static_cast<long>(host.dispatch(effGetProgram)),
                host.text(effGetProgramName).text.c_str());

    std::printf("Calls the plug-in made to the host\n");
    for (const auto& call : host.calls()) {
        std::printf("  %s (%ld) index %ld value %ld%s%s%s -> %ld\n", hostOpcodeName(call.opcode),
                    static_cast<long>(call.opcode), static_cast<long>(call.index), static_cast<long>(call.value),
                    call.text.empty() ? "" : " \"", call.text.c_str(), call.text.empty() ? "" : "\"",
                    static_cast<long>(call.answer));
    }
    std::printf("effClose -> %ld\n", static_cast<long>(host.close()));
    return 0;
}
