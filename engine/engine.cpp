// Construction, parameters and suspension of the engine. The audio path is
// in engine_process.cpp, the tempo decisions in tempo.cpp.
#include "engine/engine.h"

namespace vantrel {

Engine::Engine(int32_t channels) : numChannels(channels) {
    for (int32_t i = 0; i < kNumParams; ++i) storeParameter(i, kParameterDefaults[i]);
    suspend();
    // Two engines built in the same instant still move differently.
    random.seed64(clockSeed(this));
}

void Engine::setParameter(int32_t index, float value) {
    if (isParameterIndex(index)) storeParameter(index, value);
}

void Engine::suspend() {
    for (FilterHistory& h : filterHistory) h = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 0; k < kNumCoefficients; ++k) prevCoefficients[k] = targets[k] = 0.0f;
}

}  // namespace vantrel
