// The CLAP plug-in interface as this project uses it: the C records and
// function tables of the entry, the plug-in factory, the plug-in and the
// host, audio processing and events, and the extensions the adaptor offers
// or asks for. Declared here from the interface's published facts; the
// layouts are pinned below for 32- and 64-bit targets, because a host built
// by another compiler reads these records byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define CLAP_ABI __cdecl
#else
#define CLAP_ABI
#endif

namespace clap {

// ---- Versions, ids, sizes ----

struct Version {
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
};
// The interface revision these declarations follow; hosts accept any 1.x.
constexpr Version kVersion = {1, 2, 0};
constexpr bool versionIsCompatible(const Version& v) { return v.major >= 1; }

using Id = uint32_t;
constexpr Id kInvalidId = UINT32_MAX;
constexpr std::size_t kNameSize = 256;
constexpr std::size_t kPathSize = 1024;

// Fixed-point song positions: value * kBeatTimeFactor (or kSecTimeFactor).
using BeatTime = int64_t;
using SecTime = int64_t;
constexpr int64_t kBeatTimeFactor = int64_t(1) << 31;
constexpr int64_t kSecTimeFactor = int64_t(1) << 31;

// ---- Events ----

struct EventHeader {
    uint32_t size;      // bytes of the whole event
    uint32_t time;      // sample offset inside the block
    uint16_t space_id;  // kCoreEventSpace for the events below
    uint16_t type;
    uint32_t flags;
};
constexpr uint16_t kCoreEventSpace = 0;

enum EventFlags : uint32_t {
    kEventIsLive = 1u << 0,
    kEventDontRecord = 1u << 1,
};

enum EventType : uint16_t {
    kEventNoteOn = 0,
    kEventNoteOff = 1,
    kEventNoteChoke = 2,
    kEventNoteEnd = 3,
    kEventNoteExpression = 4,
    kEventParamValue = 5,
    kEventParamMod = 6,
    kEventParamGestureBegin = 7,
    kEventParamGestureEnd = 8,
    kEventTransport = 9,
    kEventMidi = 10,
    kEventMidiSysex = 11,
    kEventMidi2 = 12,
};

struct EventParamValue {
    EventHeader header;
    Id param_id;
    void* cookie;
    int32_t note_id;  // -1: not for one note
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double value;
};

struct EventParamGesture {
    EventHeader header;
    Id param_id;
};

enum TransportFlags : uint32_t {
    kTransportHasTempo = 1u << 0,
    kTransportHasBeatsTimeline = 1u << 1,
    kTransportHasSecondsTimeline = 1u << 2,
    kTransportHasTimeSignature = 1u << 3,
    kTransportIsPlaying = 1u << 4,
    kTransportIsRecording = 1u << 5,
    kTransportIsLoopActive = 1u << 6,
    kTransportIsWithinPreRoll = 1u << 7,
};

struct EventTransport {
    EventHeader header;
    uint32_t flags;  // TransportFlags
    BeatTime song_pos_beats;
    SecTime song_pos_seconds;
    double tempo;      // bpm
    double tempo_inc;  // per sample, until the next transport event
    BeatTime loop_start_beats;
    BeatTime loop_end_beats;
    SecTime loop_start_seconds;
    SecTime loop_end_seconds;
    BeatTime bar_start;
    int32_t bar_number;
    uint16_t tsig_num;
    uint16_t tsig_denom;
};

struct InputEvents {
    void* ctx;
    uint32_t(CLAP_ABI* size)(const InputEvents* list);
    const EventHeader*(CLAP_ABI* get)(const InputEvents* list, uint32_t index);
};

struct OutputEvents {
    void* ctx;
    // False when the host could not take the event.
    bool(CLAP_ABI* try_push)(const OutputEvents* list, const EventHeader* event);
};

// ---- Processing ----

struct AudioBuffer {
    float** data32;
    double** data64;
    uint32_t channel_count;
    uint32_t latency;
    uint64_t constant_mask;
};

struct Process {
    int64_t steady_time;  // -1 when the host has no steady clock
    uint32_t frames_count;
    const EventTransport* transport;  // null when the host has none (free running)
    const AudioBuffer* audio_inputs;
    AudioBuffer* audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const InputEvents* in_events;
    const OutputEvents* out_events;
};

enum ProcessStatus : int32_t {
    kProcessError = 0,
    kProcessContinue = 1,
    kProcessContinueIfNotQuiet = 2,
    kProcessTail = 3,
    kProcessSleep = 4,
};

// ---- Host, plug-in, factory, entry ----

struct Host {
    Version clap_version;
    void* host_data;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    const void*(CLAP_ABI* get_extension)(const Host* host, const char* extension_id);
    void(CLAP_ABI* request_restart)(const Host* host);
    void(CLAP_ABI* request_process)(const Host* host);
    void(CLAP_ABI* request_callback)(const Host* host);
};

struct PluginDescriptor {
    Version clap_version;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manual_url;
    const char* support_url;
    const char* version;
    const char* description;
    const char* const* features;  // null-terminated
};

struct Plugin {
    const PluginDescriptor* desc;
    void* plugin_data;
    bool(CLAP_ABI* init)(const Plugin* plugin);
    void(CLAP_ABI* destroy)(const Plugin* plugin);
    bool(CLAP_ABI* activate)(const Plugin* plugin, double sample_rate, uint32_t min_frames_count,
                             uint32_t max_frames_count);
    void(CLAP_ABI* deactivate)(const Plugin* plugin);
    bool(CLAP_ABI* start_processing)(const Plugin* plugin);
    void(CLAP_ABI* stop_processing)(const Plugin* plugin);
    void(CLAP_ABI* reset)(const Plugin* plugin);
    int32_t(CLAP_ABI* process)(const Plugin* plugin, const Process* process);
    const void*(CLAP_ABI* get_extension)(const Plugin* plugin, const char* id);
    void(CLAP_ABI* on_main_thread)(const Plugin* plugin);
};

constexpr const char* kPluginFactoryId = "clap.plugin-factory";

struct PluginFactory {
    uint32_t(CLAP_ABI* get_plugin_count)(const PluginFactory* factory);
    const PluginDescriptor*(CLAP_ABI* get_plugin_descriptor)(const PluginFactory* factory, uint32_t index);
    const Plugin*(CLAP_ABI* create_plugin)(const PluginFactory* factory, const Host* host, const char* plugin_id);
};

// The library exports one object of this type under the name "clap_entry".
struct PluginEntry {
    Version clap_version;
    bool(CLAP_ABI* init)(const char* plugin_path);
    void(CLAP_ABI* deinit)();
    const void*(CLAP_ABI* get_factory)(const char* factory_id);
};

constexpr const char* kFeatureAudioEffect = "audio-effect";
constexpr const char* kFeatureFilter = "filter";
constexpr const char* kFeatureStereo = "stereo";
constexpr const char* kFeatureMono = "mono";

// ---- Extension: audio ports ----

constexpr const char* kExtAudioPorts = "clap.audio-ports";
constexpr const char* kPortMono = "mono";
constexpr const char* kPortStereo = "stereo";

enum AudioPortFlags : uint32_t {
    kAudioPortIsMain = 1u << 0,
    kAudioPortSupports64Bits = 1u << 1,
    kAudioPortPrefers64Bits = 1u << 2,
    kAudioPortRequiresCommonSampleSize = 1u << 3,
};

struct AudioPortInfo {
    Id id;
    char name[kNameSize];
    uint32_t flags;
    uint32_t channel_count;
    const char* port_type;
    Id in_place_pair;  // the output port that may share this input's buffers
};

struct PluginAudioPorts {
    uint32_t(CLAP_ABI* count)(const Plugin* plugin, bool is_input);
    bool(CLAP_ABI* get)(const Plugin* plugin, uint32_t index, bool is_input, AudioPortInfo* info);
};

// ---- Extension: parameters ----

constexpr const char* kExtParams = "clap.params";

enum ParamInfoFlags : uint32_t {
    kParamIsStepped = 1u << 0,
    kParamIsPeriodic = 1u << 1,
    kParamIsHidden = 1u << 2,
    kParamIsReadonly = 1u << 3,
    kParamIsBypass = 1u << 4,
    kParamIsAutomatable = 1u << 5,
    kParamIsAutomatablePerNoteId = 1u << 6,
    kParamIsAutomatablePerKey = 1u << 7,
    kParamIsAutomatablePerChannel = 1u << 8,
    kParamIsAutomatablePerPort = 1u << 9,
    kParamIsModulatable = 1u << 10,
    kParamIsModulatablePerNoteId = 1u << 11,
    kParamIsModulatablePerKey = 1u << 12,
    kParamIsModulatablePerChannel = 1u << 13,
    kParamIsModulatablePerPort = 1u << 14,
    kParamRequiresProcess = 1u << 15,
    kParamIsEnum = 1u << 16,
};

struct ParamInfo {
    Id id;
    uint32_t flags;  // ParamInfoFlags
    void* cookie;
    char name[kNameSize];
    char module[kPathSize];
    double min_value;
    double max_value;
    double default_value;
};

struct PluginParams {
    uint32_t(CLAP_ABI* count)(const Plugin* plugin);
    bool(CLAP_ABI* get_info)(const Plugin* plugin, uint32_t param_index, ParamInfo* info);
    bool(CLAP_ABI* get_value)(const Plugin* plugin, Id param_id, double* value);
    bool(CLAP_ABI* value_to_text)(const Plugin* plugin, Id param_id, double value, char* display, uint32_t size);
    bool(CLAP_ABI* text_to_value)(const Plugin* plugin, Id param_id, const char* display, double* value);
    void(CLAP_ABI* flush)(const Plugin* plugin, const InputEvents* in, const OutputEvents* out);
};

enum ParamRescanFlags : uint32_t {
    kParamRescanValues = 1u << 0,
    kParamRescanText = 1u << 1,
    kParamRescanInfo = 1u << 2,
    kParamRescanAll = 1u << 3,
};

struct HostParams {
    void(CLAP_ABI* rescan)(const Host* host, uint32_t flags);
    void(CLAP_ABI* clear)(const Host* host, Id param_id, uint32_t flags);
    void(CLAP_ABI* request_flush)(const Host* host);
};

// ---- Extension: state ----

constexpr const char* kExtState = "clap.state";

struct OutputStream {
    void* ctx;
    // Bytes written, or -1 on error.
    int64_t(CLAP_ABI* write)(const OutputStream* stream, const void* buffer, uint64_t size);
};

struct InputStream {
    void* ctx;
    // Bytes read, 0 at the end, -1 on error.
    int64_t(CLAP_ABI* read)(const InputStream* stream, void* buffer, uint64_t size);
};

struct PluginState {
    bool(CLAP_ABI* save)(const Plugin* plugin, const OutputStream* stream);
    bool(CLAP_ABI* load)(const Plugin* plugin, const InputStream* stream);
};

struct HostState {
    void(CLAP_ABI* mark_dirty)(const Host* host);
};

// ---- Extension: editor window ----

constexpr const char* kExtGui = "clap.gui";
constexpr const char* kWindowApiWin32 = "win32";
constexpr const char* kWindowApiX11 = "x11";

struct Window {
    const char* api;
    union {
        void* cocoa;
        unsigned long x11;  // an X window id
        void* win32;        // an HWND
        void* ptr;
    };
};

struct GuiResizeHints {
    bool can_resize_horizontally;
    bool can_resize_vertically;
    bool preserve_aspect_ratio;
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
};

struct PluginGui {
    bool(CLAP_ABI* is_api_supported)(const Plugin* plugin, const char* api, bool is_floating);
    bool(CLAP_ABI* get_preferred_api)(const Plugin* plugin, const char** api, bool* is_floating);
    bool(CLAP_ABI* create)(const Plugin* plugin, const char* api, bool is_floating);
    void(CLAP_ABI* destroy)(const Plugin* plugin);
    bool(CLAP_ABI* set_scale)(const Plugin* plugin, double scale);
    bool(CLAP_ABI* get_size)(const Plugin* plugin, uint32_t* width, uint32_t* height);
    bool(CLAP_ABI* can_resize)(const Plugin* plugin);
    bool(CLAP_ABI* get_resize_hints)(const Plugin* plugin, GuiResizeHints* hints);
    bool(CLAP_ABI* adjust_size)(const Plugin* plugin, uint32_t* width, uint32_t* height);
    bool(CLAP_ABI* set_size)(const Plugin* plugin, uint32_t width, uint32_t height);
    bool(CLAP_ABI* set_parent)(const Plugin* plugin, const Window* window);
    bool(CLAP_ABI* set_transient)(const Plugin* plugin, const Window* window);
    void(CLAP_ABI* suggest_title)(const Plugin* plugin, const char* title);
    bool(CLAP_ABI* show)(const Plugin* plugin);
    bool(CLAP_ABI* hide)(const Plugin* plugin);
};

struct HostGui {
    void(CLAP_ABI* resize_hints_changed)(const Host* host);
    bool(CLAP_ABI* request_resize)(const Host* host, uint32_t width, uint32_t height);
    bool(CLAP_ABI* request_show)(const Host* host);
    bool(CLAP_ABI* request_hide)(const Host* host);
    void(CLAP_ABI* closed)(const Host* host, bool was_destroyed);
};

// ---- Extensions: timers and file descriptors (editor idle) ----

constexpr const char* kExtTimerSupport = "clap.timer-support";

struct PluginTimerSupport {
    void(CLAP_ABI* on_timer)(const Plugin* plugin, Id timer_id);
};

struct HostTimerSupport {
    bool(CLAP_ABI* register_timer)(const Host* host, uint32_t period_ms, Id* timer_id);
    bool(CLAP_ABI* unregister_timer)(const Host* host, Id timer_id);
};

constexpr const char* kExtPosixFdSupport = "clap.posix-fd-support";

enum PosixFdFlags : uint32_t {
    kPosixFdRead = 1u << 0,
    kPosixFdWrite = 1u << 1,
    kPosixFdError = 1u << 2,
};

struct PluginPosixFdSupport {
    void(CLAP_ABI* on_fd)(const Plugin* plugin, int fd, uint32_t flags);
};

struct HostPosixFdSupport {
    bool(CLAP_ABI* register_fd)(const Host* host, int fd, uint32_t flags);
    bool(CLAP_ABI* modify_fd)(const Host* host, int fd, uint32_t flags);
    bool(CLAP_ABI* unregister_fd)(const Host* host, int fd);
};

// ---- Extensions: latency, tail, thread check ----

constexpr const char* kExtLatency = "clap.latency";

struct PluginLatency {
    uint32_t(CLAP_ABI* get)(const Plugin* plugin);
};

struct HostLatency {
    void(CLAP_ABI* changed)(const Host* host);
};

constexpr const char* kExtTail = "clap.tail";

struct PluginTail {
    uint32_t(CLAP_ABI* get)(const Plugin* plugin);
};

constexpr const char* kExtThreadCheck = "clap.thread-check";

struct HostThreadCheck {
    bool(CLAP_ABI* is_main_thread)(const Host* host);
    bool(CLAP_ABI* is_audio_thread)(const Host* host);
};

// ---- Layouts, for both widths ----
// 64-bit targets and 32-bit Windows, where 64-bit members are 8-aligned
// inside records (32-bit Linux is no target).

constexpr std::size_t kPtr = sizeof(void*);
constexpr bool kWide = kPtr == 8;
static_assert(kPtr == 4 || kPtr == 8, "32- or 64-bit targets only");

static_assert(sizeof(Version) == 12, "version layout");
static_assert(sizeof(EventHeader) == 16, "event header layout");
static_assert(offsetof(EventParamValue, param_id) == 16 && offsetof(EventParamValue, cookie) == (kWide ? 24 : 20) &&
                  offsetof(EventParamValue, note_id) == (kWide ? 32 : 24) &&
                  offsetof(EventParamValue, value) == (kWide ? 48 : 40) && sizeof(EventParamValue) == (kWide ? 56 : 48),
              "parameter value event layout");
static_assert(sizeof(EventParamGesture) == 20, "gesture event layout");
static_assert(offsetof(EventTransport, flags) == 16 && offsetof(EventTransport, song_pos_beats) == 24 &&
                  offsetof(EventTransport, tempo) == 40 && offsetof(EventTransport, bar_start) == 88 &&
                  offsetof(EventTransport, bar_number) == 96 && offsetof(EventTransport, tsig_num) == 100 &&
                  offsetof(EventTransport, tsig_denom) == 102 && sizeof(EventTransport) == 104,
              "transport event layout");
static_assert(sizeof(AudioBuffer) == (kWide ? 32 : 24) && offsetof(AudioBuffer, constant_mask) == (kWide ? 24 : 16),
              "audio buffer layout");
static_assert(offsetof(Process, frames_count) == 8 && offsetof(Process, transport) == (kWide ? 16 : 12) &&
                  offsetof(Process, audio_inputs_count) == (kWide ? 40 : 24) &&
                  offsetof(Process, out_events) == (kWide ? 56 : 36) && sizeof(Process) == (kWide ? 64 : 40),
              "process layout");
static_assert(sizeof(Host) == 12 + (kWide ? 4 : 0) + 9 * kPtr, "host layout");
static_assert(sizeof(PluginDescriptor) == 12 + (kWide ? 4 : 0) + 9 * kPtr, "descriptor layout");
static_assert(sizeof(Plugin) == 12 * kPtr, "plug-in layout");
static_assert(sizeof(PluginFactory) == 3 * kPtr, "factory layout");
static_assert(sizeof(PluginEntry) == 12 + (kWide ? 4 : 0) + 3 * kPtr, "entry layout");
static_assert(offsetof(AudioPortInfo, flags) == 4 + kNameSize &&
                  offsetof(AudioPortInfo, port_type) == (kWide ? 272 : 268) &&
                  sizeof(AudioPortInfo) == (kWide ? 288 : 276),
              "audio port layout");
static_assert(offsetof(ParamInfo, cookie) == 8 && offsetof(ParamInfo, name) == 8 + kPtr &&
                  offsetof(ParamInfo, min_value) == 1296 && sizeof(ParamInfo) == 1320,
              "parameter info layout");
static_assert(sizeof(Window) == 2 * kPtr, "window layout");
static_assert(sizeof(GuiResizeHints) == 12, "resize hints layout");
static_assert(sizeof(PluginGui) == 15 * kPtr && sizeof(HostGui) == 5 * kPtr, "gui tables");
static_assert(sizeof(PluginParams) == 6 * kPtr && sizeof(PluginState) == 2 * kPtr, "params and state tables");

}  // namespace clap
