/*
 * Plays events through an emitter in a small scene and checks what is heard and what the engine
 * counts as playing. LoadEmitter builds a fresh scene with a listener and one emitter, so a second
 * call also shows what a scene change does to sounds already started. Loudness is mostly compared
 * with another recording from the same test. The last test leaves playback aside and examines the
 * samples of the game's clips.
 */
#include "engine/audio/Audio.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/audio/SoundEvent.h"
#include "engine/scene/Time.h"
#include "harness/Allocations.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class Sound : public EngineTest {
protected:
    // The emitter plays as soon as it is enabled, so tests need no Play call. The reference
    // belongs to the scene just loaded, so fetch a new one after each load.
    SoundEmitter& LoadEmitter(std::string_view event) {
        LoadSceneText(fmt::format(R"([{{ "name": "Ears", "SoundListener": {{}} }},
            {{ "name": "Source", "SoundEmitter": {{ "event": "{}", "playOnEnable": true }} }}])",
                                  event));
        return Find<SoundEmitter>("Source");
    }

    static float Level() { return Audio::Render(0.3f).Level(); }
};

TEST_F(Sound, MasterVolumeScalesWhatIsHeard) {
    LoadEmitter("probe/steady");
    const float full = Level();
    EXPECT_GT(full, 0.02f);
    // Ending on 1 after 0 shows that a muted bus comes back to its full level.
    for (float volume : {0.5f, 0.0f, 1.0f}) {
        Audio::GetBus("bus:/").SetVolume(volume);
        EXPECT_NEAR(Level(), full * volume, full * 0.02f);
    }
    EXPECT_THROW(Audio::GetBus("bus:/other"), ArgumentError);
}

TEST_F(Sound, AParameterOpensTheVolumeAndASilentLayerIsNoVoice) {
    SoundEmitter& emitter = LoadEmitter("probe/driven");
    RunFrames(2);
    EXPECT_TRUE(emitter.IsPlaying());
    // The event counts as playing although its only layer is silent and takes up no voice.
    EXPECT_EQ(Audio::GetStatistics().voices, 0);
    EXPECT_EQ(Level(), 0);

    emitter.SetParameter("Power", 10);
    RunSeconds(0.5f);
    EXPECT_EQ(Audio::GetStatistics().voices, 1);
    EXPECT_GT(Level(), 0.02f);
}

TEST_F(Sound, PositionSetsLevelAndSide) {
    Transform& source = LoadEmitter("probe/placed").GetTransform();
    frameTime = 1e-5f;  // Every recording is then of the same stretch of the clip.
    const auto heardAt = [&](Vector3 position) {
        source.SetPosition(position);
        RunFrames(1);
        return Audio::Render(0.3f);
    };
    const float close = heardAt({0, 0, 5}).Level();
    // At 60 units a quarter of the level at 5 units is left, and at 110 nothing.
    EXPECT_NEAR(heardAt({0, 0, 60}).Level(), close / 4, close * 0.02f);
    EXPECT_EQ(heardAt({0, 0, 110}).Level(), 0);
    const Audio::Recording right = heardAt({20, 0, 0});
    // Channel 1 is the right one, the side of positive x.
    EXPECT_GT(right.Level(1), 2 * right.Level(0));
}

TEST_F(Sound, AOneShotLastsItsLengthAtItsPitchInUnscaledTime) {
    Time::SetScale(0.1f);
    // Speed 1 halves the length, from 90 frames to 45. If the sound followed the scaled time, it
    // would last ten times as long.
    for (auto [speed, frames] : {std::pair{0.0f, 90}, {1.0f, 45}}) {
        SoundEmitter& emitter = LoadEmitter("probe/once");
        emitter.SetParameter("Speed", speed);
        // Brackets the end within two frames either way: for 90 it still plays at frame 88 and is
        // over by 92.
        RunFrames(frames - 2);
        EXPECT_TRUE(emitter.IsPlaying());
        RunFrames(4);
        EXPECT_FALSE(emitter.IsPlaying());
    }
}

TEST_F(Sound, PlayingEveryFrameKeepsOneLoopAndABoundedNumberOfOneShots) {
    for (auto [event, most] : {std::pair{"probe/steady", 1}, {"probe/once", 12}}) {
        SoundEmitter& emitter = LoadEmitter(event);
        const auto playForASecond = [&] {
            for (int frame = 0; frame < 30; ++frame) emitter.Play(), RunFrames(1);
        };
        // A first round lets buffers grow to their size, so that the second can be held to no
        // allocations.
        playForASecond();
        EXPECT_EQ(AllocationsIn(playForASecond), 0u) << event;
        EXPECT_LE(Audio::PlayingCount(event), most) << event;
    }
    // Two rounds of 30 Play calls, on top of the start on enable, still make one start of the
    // loop.
    EXPECT_EQ(Audio::StartedCount("probe/steady"), 1);
}

TEST_F(Sound, StopAllFadesOutAndGivesEverythingBack) {
    SoundEmitter& emitter = LoadEmitter("probe/steady");
    RunFrames(1);
    Audio::GetBus().StopAllEvents(SoundStop::FadeOut);
    RunSeconds(0.5f);
    // The emitter reports the stop while the fade can still be heard.
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_GT(Level(), 0);
    RunSeconds(0.6f);
    const Audio::Statistics left = Audio::GetStatistics();
    EXPECT_EQ(left.events + left.sources + left.clipBytes, 0);
}

TEST_F(Sound, ASceneLoadEndsLoopsButNotOneShotsOrSharedMusic) {
    LoadEmitter("probe/steady");
    LoadEmitter("probe/once");
    LoadEmitter("music/forest");
    RunFrames(5);
    LoadEmitter("music/forest");
    // Five frames and 2.5 seconds come to 80 frames at 30 a second, short of the 90 that the
    // one-shot lasts at Speed 0.
    RunSeconds(2.5f);
    EXPECT_EQ(Audio::PlayingCount("probe/steady"), 0);
    EXPECT_EQ(Audio::PlayingCount("probe/once"), 1);
    EXPECT_EQ(Audio::PlayingCount("music/forest"), 1);
    // Two scenes asked for the same music, yet it was started once and simply played on.
    EXPECT_EQ(Audio::StartedCount("music/forest"), 1);
}

TEST_F(Sound, AMissingEventOrClipIsAnError) {
    SoundEmitter& emitter = LoadEmitter("");
    emitter.event = "probe/absent";
    emitter.Play();
    EXPECT_TRUE(TookError({"probe/absent"}));
    // An absent clip gives one of no length and a logged error, not an exception.
    EXPECT_EQ(SoundClip::Named("absent").Seconds(), 0);
    EXPECT_TRUE(TookError({"sounds/absent.wav"}));
    EXPECT_THROW(WaveFile("audio/probe.json"), DataError);
    EXPECT_ANY_THROW(LoadEmitter("probe/absent"));
    TakeErrors();
}

/// How sharply the first channel bends at a frame, counting round the end of the clip.
int BendAt(const std::vector<std::int16_t>& samples, std::size_t channels, std::size_t frame) {
    const auto at = [&](std::size_t offset) { return samples[(frame + offset) * channels % samples.size()]; };
    // The second difference is 0 on a straight line: 0, 10, 20 gives 0, while 0, 10, 0 gives 20.
    return std::abs(at(0) - 2 * at(1) + at(2));
}

TEST_F(Sound, EveryClipExistsHasHeadroomAndDoesNotClickAtItsEnds) {
    for (const auto& [path, event] : SoundEvent::All()) {
        for (const SoundLayer& layer : event.layers) {
            if (path.starts_with("probe/")) continue;
            SCOPED_TRACE(path + ": " + layer.clip);
            const WaveFile file("sounds/" + layer.clip + ".wav");
            const std::vector<std::int16_t> samples = file.ReadSamples();
            const auto [lowest, highest] = std::minmax_element(samples.data(), samples.data() + samples.size());
            EXPECT_GT(*highest, 4000);
            // Compared as int, because negating -32768 gives a value that does not fit 16 bits.
            EXPECT_LT(std::max<int>(*highest, -*lowest), 30000);

            // The end meets the start no more sharply than the sound bends anyway just after it.
            const std::size_t channels = file.Channels(), frames = samples.size() / channels;
            int usual = 0;
            for (std::size_t frame = 1; frame < 200; ++frame) usual = std::max(usual, BendAt(samples, channels, frame));
            // Starting at the last frame takes in the first two frames of the clip as well. If the
            // usual bend is 100, up to 260 passes.
            EXPECT_LE(BendAt(samples, channels, frames - 1), 2 * usual + 60);
        }
    }
}

}  // namespace
