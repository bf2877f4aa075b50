// Shared helpers for the VST 2 adaptor tests: the build under test and a
// plug-in made through the real entry point under the scripted host.
#pragma once

#include <string>

#include "plugins/vst2/vantrel_effect.h"
#include "plugins/vst2/entry.h"
#include "tests/support/scripted_host.h"
#include "tests/support/variant_under_test.h"

struct PluginUnderTest {
    vantrel::testsupport::ScriptedHost host;
    AEffect* effect = nullptr;

    void create() { effect = host.create(); }
    ~PluginUnderTest() {
        if (effect) dispatch(effClose);
    }
    // The engine behind the record, through its observers.
    const vantrel::Engine& engine() const { return static_cast<const VantrelEffect*>(effect->object)->engine(); }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr,
                       float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    std::string text(VstInt32 opcode, VstInt32 index = 0) {
        char buffer[256];
        buffer[0] = '\0';
        dispatch(opcode, index, 0, buffer);
        return buffer;
    }
};
