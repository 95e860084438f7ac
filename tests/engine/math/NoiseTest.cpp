/*
 * Samples each kind of noise along a line and checks its range, continuity and distinctness, then
 * checks how interpolation and frequency shape the blend between lattice points.
 */
#include <gtest/gtest.h>

#include "engine/math/Noise.h"

using namespace engine;

namespace {

TEST(Noise, EachKindIsItsOwnSpansItsRangeAndAllButWhiteAreContinuous) {
    std::vector<float> fingerprints;
    for (int kind = 0; kind < 10; ++kind) {
        SCOPED_TRACE(kind);
        const Noise noise{.seed = 7, .kind = static_cast<Noise::Kind>(kind)};
        float lowest = 1, highest = -1, steepest = 0;
        int saturated = 0;
        // A line of short steps through the origin crosses every sort of cell face, on both sides of zero.
        for (int i = -20000; i < 20000; ++i) {
            const auto at = [&](int step) { return noise.At(Vector3{1, 0.73f, -0.41f} * (step * 0.002f)); };
            lowest = std::min(lowest, at(i)), highest = std::max(highest, at(i));
            steepest = std::max(steepest, std::abs(at(i + 1) - at(i)));
            // Counts samples at exactly 1 or -1. Under 400 of the 40000 may sit there, so a kind
            // that is mostly clamped fails.
            saturated += std::abs(at(i)) == 1;
        }
        EXPECT_LT(lowest, -0.35f);
        EXPECT_GT(highest, 0.35f);
        EXPECT_LT(saturated, 400);
        // A jump between neighbouring samples is required of white noise and forbidden to the
        // rest.
        EXPECT_EQ(steepest > 0.03f, noise.kind == Noise::Kind::WhiteNoise) << steepest;
        // NaN never equals itself, so this fails if an infinite position produces one.
        EXPECT_EQ(noise.At({Math::Infinity, 0, 0}), noise.At({Math::Infinity, 0, 0}));
        fingerprints.push_back(noise.At({0.3f, 1.7f, -2.2f}));
        EXPECT_EQ(std::ranges::count(fingerprints, fingerprints.back()), 1);
    }
}

TEST(Noise, InterpolationShapesTheBlendAndFrequencyScalesTheCells) {
    using enum Noise::Interpolation;
    for (auto [interpolation, share] : {std::pair{Linear, 0.25f}, {Hermite, 0.15625f}, {Quintic, 0.103516f}}) {
        const Noise noise{.interpolation = interpolation, .frequency = 0.25f};
        // At frequency 0.25 a cell is 4 units wide, so x = 1 lies a quarter of the way in. The
        // Hermite share there is 3t² - 2t³ = 0.15625.
        EXPECT_NEAR(noise.At({1, 0, 0}), Math::Lerp(noise.At({0, 0, 0}), noise.At({4, 0, 0}), share), 1e-5f);
    }
}

}  // namespace
