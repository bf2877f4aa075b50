// A CLAP host for the tests: loads the shipped vantrel.clap (dlopen on
// Linux, LoadLibrary under Wine), offers the host extensions the plug-in
// asks for and records what the plug-in tells it, and drives instances
// with blocks, events, transports and streams.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clap/clap_abi.h"

namespace vantrel::claptest {

// The file under test: VANTREL_CLAP_FILE from the environment.
std::string clapFilePath();

// The library, loaded and its entry initialised once per test program.
class ClapFile {
public:
    static ClapFile& shared();
    const clap::PluginEntry* entry() const { return entryRecord; }
    const clap::PluginFactory* factory() const;
    const std::string& error() const { return problem; }

private:
    ClapFile();
    void* module = nullptr;
    const clap::PluginEntry* entryRecord = nullptr;
    std::string problem;
};

// What the plug-in asked of the host.
struct HostLog {
    std::atomic<int> requestFlush{0};
    std::atomic<int> requestCallback{0};
    std::atomic<int> rescans{0};
    std::atomic<int> timersRegistered{0};
    std::atomic<int> timersUnregistered{0};
    std::atomic<int> fdsRegistered{0};
    std::atomic<int> fdsUnregistered{0};
    std::atomic<int> lastFd{-1};
    std::atomic<uint32_t> lastTimerPeriod{0};
    // gui.request_resize: how often, and the last size asked for.
    std::atomic<int> resizeRequests{0};
    std::atomic<uint32_t> lastResizeWidth{0}, lastResizeHeight{0};
};

class Host {
public:
    // offerFds: whether the host answers clap.posix-fd-support.
    explicit Host(bool offerFds = true);
    const clap::Host* record() const { return &host; }
    HostLog log;
    bool offersFds;

private:
    clap::Host host;
};

// A list of input events (kept in the order pushed).
class EventList {
public:
    void paramValue(uint32_t time, clap::Id id, double value);
    void raw(const void* event, uint32_t size);
    void clear() { events.clear(); }
    const clap::InputEvents* list();
    std::size_t size() const { return events.size(); }

private:
    std::vector<std::vector<uint64_t>> events;  // 8-aligned copies
    clap::InputEvents table{};
};

struct RecordedEvent {
    uint16_t type;
    uint32_t time;
    clap::Id id;
    double value;  // for parameter values
};

class OutputRecorder {
public:
    OutputRecorder();
    const clap::OutputEvents* list() const { return &table; }
    std::vector<RecordedEvent> events;

private:
    clap::OutputEvents table;
};

// In-memory streams; the input side hands out at most `chunk` bytes a call
// and can fail (-1) from byte `failAt` on.
class OutStream {
public:
    OutStream();
    const clap::OutputStream* stream() const { return &table; }
    std::vector<uint8_t> bytes;
    std::size_t chunk = SIZE_MAX;

private:
    clap::OutputStream table;
};

class InStream {
public:
    explicit InStream(std::vector<uint8_t> data, std::size_t chunk = SIZE_MAX, std::size_t failAt = SIZE_MAX);
    const clap::InputStream* stream() const { return &table; }
    std::vector<uint8_t> bytes;
    std::size_t at = 0;
    std::size_t chunk;
    std::size_t failAt;

private:
    clap::InputStream table;
};

// A CLAP transport record of a playing 4/4 transport.
clap::EventTransport playingTransport(double bpm, double quarters, double barStart);

// One instance of the plug-in with the given id, created and initialised,
// from the file under test or from the factory given.
class Instance {
public:
    Instance(Host& host, const char* pluginId, const clap::PluginFactory* factory = nullptr);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    const clap::Plugin* plugin() const { return p; }
    template <typename T>
    const T* extension(const char* id) const {
        return p ? static_cast<const T*>(p->get_extension(p, id)) : nullptr;
    }
    const clap::PluginParams* params() const { return extension<clap::PluginParams>(clap::kExtParams); }
    const clap::PluginState* state() const { return extension<clap::PluginState>(clap::kExtState); }

    bool activate(double sampleRate, uint32_t maxFrames = 4096);
    void deactivate();
    bool isActive() const { return active; }

    // One block over channels buffers each for in and out (the same arrays
    // for in-place), with the events and the transport given (or none).
    int32_t process(float** inputs, float** outputs, uint32_t channels, uint32_t frames, EventList* events,
                    const clap::EventTransport* transport, OutputRecorder* out);

    double value(clap::Id id) const;
    // The parameter values applied through params.flush, as a host does
    // while the plug-in is inactive.
    void flushValue(clap::Id id, double value);

private:
    const clap::Plugin* p = nullptr;
    bool active = false;
    bool processing = false;
};

}  // namespace vantrel::claptest
