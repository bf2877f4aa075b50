// The engine's generator and its seeding.
#include <algorithm>

#include "engine_fixture.h"

namespace {

TEST(Random, UniformOverItsRange) {
    vantrel::Random random(7);
    int lowest = 1 << 20, highest = -1;
    double sum = 0;
    const int draws = 1 << 20;
    for (int i = 0; i < draws; ++i) {
        const int v = random.next();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, vantrel::Random::kMax);
    EXPECT_NEAR(sum / draws, 16383.5, 100.0);
}

TEST(Random, EnginesBuiltTogetherMoveDifferently) {
    vantrel::Engine a(kTestChannels), b(kTestChannels);
    std::vector<float> buffer(4, 0.0f);
    float* io[2] = {buffer.data(), buffer.data()};
    a.process(nullptr, io, io, 1, true);
    b.process(nullptr, io, io, 1, true);
    EXPECT_NE(std::vector<float>(a.targetCoefficients(), a.targetCoefficients() + kNumCoefficients),
              std::vector<float>(b.targetCoefficients(), b.targetCoefficients() + kNumCoefficients));
}

TEST(Random, SameSeedSameTargets) {
    const auto a = makeEngine(), b = makeEngine();
    std::vector<float> buffer(4, 0.0f);
    float* io[2] = {buffer.data(), buffer.data()};
    a->process(nullptr, io, io, 1, true);
    b->process(nullptr, io, io, 1, true);
    EXPECT_EQ(std::vector<float>(a->targetCoefficients(), a->targetCoefficients() + kNumCoefficients),
              std::vector<float>(b->targetCoefficients(), b->targetCoefficients() + kNumCoefficients));
}

}  // namespace
