// vantrel-screenshot <dll> <out.png>: opens the plug-in's editor in a host
// window, runs audio through it for a few seconds of host time (so that the
// coefficient sliders have moved), and saves the window as a PNG. On
// Windows the editor is then told of a 200 % screen (WM_DPICHANGED) and the
// PNG shows it at 100 % and 200 % side by side.
#include <cmath>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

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
constexpr int kLargest = 2;        // the scale shown beside 100 %

#ifdef _WIN32
// first and second side by side, their tops aligned, on grey.
vantrel::hostwindow::Image sideBySide(const vantrel::hostwindow::Image& first,
                                      const vantrel::hostwindow::Image& second) {
    vantrel::hostwindow::Image out;
    out.width = first.width + second.width;
    out.height = first.height > second.height ? first.height : second.height;
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0x404040u);
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) out.pixels[std::size_t(y) * out.width + x] = first.at(x, y);
    for (int y = 0; y < second.height; ++y)
        for (int x = 0; x < second.width; ++x)
            out.pixels[std::size_t(y) * out.width + first.width + x] = second.at(x, y);
    return out;
}
#endif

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
    // Room for the editor at the larger scale too.
    hostwindow::HostWindow window(kLargest * (rect->right - rect->left), kLargest * (rect->bottom - rect->top),
                                  "Vantrel");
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

    hostwindow::Image image = hostwindow::capture(window.editorWindow());
#ifdef _WIN32
    // The window moved to a screen of twice the DPI: the editor comes back
    // drawn at 200 %.
    SendMessageA(static_cast<HWND>(window.editorWindow()), 0x02E0 /* WM_DPICHANGED */,
                 MAKEWPARAM(96 * kLargest, 96 * kLargest), 0);
    hostwindow::HostWindow::pump();
    host.editIdle();
    hostwindow::HostWindow::pump();
    host.editIdle();
    hostwindow::HostWindow::pump();
    const hostwindow::Image larger = hostwindow::capture(window.editorWindow());
    if (larger.width == kLargest * image.width) image = sideBySide(image, larger);
#endif
    const bool written = hostwindow::writePng(image, argv[2]);
    host.editClose();
    host.mainsChanged(false);
    host.close();
    if (image.width == 0) return fail("cannot read the editor window back");
    if (!written) return fail(std::string("cannot write ") + argv[2]);
    std::printf("%s: %d x %d\n", argv[2], image.width, image.height);
    return 0;
}
