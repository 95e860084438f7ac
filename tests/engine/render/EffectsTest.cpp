/*
 * Loads small scenes from text, steps them through game time, and judges particles, lines and
 * trails by particle counts or by the brightness of world points in a captured picture. The
 * fixture supplies a camera and one effect object, and the tests move that object or drive its
 * component by hand. Expected values come from rate, lifetime, width and speed, so a change to a
 * scene's numbers must be carried into the points and counts checked below it.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/render/Ribbons.h"
#include "harness/Allocations.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class Effects : public EngineTest {
protected:
    /// An object with these members, at the origin and before a black background.
    template <class T> T& Load(const std::string& members) {
        // The members are pasted unparsed into the second object, so a test can pass transform
        // values or children beside the component.
        LoadSceneText(R"([{ "name": "Camera", "tag": "MainCamera", "position": [0, 0, -40],
                            "Camera": { "clear": "Color" } }, { "name": "Effect", )" +
                      members + "}]");
        return Find<T>("Effect");
    }

    static bool IsLit(const Picture& picture, Vector3 point) { return Luminance(picture.AtWorld(point)) > 0.1f; }
};

// Fifteen a second living two seconds settle at 30. One second after Stop the older half has died,
// leaving 15, and 2.3 seconds after it the last has too. The extra 0.3 leaves room for the
// coarsest step of 0.25.
TEST_F(Effects, TheRateHoldsAtAnyFrameRateAndStoppingLetsParticlesLiveOut) {
    for (const float step : {1 / 120.0f, 1 / 30.0f, 1 / 4.0f}) {
        frameTime = step;
        auto& system = Load<ParticleSystem>(R"("ParticleSystem": { "emissionRate": 15, "lifetime": 2 })");
        RunSeconds(5);
        EXPECT_NEAR(system.ParticleCount(), 30, 1) << step;
        system.Stop();
        RunSeconds(1);
        EXPECT_NEAR(system.ParticleCount(), 15, 1) << step;
        RunSeconds(1.3f);
        EXPECT_FALSE(system.IsPlaying()) << step;
    }
}

TEST_F(Effects, EveryPlayFiresTheBurstsOfTheWholeFamilyUpToTheLimit) {
    auto& system = Load<ParticleSystem>(R"("ParticleSystem": { "looping": false, "playOnEnable": false, "duration": 0.5,
        "emissionRate": 0, "bursts": [[0, 8], [0.3, 2]], "lifetime": 9, "maxParticles": 25 },
        "children": [{ "name": "Sparks", "ParticleSystem": { "playOnEnable": false } }])");
    RunFrames(2);
    EXPECT_FALSE(system.IsPlaying());
    // One play fires 8 + 2 = 10 particles, and a lifetime of 9 keeps them through all three
    // one-second rounds. The third round would reach 30 but stops at the limit of 25.
    for (const int total : {10, 20, 25}) {
        system.Play();
        RunSeconds(1);
        EXPECT_EQ(system.ParticleCount(), total);
        EXPECT_FALSE(system.IsEmitting());
    }
    // The child is not set to play by itself, so it can emit only because the parent's Play
    // reached it.
    EXPECT_TRUE(Find<ParticleSystem>("Sparks").IsEmitting());
}

TEST_F(Effects, AConeBlowsAlongTheTransformAndOnlyLocalParticlesFollowIt) {
    for (const auto& [space, height] : {std::pair{"World", 0.0f}, {"Local", 8.0f}}) {
        auto& system = Load<ParticleSystem>(std::string(R"("rotation": 90, "ParticleSystem": { "shape": "Cone",
            "angle": 0, "speed": 10, "size": 3, "lifetime": 3, "playOnEnable": false, "space": ")") +
                                            space + "\" }");
        system.Emit(1);
        // Moving the object after the particle is out tells the spaces apart: at speed 10 it is at
        // x = 10 after a second, still at height 0 in world space but carried up to 8 in local
        // space.
        system.GetTransform().SetPosition({0, 8, 0});
        RunSeconds(1);
        const Picture picture = Capture(*this);
        EXPECT_TRUE(IsLit(picture, {10, height, 0})) << space;
        EXPECT_FALSE(IsLit(picture, {10, 8 - height, 0})) << space;
        EXPECT_FALSE(IsLit(picture, {11.7f, height + 1.4f, 0})) << "the sprite is not round";
    }
}

TEST_F(Effects, ALineThatDoublesBackKeepsItsWidth) {
    // The path turns straight back at (0, -10), repeats a point and ends along the view direction,
    // three cases in which a corner or a width has no obvious direction.
    Load<LineRenderer>(R"("LineRenderer": { "startWidth": 2, "endWidth": 2, "cornerVertices": 4,
        "positions": [[0, 10, 0], [0, 0, 0], [0, -10, 0], [0, 0, 0], [10, 0, 0], [10, 0, 0], [0, 0, 0], [0, 0, 9]] })");
    const Picture picture = Capture(*this);
    for (const Vector3 on : {Vector3{0.4f, 9, 0}, {-0.4f, -5, 0}, {0, -10.3f, 0}, {5, 0.4f, 0}}) {
        EXPECT_TRUE(IsLit(picture, on)) << testing::PrintToString(on);
    }
    // Half the width is 1, so 1.3 lies just beside the line. The other two points would be lit if
    // a sharp corner shot out into a spike.
    for (const Vector3 off : {Vector3{1.3f, 5, 0}, {-3, 0, 0}, {0, -12, 0}}) {
        EXPECT_FALSE(IsLit(picture, off)) << testing::PrintToString(off);
    }
}

TEST_F(Effects, ATrailFollowsFadesAndDoesNotBridgeATeleport) {
    auto& trail = Load<TrailRenderer>(R"("TrailRenderer": { "time": 2 })");
    const auto travel = [&](float y) {
        for (int x = -10; x <= 10; ++x) {
            trail.GetTransform().SetPosition({static_cast<float>(x), y, 0});
            RunFrames(1);
        }
    };
    travel(5);
    // One frame without emission at (10, 5) cuts the trail. The straight line from there to the
    // next start at (-10, -5) runs through the origin, which is why that point must stay dark.
    trail.emitting = false;
    RunFrames(1);
    trail.emitting = true;
    travel(-5);
    const Picture picture = Capture(*this);
    EXPECT_TRUE(IsLit(picture, {0, 5, 0}));
    EXPECT_TRUE(IsLit(picture, {0, -5, 0}));
    EXPECT_FALSE(IsLit(picture, {0, 0, 0}));

    // At thirty frames a second the point at x = -5 was laid 15 frames before the end, so it is
    // now 0.5 + 1.6 = 2.1 seconds old and past its time of 2. The point at x = 8 is only about 1.7
    // old.
    RunSeconds(1.6f);
    const Picture later = Capture(*this);
    EXPECT_FALSE(IsLit(later, {0, 5, 0}));
    EXPECT_FALSE(IsLit(later, {-5, -5, 0}));
    EXPECT_TRUE(IsLit(later, {8, -5, 0}));
}

TEST_F(Effects, SteadyEffectsNeitherAllocateNorDrawOnTheGlobalGenerator) {
    auto& system = Load<ParticleSystem>(R"("ParticleSystem": { "emissionRate": 50, "prewarm": true, "wander": 1 },
                                           "TrailRenderer": { "time": 0.3 })");
    // A copy of the generator's state, taken after loading. If any later frame drew a number from
    // the global one, the two would no longer give the same bits at the end.
    Random untouched = Random::Global();
    drawing = Engine::Drawing::On;
    const auto fly = [&] {
        for (int frame = 0; frame < 20; ++frame) {
            system.GetTransform().SetPosition({Math::SinDeg(frame * 18.0f) * 9, Math::CosDeg(frame * 18.0f) * 9, 0});
            RunFrames(1);
        }
    };
    RunFrames(1);
    EXPECT_NEAR(system.ParticleCount(), 50, 2);
    // The first circle lets buffers grow to the size they need; only the second is measured.
    fly();
    EXPECT_EQ(AllocationsIn(fly), 0u);
    EXPECT_EQ(Random::Global().NextBits(), untouched.NextBits());
}

}  // namespace
