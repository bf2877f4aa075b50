// A host for the stress tests that never allocates and may be called from
// several threads at once: it answers the plug-in's questions from fields
// set before the plug-in is built and serves one time record that the audio
// thread moves forward between blocks.
#pragma once

#include <atomic>

#include "platform/vst2/vst2_abi.h"

class QuietHost {
public:
    QuietHost();
    ~QuietHost();
    QuietHost(const QuietHost&) = delete;
    QuietHost& operator=(const QuietHost&) = delete;

    // Builds a plug-in through its entry point (null when it gives none).
    AEffect* create();
    VstIntPtr dispatch(AEffect* effect, VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0,
                       void* ptr = nullptr, float opt = 0.0f);
    void close(AEffect* effect) { dispatch(effect, effClose); }

    // Moves the transport by frames at the host's tempo (audio thread, between blocks).
    void advance(int frames);
    // Jumps to a position in quarter notes and reports a transport change at the next block.
    void jumpTo(double ppqPosition);

    // Answers: a transport at 120 bpm and 44100 Hz.
    static constexpr double kTempo = 120.0;
    static constexpr double kSampleRate = 44100.0;
    bool sendsTimeInfo = true;
    VstTimeInfo timeInfo{};

    // Parameter changes that the plug-in reported (audioMasterAutomate).
    std::atomic<int> automations{0};

private:
    static VstIntPtr VSTCALLBACK callback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                          void* ptr, float opt);
};
