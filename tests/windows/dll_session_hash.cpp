// dll_session_hash <plug-in.dll>: plays the random sessions of a fixed set
// of seeds through a shipped DLL, the glide targets seeded through the
// vendor call, and prints one line per seed with the hash of every output
// sample. The DLLs of both widths must print the same lines
// (compare_widths.cmake); exits 1 when the DLL cannot be run or refuses the
// seed.
#include <cinttypes>
#include <cstdio>

#include "plugins/vst2/vendor_calls.h"
#include "tests/support/random_session.h"
#include "tools/testhost/test_host.h"

using vantrel::testhost::TestHost;

namespace {

constexpr uint64_t kSeeds[] = {1, 2, 3, 0x5EED, 0xFFFFFFFFFFFFFFFFull};
constexpr int kBlocksPerSession = 400;
constexpr float kSampleRate = 44100.0f;
constexpr VstIntPtr kHostTempoAt = 1200000;  // 120 bpm x 10000

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dll_session_hash <plug-in.dll>\n");
        return 2;
    }
    TestHost host;
    host.canDoAnswers["sendVstTimeInfo"] = 1;
    host.tempoAtAnswer = kHostTempoAt;
    VstTimeInfo record{};
    host.timeInfo = &record;
    if (!host.load(argv[1])) {
        std::fprintf(stderr, "dll_session_hash: %s\n", host.error().c_str());
        return 1;
    }
    for (uint64_t seed : kSeeds) {
        AEffect* effect = host.open();
        if (!effect) {
            std::fprintf(stderr, "dll_session_hash: %s\n", host.error().c_str());
            return 1;
        }
        if (host.dispatch(effVendorSpecific, vantrel::vst2calls::kSeedTag, 0, &seed) != 1) {
            std::fprintf(stderr, "dll_session_hash: the seed call was refused\n");
            return 1;
        }
        host.setSampleRate(kSampleRate);
        host.setBlockSize(vantrel::testsupport::kRandomSessionMaxFrames);
        host.mainsChanged(true);
        const auto played = vantrel::testsupport::playRandomSession(effect, record, seed, kBlocksPerSession);
        host.close();
        host.clearCalls();
        std::printf("seed %016" PRIx64 ": %zu samples, hash %016" PRIx64 "\n", seed, played.size(),
                    vantrel::testsupport::hashSamples(played));
    }
    return 0;
}
