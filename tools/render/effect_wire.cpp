#include "tools/render/effect_wire.h"

#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "tools/render/local_effect.h"

namespace vantrel::render::wire {

bool Stream::put(const void* data, std::size_t bytes) { return std::fwrite(data, 1, bytes, out) == bytes; }

bool Stream::get(void* data, std::size_t bytes) { return std::fread(data, 1, bytes, in) == bytes; }

bool Stream::putString(const std::string& text) {
    return putValue(static_cast<uint32_t>(text.size())) && put(text.data(), text.size());
}

bool Stream::getString(std::string& text) {
    uint32_t size = 0;
    if (!getValue(size) || size > (1u << 20)) return false;
    text.resize(size);
    return get(&text[0], size);
}

bool putSettings(Stream& s, const EffectSettings& e) {
    return s.putValue(e.sampleRate) && s.putValue(e.hostTempoBpm) && s.putValue<uint8_t>(e.useParameterTempo) &&
           s.putValue(e.parameterTempoBpm) && s.putString(e.rateLabel) && s.putValue<uint8_t>(e.setSmoothing) &&
           s.putValue(e.smoothingPercent) && s.putValue<uint8_t>(e.setSeed) && s.putValue(e.seed) &&
           s.putValue(e.blockSize);
}

bool getSettings(Stream& s, EffectSettings& e) {
    uint8_t useParameterTempo = 0, setSmoothing = 0, setSeed = 0;
    const bool ok = s.getValue(e.sampleRate) && s.getValue(e.hostTempoBpm) && s.getValue(useParameterTempo) &&
                    s.getValue(e.parameterTempoBpm) && s.getString(e.rateLabel) && s.getValue(setSmoothing) &&
                    s.getValue(e.smoothingPercent) && s.getValue(setSeed) && s.getValue(e.seed) &&
                    s.getValue(e.blockSize);
    e.useParameterTempo = useParameterTempo != 0;
    e.setSmoothing = setSmoothing != 0;
    e.setSeed = setSeed != 0;
    return ok && e.blockSize > 0;
}

int serveEffect(const std::string& path) {
    // The answers go to a copy of stdout, and stdout itself to nowhere, so
    // that nothing the DLL prints can land among them.
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    FILE* answers = _fdopen(_dup(_fileno(stdout)), "wb");
    std::freopen("NUL", "w", stdout);
#else
    FILE* answers = fdopen(dup(fileno(stdout)), "wb");
    std::freopen("/dev/null", "w", stdout);
#endif
    if (answers == nullptr) return 1;
    Stream stream(stdin, answers);
    LocalEffect effect;
    std::string error;
    const bool loaded = effect.load(path, "", error);
    stream.putString(loaded ? "" : error);
    stream.flush();
    if (!loaded) return 1;

    EffectSettings settings;
    std::vector<std::vector<float>> in, out;
    std::vector<const float*> inPtr;
    std::vector<float*> outPtr;
    std::vector<float> coefficients;
    for (;;) {
        uint32_t request = 0;
        if (!stream.getValue(request)) return 0;
        if (request == kStart) {
            if (!getSettings(stream, settings)) return 0;
            float initial[kLoggedCoefficients] = {};
            error.clear();
            const bool started = effect.start(settings, initial, error);
            stream.putString(started ? "" : error);
            if (started) {
                stream.putValue(effect.inputs());
                stream.putValue(effect.outputs());
                stream.put(initial, sizeof initial);
            }
        } else if (request == kProcess) {
            int32_t frames = 0;
            if (!stream.getValue(frames) || frames < 0 || frames > (1 << 24)) return 0;
            const std::size_t length = static_cast<std::size_t>(frames);
            in.resize(static_cast<std::size_t>(effect.inputs()));
            out.resize(static_cast<std::size_t>(effect.outputs()));
            inPtr.clear();
            outPtr.clear();
            for (auto& channel : in) {
                channel.resize(length);
                if (!stream.get(channel.data(), length * sizeof(float))) return 0;
                inPtr.push_back(channel.data());
            }
            for (auto& channel : out) {
                channel.resize(length);
                outPtr.push_back(channel.data());
            }
            const std::size_t blocks = (length + settings.blockSize - 1) / settings.blockSize;
            coefficients.resize(blocks * kLoggedCoefficients);
            error.clear();
            const bool ok = effect.process(inPtr.data(), outPtr.data(), frames, coefficients.data(), error);
            stream.putString(ok ? "" : error);
            if (ok) {
                for (auto& channel : out) stream.put(channel.data(), length * sizeof(float));
                stream.put(coefficients.data(), coefficients.size() * sizeof(float));
            }
        } else if (request == kStop) {
            effect.stop();
        } else {
            return 0;
        }
        if (!stream.flush()) return 0;
    }
}

}  // namespace vantrel::render::wire
