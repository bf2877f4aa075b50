// libFuzzer target: arbitrary bytes become one host session with the
// plug-in. The bytes decide the host's answers (its version, every capability
// question, the tempo at position 0, whether and what time record it gives
// at each block), then a sequence of host calls: any dispatcher opcode with
// any index, value and opt (text buffers, pin records and rectangle slots
// where the opcode takes them), parameters set to any float (also from
// another thread) and read back, audio blocks (also negative counts, in-place
// and crossed buffers, missing buffers) through both audio entries, the
// headless editor opened, idled, clicked, typed into and closed, and finally
// effClose. The empty input asks for a plug-in without a host callback.
//
// The time goes to state changes rather than to long stretches of audio or
// to rebuilding the editor: blocks are short (up to 64 frames) but for a rare
// long one (up to 4096), a session processes at most kSessionFrames frames in
// all and opens the editor at most kMaxEditorOpens times. The host's sample
// rate, tempo and positions, which the bytes choose, bring cycle and glide
// edges into that budget.
//
// Besides what the sanitizers find, the session checks what every host may
// rely on: text answers are terminated within their buffer, a replacing
// block writes no NaN and no denormal, automation reports name a parameter.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "plugins/vst2/editor_shim.h"
#include "plugins/vst2/vantrel_effect.h"
#include "plugins/vst2/entry.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_control_listener.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/headless/testing.h"
#include "platform/vst2/vst2_abi.h"

namespace {

constexpr std::size_t kTextBytes = 256;
constexpr int kShortBlockFrames = 64;
constexpr int kLongBlockFrames = 4096;
constexpr int kSessionFrames = 8192;
constexpr int kMaxSteps = 400;
constexpr int kMaxEditorOpens = 2;
constexpr int kLastOpcode = 80;

// Stops the run with a report: libFuzzer saves the input that got here.
#define SESSION_CHECK(condition)                                                                \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "session check failed: %s (line %d)\n", #condition, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

const float kSpecialFloats[] = {
    0.0f,
    -0.0f,
    1.0f,
    -1.0f,
    0.5f,
    0.333f,
    0.03f,
    81.0f / 441.0f,
    0.996f,
    2.0f,
    -39.0f / 441.0f,
    1e-15f,
    1e30f,
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::min(),
    std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::max(),
    44100.0f,
    192000.0f,
};

const double kSpecialDoubles[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    4.0,
    120.0,
    44100.0,
    1e-300,
    1e300,
    -1e300,
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::max(),
    2147483647.0,
    -2147483648.0,
};

// Capability texts hosts ask plug-ins about, the plug-in's own among them.
const char* const kCapabilityTexts[] = {
    "receiveVstTimeInfo",
    "plugAsChannelInsert",
    "plugAsSend",
    "mixDryWet",
    "1in1out",
    "1in2out",
    "2in2out",
    "2in1out",
    "receiveVstEvents",
    "receiveVstMidiEvent",
    "sendVstEvents",
    "bypass",
    "offline",
    "",
};

const VstInt32 kSpecialInts[] = {
    0, 1, -1, 2, 7, 8, 9, 133, 333, 1000, std::numeric_limits<VstInt32>::max(), std::numeric_limits<VstInt32>::min()};

float pickFloat(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return data.PickValueInArray(kSpecialFloats);
        case 1:
            return data.ConsumeFloatingPointInRange(-2.0f, 2.0f);
        case 2: {
            const uint32_t bits = data.ConsumeIntegral<uint32_t>();
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        default:
            return data.ConsumeProbability<float>();
    }
}

double pickDouble(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange(0, 2)) {
        case 0:
            return data.PickValueInArray(kSpecialDoubles);
        case 1:
            return data.ConsumeFloatingPointInRange(-1000.0, 1000.0);
        default: {
            const uint64_t bits = data.ConsumeIntegral<uint64_t>();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
    }
}

VstInt32 pickInt(FuzzedDataProvider& data) {
    return data.ConsumeBool() ? data.PickValueInArray(kSpecialInts) : data.ConsumeIntegral<VstInt32>();
}

VstIntPtr pickIntPtr(FuzzedDataProvider& data) {
    return data.ConsumeBool() ? VstIntPtr(data.PickValueInArray(kSpecialInts)) : data.ConsumeIntegral<VstIntPtr>();
}

// The host of one session. Its answers come from the same bytes as the calls.
struct Host {
    FuzzedDataProvider& data;
    VstIntPtr version = 2400;
    VstTimeInfo record{};  // the record given to the plug-in, valid for one block

    explicit Host(FuzzedDataProvider& provider) : data(provider) {}

    VstTimeInfo* timeRecord() {
        switch (data.ConsumeIntegralInRange(0, 3)) {
            case 0:
                return nullptr;
            case 1: {
                // Garbage: every byte from the input.
                std::vector<uint8_t> bytes = data.ConsumeBytes<uint8_t>(sizeof record);
                bytes.resize(sizeof record);
                std::memcpy(&record, bytes.data(), sizeof record);
                return &record;
            }
            case 2:
                return &record;  // as last time
            default:
                record.samplePos = pickDouble(data);
                record.sampleRate = pickDouble(data);
                record.ppqPos = pickDouble(data);
                record.tempo = pickDouble(data);
                record.barStartPos = pickDouble(data);
                record.timeSigNumerator = pickInt(data);
                record.timeSigDenominator = pickInt(data);
                record.flags = data.ConsumeBool()
                                   ? data.ConsumeIntegral<VstInt32>()
                                   : (kVstTempoValid | kVstPpqPosValid | kVstBarsValid | kVstTimeSigValid |
                                      (data.ConsumeBool() ? kVstTransportChanged : 0));
                return &record;
        }
    }

    VstIntPtr answer(VstInt32 opcode, VstInt32 index, void* ptr) {
        switch (opcode) {
            case audioMasterVersion:
                return version;
            case audioMasterCanDo:
                SESSION_CHECK(ptr != nullptr);
                return data.ConsumeBool() ? VstIntPtr(data.ConsumeIntegralInRange(-1, 1)) : pickIntPtr(data);
            case audioMasterTempoAt:
                return data.ConsumeBool() ? VstIntPtr(1200000) : pickIntPtr(data);
            case audioMasterGetTime:
                return reinterpret_cast<VstIntPtr>(timeRecord());
            case audioMasterAutomate:
                SESSION_CHECK(index >= 0 && index < kNumParams);
                return 0;
            default:
                return data.ConsumeBool() ? 0 : pickIntPtr(data);
        }
    }
};

Host* gHost = nullptr;

VstIntPtr VSTCALLBACK hostCallback(AEffect*, VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr, float) {
    return gHost ? gHost->answer(opcode, index, ptr) : 0;
}

// A text buffer as a host hands it over: kTextBytes of a sentinel without
// NUL, or a text from the input, terminated.
struct TextBuffer {
    std::vector<char> bytes = std::vector<char>(kTextBytes, '\xA5');
    void fill(FuzzedDataProvider& data) {
        const std::string text = data.ConsumeRandomLengthString(kTextBytes - 1);
        std::memcpy(bytes.data(), text.c_str(), text.size() + 1);
    }
    void fill(const char* text) { std::memcpy(bytes.data(), text, std::strlen(text) + 1); }
    bool terminated() const { return std::memchr(bytes.data(), '\0', bytes.size()) != nullptr; }
    bool untouched() const {
        for (char byte : bytes)
            if (byte != '\xA5') return false;
        return true;
    }
};

bool isTextOpcode(VstInt32 opcode) {
    switch (opcode) {
        case effSetProgramName:
        case effGetProgramName:
        case effGetParamLabel:
        case effGetParamDisplay:
        case effGetParamName:
        case effGetEffectName:
        case effGetErrorText:
        case effGetVendorString:
        case effGetProductString:
        case effCanDo:
            return true;
        default:
            return false;
    }
}

// Text opcodes whose buffer carries the host's text to the plug-in.
bool readsText(VstInt32 opcode) { return opcode == effSetProgramName || opcode == effCanDo; }

class Session {
public:
    Session(Host& host, AEffect* effect) : data(host.data), effect(effect) {}

    // Runs calls until the bytes run out or the host closed the plug-in.
    void run() {
        for (int step = 0; step < kMaxSteps && data.remaining_bytes() > 0 && effect; ++step) {
            switch (data.ConsumeIntegralInRange(0, 9)) {
                case 0:
                case 1:
                    dispatch();
                    break;
                case 2:
                    effect->setParameter(effect, pickInt(data), pickFloat(data));
                    break;
                case 3:
                    setParameterFromEitherThread(data.ConsumeIntegralInRange(0, kNumParams - 1), pickFloat(data));
                    effect->getParameter(effect, pickInt(data));
                    break;
                case 4:
                case 5:
                    audioBlock();
                    break;
                case 6:
                    editorCall(data.PickValueInArray<VstInt32>({effEditOpen, effEditIdle, effEditIdle, effEditClose}));
                    break;
                case 7:
                    userChangesAControl();
                    break;
                case 8:
                    mouse();
                    break;
                default:
                    typeIntoTheTempoField();
                    break;
            }
        }
        if (effect) effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }

private:
    CEditor* editor() const { return EditorShim::editorOf(*static_cast<VantrelEffect*>(effect->object)); }
    CFrame* frame() const { return editor() ? editor()->getFrame() : nullptr; }

    void dispatch() {
        VstInt32 opcode = data.ConsumeBool() ? data.ConsumeIntegralInRange(0, kLastOpcode) : pickInt(data);
        const VstInt32 index = pickInt(data);
        const VstIntPtr value = pickIntPtr(data);
        const float opt = pickFloat(data);
        const bool nullPointer = data.ConsumeIntegralInRange(0, 7) == 0;

        if (opcode == effClose) {
            SESSION_CHECK(effect->dispatcher(effect, effClose, index, value, nullptr, opt) == 1);
            effect = nullptr;
            return;
        }
        if (opcode == effEditGetRect && !nullPointer) {
            ERect* rect = nullptr;
            auto* slot = new ERect*(nullptr);
            const VstIntPtr result = effect->dispatcher(effect, opcode, index, value, slot, opt);
            rect = *slot;
            delete slot;
            if (result == 1) {
                SESSION_CHECK(rect != nullptr);
                SESSION_CHECK(rect->right - rect->left >= 0 && rect->bottom - rect->top >= 0);
            }
            return;
        }
        if ((opcode == effGetInputProperties || opcode == effGetOutputProperties) && !nullPointer) {
            auto* pin = new VstPinProperties;
            std::memset(pin, 0xA5, sizeof *pin);
            const VstIntPtr result = effect->dispatcher(effect, opcode, index, value, pin, opt);
            if (result == 1) {
                SESSION_CHECK(std::memchr(pin->label, '\0', sizeof pin->label) != nullptr);
                SESSION_CHECK(std::memchr(pin->shortLabel, '\0', sizeof pin->shortLabel) != nullptr);
            }
            delete pin;
            return;
        }
        if (opcode == effEditOpen) {
            if (!mayOpenEditor()) return;
            effect->dispatcher(effect, opcode, index, value, nullPointer ? nullptr : &parentWindow, opt);
            return;
        }
        // A text the plug-in reads (a program name, a capability) or that an
        // unknown opcode gets comes from the input; a buffer that the plug-in
        // is to write keeps its sentinel bytes without a NUL, so that only the
        // plug-in's answer can terminate it. A query it declines (an index
        // out of range) leaves the buffer as it was.
        TextBuffer text;
        const bool written = isTextOpcode(opcode) && !readsText(opcode);
        if (opcode == effCanDo && data.ConsumeBool())
            text.fill(data.PickValueInArray(kCapabilityTexts));
        else if (!written)
            text.fill(data);
        effect->dispatcher(effect, opcode, index, value, nullPointer ? nullptr : text.bytes.data(), opt);
        if (written) SESSION_CHECK(text.terminated() || text.untouched());
    }

    // A valid parameter set from the session's thread or, as a host's audio
    // or automation thread does, from another one while this one waits; the
    // editor then shows the change at its next idle.
    void setParameterFromEitherThread(VstInt32 index, float value) {
        if (!data.ConsumeBool()) {
            effect->setParameter(effect, index, value);
            return;
        }
        AEffect* target = effect;
        std::thread([target, index, value] { target->setParameter(target, index, value); }).join();
    }

    // Each open builds a new frame, the costliest call of a session; a few
    // per session reach every open path (first, again while open, after a
    // close), so later ones are not made.
    bool mayOpenEditor() { return editorOpens++ < kMaxEditorOpens; }

    void editorCall(VstInt32 opcode) {
        if (opcode == effEditOpen && !mayOpenEditor()) return;
        effect->dispatcher(effect, opcode, 0, 0, opcode == effEditOpen ? &parentWindow : nullptr, 0.0f);
    }

    void audioBlock() {
        const int channels = effect->numInputs;
        const int frames = blockLength();
        const std::size_t length = frames > 0 ? std::size_t(frames) : 0;
        // Buffers of exactly the block's length, so that any access past it is caught.
        std::vector<std::vector<float>> in(channels, std::vector<float>(length));
        std::vector<std::vector<float>> out(channels, std::vector<float>(length));
        const int pattern = data.ConsumeIntegralInRange(0, 3);
        const float level = pickFloat(data);
        for (int c = 0; c < channels; ++c) {
            for (std::size_t i = 0; i < length; ++i) {
                switch (pattern) {
                    case 0:
                        in[c][i] = level;
                        break;
                    case 1:
                        in[c][i] = (i & 1) ? level : -level;
                        break;
                    case 2:
                        in[c][i] = level * float(std::sin(0.05 * double(i)));
                        break;
                    default:
                        in[c][i] = i < 16 ? pickFloat(data) : 0.0f;
                        break;
                }
            }
        }
        std::vector<float*> inputs(channels), outputs(channels);
        const int layout = data.ConsumeIntegralInRange(0, 6);
        for (int c = 0; c < channels; ++c) {
            inputs[c] = in[c].data();
            if (layout == 1)
                outputs[c] = in[c].data();  // in place
            else if (layout == 2)
                outputs[c] = in[channels - 1 - c].data();  // crossed: each output is the other input
            else
                outputs[c] = out[c].data();
        }
        float** inArray = inputs.data();
        float** outArray = outputs.data();
        if (layout == 3) inArray = nullptr;
        if (layout == 4 && channels > 0) inputs[channels - 1] = nullptr;
        if (layout == 5) outArray = nullptr;
        if (layout == 6 && channels > 0) outputs[channels - 1] = nullptr;

        const bool replacing = data.ConsumeBool();
        if (!replacing) {
            // Host output that the accumulating call adds to.
            for (int c = 0; c < channels; ++c) std::fill(out[c].begin(), out[c].end(), 0.25f);
        }
        if (replacing)
            effect->processReplacing(effect, inArray, outArray, frames);
        else
            effect->process(effect, inArray, outArray, frames);

        if (replacing && layout <= 2) {
            for (int c = 0; c < channels; ++c) {
                for (std::size_t i = 0; i < length; ++i) {
                    const float y = outputs[c][i];
                    SESSION_CHECK(!std::isnan(y));
                    SESSION_CHECK(std::fpclassify(y) != FP_SUBNORMAL);
                }
            }
        }
    }

    // A block's frame count: one in 16 a long block, one in 16 zero or
    // negative, the rest short; cut to what is left of the session's frames.
    int blockLength() {
        int frames;
        switch (data.ConsumeIntegralInRange(0, 15)) {
            case 0:
                frames = data.ConsumeIntegralInRange(kShortBlockFrames + 1, kLongBlockFrames);
                break;
            case 1:
                frames = data.ConsumeIntegralInRange(-8, 0);
                break;
            default:
                frames = data.ConsumeIntegralInRange(1, kShortBlockFrames);
                break;
        }
        frames = std::min(frames, framesLeft);
        if (frames > 0) framesLeft -= frames;
        return frames;
    }

    CControl* pickControl() {
        CFrame* f = frame();
        if (!f || f->getNbViews() == 0) return nullptr;
        return dynamic_cast<CControl*>(f->getView(data.ConsumeIntegralInRange(0, f->getNbViews() - 1)));
    }

    // What the kit does when the user changes a control: a new value in 0..1
    // (all that its mouse handling produces), then valueChanged.
    void userChangesAControl() {
        CControl* control = pickControl();
        if (!control) return;
        control->setValue(data.ConsumeBool() ? data.ConsumeProbability<float>() : float(data.ConsumeBool()));
        auto* listener = dynamic_cast<CControlListener*>(editor());
        if (listener) listener->valueChanged(frame()->getDrawContext(), control);
    }

    // A mouse event anywhere on the frame (and a little beyond) or, as often,
    // on one of its views, where the small ones are hard to hit at random.
    void mouse() {
        CFrame* f = frame();
        if (!f) return;
        CRect area(0, 0, f->getViewSize().width(), f->getViewSize().height());
        CCoord margin = 20;
        if (data.ConsumeBool() && f->getNbViews() > 0) {
            area = f->getView(data.ConsumeIntegralInRange(0, f->getNbViews() - 1))->getViewSize();
            margin = 1;
        }
        const auto coordinate = [&](CCoord from, CCoord to) {
            return CCoord(data.ConsumeIntegralInRange<int>(int(from - margin), int(to + margin)));
        };
        const long buttons = data.ConsumeIntegralInRange<long>(0, 255);
        const CPoint where(coordinate(area.left, area.right), coordinate(area.top, area.bottom));
        switch (data.ConsumeIntegralInRange(0, 2)) {
            case 0:
                f->mouseDown(where, buttons);
                break;
            case 1:
                f->mouseMoved(where, buttons);
                break;
            default:
                f->mouseUp(where, buttons);
                break;
        }
    }

    void typeIntoTheTempoField() {
        CFrame* f = frame();
        if (!f) return;
        if (!f->getEditingTextEdit()) {
            for (int i = 0; i < f->getNbViews(); ++i) {
                if (auto* field = dynamic_cast<CTextEdit*>(f->getView(i))) {
                    f->beginTextEdit(field);
                    break;
                }
            }
        }
        const std::string typed = data.ConsumeRandomLengthString(40);
        gui::testing::typeText(*f, typed.c_str());
        // Return redraws the whole editor: one typing step in four ends with it.
        if (data.ConsumeIntegralInRange(0, 3) == 0) gui::testing::pressReturn(*f);
    }

    FuzzedDataProvider& data;
    AEffect* effect;
    int parentWindow = 0;  // any pointer serves as the headless editor's parent
    int framesLeft = kSessionFrames;
    int editorOpens = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size == 0) {
        // The empty input, which libFuzzer runs first: a host that passes no callback gets no plug-in.
        SESSION_CHECK(vantrelMain(nullptr) == nullptr);
        return 0;
    }
    FuzzedDataProvider data(bytes, size);
    Host host(data);
    host.version = data.ConsumeBool() ? VstIntPtr(2400) : pickIntPtr(data);
    gHost = &host;
    AEffect* effect = vantrelMain(&hostCallback);
    if (effect) {
        SESSION_CHECK(effect->magic == kEffectMagic);
        Session(host, effect).run();
    } else {
        SESSION_CHECK(host.version == 0);
    }
    gHost = nullptr;
    return 0;
}
