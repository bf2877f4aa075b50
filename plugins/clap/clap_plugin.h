// One CLAP plug-in instance: the record the host holds, the engine, and the
// glue between them. Threads, as CLAP assigns them: lifecycle, parameter
// queries, state and the editor on the main thread; process (and flush
// while active) on the audio thread. The two share the engine's atomic
// parameter values and the edit queue, nothing else.
#pragma once

#include <cstdint>

#include "editor/edit_controller.h"
#include "engine/engine.h"
#include "platform/clap/clap_abi.h"
#include "plugins/clap/edit_queue.h"
#include "plugins/clap/variant.h"
#include "timeline/coefficient_report.h"
#include "timeline/host_timeline.h"

namespace vantrel::clapfx {

class PluginEditor;

class ClapPlugin : public EditController {
public:
    ClapPlugin(const clap::Host* host, const Variant& variant);
    ~ClapPlugin() override;
    ClapPlugin(const ClapPlugin&) = delete;
    ClapPlugin& operator=(const ClapPlugin&) = delete;

    const clap::Plugin* record() const { return &plugin; }
    static ClapPlugin& of(const clap::Plugin* plugin) { return *static_cast<ClapPlugin*>(plugin->plugin_data); }

    // clap::Plugin
    bool init();
    bool activate(double sampleRate);
    void deactivate();
    void reset();
    int32_t process(const clap::Process& process);
    const void* extension(const char* id) const;

    // clap.params
    bool paramValue(clap::Id id, double* value) const;
    void flush(const clap::InputEvents* in, const clap::OutputEvents* out);
    // clap.state
    bool save(const clap::OutputStream* stream) const;
    bool load(const clap::InputStream* stream);

    const Variant& variant() const { return kind; }
    const clap::Host* host() const { return hostRecord; }
    PluginEditor* editor() const { return gui; }
    void setEditor(PluginEditor* editor) { gui = editor; }

    // EditController: the editor's view, main thread.
    float parameterValue(int32_t index) const override;
    void parameterText(int32_t index, char* text, std::size_t size) const override;
    void beginEdit(int32_t index) override;
    void performEdit(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    bool hostProvidesTempo() const override { return true; }
    bool takeCoefficientsMoved() override { return engine.takeCoefficientsMoved(); }
    // Saved with the state.
    int editorZoom() const override { return zoom; }
    void setEditorZoom(int chosen) override { zoom = chosen; }

private:
    void applyEvent(const clap::EventHeader* event);
    void sendEdits(const clap::OutputEvents* out, uint32_t time);
    void queueEdit(const Edit& edit);

    clap::Plugin plugin;
    const clap::Host* hostRecord;
    const clap::HostParams* hostParams = nullptr;
    const Variant& kind;
    Engine engine;
    HostTimeline timeline{engine, HostClock::kRecords};
    CoefficientReport coefficients;
    EditQueue edits;
    double sampleRate = Engine::kFallbackSampleRate;
    PluginEditor* gui = nullptr;
    int zoom = 0;  // the editor's zoom: 0 follows the host
};

}  // namespace vantrel::clapfx
