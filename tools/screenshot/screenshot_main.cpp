// vantrel-screenshot <dll> <out.png>: opens the plug-in's editor in a host
// window, runs audio through it for a few seconds of host time (so that the
// coefficient sliders have moved), and saves the window as a PNG.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/render/host_timeline.h"
#include "tools/screenshot/host_window.h"
#include "tools/screenshot/png_file.h"
#include "tools/testhost/test_host.h"

namespace {

constexpr float kSampleRate = 44100.0f;
constexpr int kBlockFrames = 512;
constexpr double kTempoBpm = 120.0;
constexpr int kBlocks = 200;       // about 2.3 s of audio
constexpr int kBlocksPerIdle = 4;  // an editor idle every ~46 ms, as hosts do

int fail(const std::string& message) {
    std::fprintf(stderr, "vantrel-screenshot: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: vantrel-screenshot <dll> <out.png>\n");
        return 2;
    }
    using namespace vantrel;
    testhost::TestHost host;
    // The render command's transport: playing from 0, the first record
    // reporting the transport change. The host hands out a copy.
    render::HostTimeline timeline(kSampleRate, kTempoBpm);
    VstTimeInfo timeInfo = timeline.current();
    host.canDoAnswers["sendVstTimeInfo"] = 1;
    host.tempoAtAnswer = timeline.tempoAtAnswer();
    host.timeInfo = &timeInfo;
    if (!host.load(argv[1])) return fail(host.error());
    AEffect* effect = host.open();
    if (!effect) return fail("the plug-in gave no effect");
    host.setSampleRate(kSampleRate);
    host.setBlockSize(kBlockFrames);
    host.mainsChanged(true);

    ERect* rect = nullptr;
    if (!host.editGetRect(&rect) || !rect) return fail("the plug-in has no editor rectangle");
    hostwindow::HostWindow window(rect->right - rect->left, rect->bottom - rect->top, "Vantrel");
    if (!window.handle()) return fail("cannot create the host window");
    if (!host.editOpen(window.handle())) return fail("the editor did not open");
    hostwindow::HostWindow::pump();

    testhost::AudioBuffers buffers(effect->numInputs > effect->numOutputs ? effect->numInputs : effect->numOutputs,
                                   kBlockFrames);
    double phase = 0.0;
    for (int block = 0; block < kBlocks; ++block) {
        // A quiet saw at 110 Hz on every input.
        for (auto& channel : buffers.in)
            for (int i = 0; i < kBlockFrames; ++i)
                channel[i] = float(0.25 * (std::fmod(phase + i * 110.0 / kSampleRate, 1.0) - 0.5));
        phase = std::fmod(phase + kBlockFrames * 110.0 / kSampleRate, 1.0);
        host.processReplacing(buffers.inputs(), buffers.outputs(), kBlockFrames);
        timeline.advance(kBlockFrames);
        timeInfo = timeline.current();
        if (block % kBlocksPerIdle == 0) {
            host.editIdle();
            hostwindow::HostWindow::pump();
        }
    }
    host.editIdle();
    hostwindow::HostWindow::pump();

    const hostwindow::Image image = hostwindow::capture(window.editorWindow());
    const bool written = hostwindow::writePng(image, argv[2]);
    host.editClose();
    host.mainsChanged(false);
    host.close();
    if (image.width == 0) return fail("cannot read the editor window back");
    if (!written) return fail(std::string("cannot write ") + argv[2]);
    std::printf("%s: %d x %d\n", argv[2], image.width, image.height);
    return 0;
}
