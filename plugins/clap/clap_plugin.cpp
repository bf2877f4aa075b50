// Lifecycle, parameters and state of an instance. The audio path is in
// clap_process.cpp, the function tables the host calls in plugin_tables.cpp.
#include "plugins/clap/clap_plugin.h"

#include <cstring>

#include "plugins/clap/gui.h"
#include "plugins/clap/param_table.h"
#include "plugins/clap/param_text.h"
#include "plugins/clap/plugin_tables.h"
#include "product/state_format.h"

namespace vantrel::clapfx {

using product::decodeState;
using product::encodeState;
using product::kStateSize;
using product::kZoomStateSize;
using product::StateValues;

namespace {

// The tempo assumed until the first block's transport arrives.
constexpr float kStartBeatsPerSecond = float(kFallbackTempoBpm / 60.0);

}  // namespace

ClapPlugin::ClapPlugin(const clap::Host* host, const Variant& variant)
    : hostRecord(host), kind(variant), engine(variant.channels) {
    plugin = pluginTable(variant.descriptor, this);
    // A CLAP host gives each block its transport when it has one: the tempo
    // parameter starts at 0, following it.
    timeline.start(true, kStartBeatsPerSecond);
}

ClapPlugin::~ClapPlugin() { destroyEditor(*this); }

bool ClapPlugin::init() {
    hostParams = static_cast<const clap::HostParams*>(hostRecord->get_extension(hostRecord, clap::kExtParams));
    return true;
}

bool ClapPlugin::activate(double rate) {
    if (!(rate > 0.0)) return false;
    sampleRate = rate;
    engine.setSampleRate(float(rate));
    reset();
    return true;
}

void ClapPlugin::deactivate() { engine.suspend(); }

void ClapPlugin::reset() {
    // As a VST 2 resume: history cleared, the next cycle aligned to the bar.
    engine.suspend();
    engine.resume();
    timeline.reset();
}

bool ClapPlugin::paramValue(clap::Id id, double* value) const {
    const int32_t index = indexOfParamId(id);
    if (index < 0 || !value) return false;
    *value = engine.parameter(index);
    return true;
}

bool ClapPlugin::save(const clap::OutputStream* stream) const {
    if (!stream || !stream->write) return false;
    StateValues state;
    for (int32_t i = 0; i < kNumParams; ++i) state.values[i] = engine.parameter(i);
    state.zoom = static_cast<uint32_t>(zoom);
    uint8_t bytes[kZoomStateSize];
    const std::size_t size = encodeState(state, bytes);
    for (std::size_t done = 0; done < size;) {
        const int64_t n = stream->write(stream, bytes + done, size - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool ClapPlugin::load(const clap::InputStream* stream) {
    if (!stream || !stream->read) return false;
    // One byte more than the longest state, to tell a longer stream from an
    // exact one.
    uint8_t bytes[kZoomStateSize + 1];
    std::size_t size = 0;
    while (size < sizeof bytes) {
        const int64_t n = stream->read(stream, bytes + size, sizeof bytes - size);
        if (n < 0) return false;
        if (n == 0) break;
        size += std::size_t(n);
    }
    StateValues state;
    if (!decodeState(bytes, size, state)) return false;
    for (int32_t i = 0; i < kNumParams; ++i) engine.setParameter(i, state.values[i]);
    // The editor opened next takes it.
    zoom = static_cast<int>(state.zoom);
    return true;
}

float ClapPlugin::parameterValue(int32_t index) const {
    return isParameterIndex(index) ? engine.parameter(index) : 0.0f;
}

void ClapPlugin::parameterText(int32_t index, char* text, std::size_t size) const {
    if (!valueToText(index, parameterValue(index), text, size) && text && size > 0) text[0] = '\0';
}

void ClapPlugin::beginEdit(int32_t index) { queueEdit({Edit::kBegin, index, 0.0f}); }

void ClapPlugin::performEdit(int32_t index, float value) {
    if (!isParameterIndex(index)) return;
    engine.setParameter(index, value);
    queueEdit({Edit::kValue, index, value});
}

void ClapPlugin::endEdit(int32_t index) { queueEdit({Edit::kEnd, index, 0.0f}); }

void ClapPlugin::queueEdit(const Edit& edit) {
    if (!isParameterIndex(edit.index)) return;
    edits.push(edit);
    // The host answers with process or flush, whichever runs next.
    if (hostParams && hostParams->request_flush) hostParams->request_flush(hostRecord);
}

}  // namespace vantrel::clapfx
