#include "tests/clap/clap_host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace vantrel::claptest {

namespace {

Host& hostOf(const clap::Host* h) { return *static_cast<Host*>(h->host_data); }

void CLAP_ABI paramsRescan(const clap::Host* h, uint32_t) { ++hostOf(h).log.rescans; }
void CLAP_ABI paramsClear(const clap::Host*, clap::Id, uint32_t) {}
void CLAP_ABI paramsRequestFlush(const clap::Host* h) { ++hostOf(h).log.requestFlush; }
const clap::HostParams kHostParams = {paramsRescan, paramsClear, paramsRequestFlush};

bool CLAP_ABI registerTimer(const clap::Host* h, uint32_t period, clap::Id* id) {
    ++hostOf(h).log.timersRegistered;
    hostOf(h).log.lastTimerPeriod = period;
    *id = 7;
    return true;
}
bool CLAP_ABI unregisterTimer(const clap::Host* h, clap::Id) {
    ++hostOf(h).log.timersUnregistered;
    return true;
}
const clap::HostTimerSupport kHostTimers = {registerTimer, unregisterTimer};

bool CLAP_ABI registerFd(const clap::Host* h, int fd, uint32_t) {
    ++hostOf(h).log.fdsRegistered;
    hostOf(h).log.lastFd = fd;
    return true;
}
bool CLAP_ABI modifyFd(const clap::Host*, int, uint32_t) { return true; }
bool CLAP_ABI unregisterFd(const clap::Host* h, int) {
    ++hostOf(h).log.fdsUnregistered;
    return true;
}
const clap::HostPosixFdSupport kHostFds = {registerFd, modifyFd, unregisterFd};

void CLAP_ABI resizeHintsChanged(const clap::Host*) {}
bool CLAP_ABI requestResize(const clap::Host* h, uint32_t width, uint32_t height) {
    ++hostOf(h).log.resizeRequests;
    hostOf(h).log.lastResizeWidth = width;
    hostOf(h).log.lastResizeHeight = height;
    return true;
}
bool CLAP_ABI requestShowOrHide(const clap::Host*) { return true; }
void CLAP_ABI guiClosed(const clap::Host*, bool) {}
const clap::HostGui kHostGui = {resizeHintsChanged, requestResize, requestShowOrHide, requestShowOrHide, guiClosed};

void CLAP_ABI stateMarkDirty(const clap::Host*) {}
const clap::HostState kHostState = {stateMarkDirty};

const void* CLAP_ABI hostExtension(const clap::Host* h, const char* id) {
    if (!id) return nullptr;
    if (std::strcmp(id, clap::kExtParams) == 0) return &kHostParams;
    if (std::strcmp(id, clap::kExtTimerSupport) == 0) return &kHostTimers;
    if (std::strcmp(id, clap::kExtState) == 0) return &kHostState;
    if (std::strcmp(id, clap::kExtGui) == 0) return &kHostGui;
    if (std::strcmp(id, clap::kExtPosixFdSupport) == 0) return hostOf(h).offersFds ? &kHostFds : nullptr;
    return nullptr;
}
void CLAP_ABI requestRestart(const clap::Host*) {}
void CLAP_ABI requestProcess(const clap::Host*) {}
void CLAP_ABI requestCallback(const clap::Host* h) { ++hostOf(h).log.requestCallback; }

uint32_t CLAP_ABI listSize(const clap::InputEvents* list) {
    return uint32_t(static_cast<std::vector<std::vector<uint64_t>>*>(list->ctx)->size());
}
const clap::EventHeader* CLAP_ABI listGet(const clap::InputEvents* list, uint32_t index) {
    auto& events = *static_cast<std::vector<std::vector<uint64_t>>*>(list->ctx);
    return index < events.size() ? reinterpret_cast<const clap::EventHeader*>(events[index].data()) : nullptr;
}

bool CLAP_ABI recordPush(const clap::OutputEvents* list, const clap::EventHeader* e) {
    auto& events = *static_cast<std::vector<RecordedEvent>*>(list->ctx);
    RecordedEvent r{e->type, e->time, clap::kInvalidId, 0.0};
    if (e->type == clap::kEventParamValue) {
        const auto* v = reinterpret_cast<const clap::EventParamValue*>(e);
        r.id = v->param_id;
        r.value = v->value;
    } else if (e->type == clap::kEventParamGestureBegin || e->type == clap::kEventParamGestureEnd) {
        r.id = reinterpret_cast<const clap::EventParamGesture*>(e)->param_id;
    }
    events.push_back(r);
    return true;
}

int64_t CLAP_ABI streamWrite(const clap::OutputStream* s, const void* buffer, uint64_t size) {
    OutStream& out = *static_cast<OutStream*>(s->ctx);
    const std::size_t n = std::min<std::size_t>(std::size_t(size), out.chunk);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    out.bytes.insert(out.bytes.end(), bytes, bytes + n);
    return int64_t(n);
}

int64_t CLAP_ABI streamRead(const clap::InputStream* s, void* buffer, uint64_t size) {
    InStream& in = *static_cast<InStream*>(s->ctx);
    if (in.at >= in.failAt) return -1;
    std::size_t n = std::min<std::size_t>(std::size_t(size), in.chunk);
    n = std::min(n, in.bytes.size() - in.at);
    n = std::min(n, in.failAt - in.at);
    if (n > 0) std::memcpy(buffer, in.bytes.data() + in.at, n);
    in.at += n;
    return int64_t(n);
}

}  // namespace

std::string clapFilePath() {
    const char* path = std::getenv("VANTREL_CLAP_FILE");
    return path ? path : "";
}

ClapFile& ClapFile::shared() {
    static ClapFile file;
    return file;
}

ClapFile::ClapFile() {
    const std::string path = clapFilePath();
    if (path.empty()) {
        problem = "VANTREL_CLAP_FILE is not set";
        return;
    }
#if defined(_WIN32)
    module = LoadLibraryA(path.c_str());
    void* symbol =
        module ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), "clap_entry")) : nullptr;
#else
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* symbol = module ? dlsym(module, "clap_entry") : nullptr;
#endif
    if (!module) {
        problem = "cannot load " + path;
        return;
    }
    if (!symbol) {
        problem = "no clap_entry in " + path;
        return;
    }
    entryRecord = static_cast<const clap::PluginEntry*>(symbol);
    if (!entryRecord->init(path.c_str())) {
        problem = "clap_entry.init failed";
        entryRecord = nullptr;
    }
}

const clap::PluginFactory* ClapFile::factory() const {
    if (!entryRecord) return nullptr;
    return static_cast<const clap::PluginFactory*>(entryRecord->get_factory(clap::kPluginFactoryId));
}

Host::Host(bool offerFds) : offersFds(offerFds) {
    host = {clap::kVersion, this,          "Vantrel test host", "Vantrel",      "https://example.org/",
            "1.0",          hostExtension, requestRestart,      requestProcess, requestCallback};
}

void EventList::paramValue(uint32_t time, clap::Id id, double value) {
    clap::EventParamValue e;
    std::memset(&e, 0, sizeof e);
    e.header = {sizeof e, time, clap::kCoreEventSpace, clap::kEventParamValue, 0};
    e.param_id = id;
    e.note_id = -1;
    e.port_index = e.channel = e.key = -1;
    e.value = value;
    raw(&e, sizeof e);
}

void EventList::raw(const void* event, uint32_t size) {
    std::vector<uint64_t> copy((size + 7) / 8 + 1, 0);
    std::memcpy(copy.data(), event, size);
    events.push_back(std::move(copy));
}

const clap::InputEvents* EventList::list() {
    table = {&events, listSize, listGet};
    return &table;
}

OutputRecorder::OutputRecorder() : table{&events, recordPush} {}

OutStream::OutStream() : table{this, streamWrite} {}

InStream::InStream(std::vector<uint8_t> data, std::size_t chunkSize, std::size_t failFrom)
    : bytes(std::move(data)), chunk(chunkSize), failAt(failFrom), table{this, streamRead} {}

clap::EventTransport playingTransport(double bpm, double quarters, double barStart) {
    clap::EventTransport t;
    std::memset(&t, 0, sizeof t);
    t.header = {sizeof t, 0, clap::kCoreEventSpace, clap::kEventTransport, 0};
    t.flags = clap::kTransportHasTempo | clap::kTransportHasBeatsTimeline | clap::kTransportHasTimeSignature |
              clap::kTransportIsPlaying;
    t.tempo = bpm;
    t.song_pos_beats = clap::BeatTime(quarters * double(clap::kBeatTimeFactor));
    t.bar_start = clap::BeatTime(barStart * double(clap::kBeatTimeFactor));
    t.tsig_num = 4;
    t.tsig_denom = 4;
    return t;
}

Instance::Instance(Host& host, const char* pluginId, const clap::PluginFactory* factory) {
    if (!factory) factory = ClapFile::shared().factory();
    if (!factory) return;
    p = factory->create_plugin(factory, host.record(), pluginId);
    if (p && !p->init(p)) {
        p->destroy(p);
        p = nullptr;
    }
}

Instance::~Instance() {
    if (!p) return;
    deactivate();
    p->destroy(p);
}

bool Instance::activate(double sampleRate, uint32_t maxFrames) {
    if (!p) return false;
    active = p->activate(p, sampleRate, 1, maxFrames);
    processing = active && p->start_processing(p);
    return active;
}

void Instance::deactivate() {
    if (processing) p->stop_processing(p);
    if (active) p->deactivate(p);
    processing = active = false;
}

int32_t Instance::process(float** inputs, float** outputs, uint32_t channels, uint32_t frames, EventList* events,
                          const clap::EventTransport* transport, OutputRecorder* out) {
    clap::AudioBuffer in{inputs, nullptr, channels, 0, 0};
    clap::AudioBuffer outBuffer{outputs, nullptr, channels, 0, 0};
    EventList none;
    OutputRecorder sink;
    clap::Process process{};
    process.steady_time = -1;
    process.frames_count = frames;
    process.transport = transport;
    process.audio_inputs = &in;
    process.audio_outputs = &outBuffer;
    process.audio_inputs_count = 1;
    process.audio_outputs_count = 1;
    process.in_events = (events ? events : &none)->list();
    process.out_events = (out ? out : &sink)->list();
    return p->process(p, &process);
}

double Instance::value(clap::Id id) const {
    double v = -1.0;
    if (!params() || !params()->get_value(p, id, &v)) return -1.0;
    return v;
}

void Instance::flushValue(clap::Id id, double v) {
    EventList events;
    events.paramValue(0, id, v);
    OutputRecorder out;
    params()->flush(p, events.list(), out.list());
}

}  // namespace vantrel::claptest
