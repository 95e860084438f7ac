#include "Bench.h"
#include "game/golems/Golem.h"
#include "game/golems/GolemFollowTarget.h"

using namespace engine;

BENCH_GROUP(Golems) {
    constexpr int Count = 40;
    Harness game(Harness::Scope::Game);
    game.LoadSceneFile("levels/golem_yard");
    Harness::Find<GolemFollowTarget>("Leader").numSpots = 60;
    for (int i = 1; i < Count; ++i) {
        Instantiate(Harness::Find("Golem")).GetTransform().SetPosition({i % 8 * 14.0f - 50, 0, i / 8 * -14.0f - 54});
    }
    game.RunFrames(1);
    for (const Ref<Golem> golem : SceneObject::FindComponents<Golem>()) golem->ChangeState("Follow");

    // The leader circles the wall at the player's pace.
    Transform& leader = Harness::Find("Leader").GetTransform();
    const auto frame = [&] {
        leader.SetPosition(Quaternion::Euler(0, Time::Now() * 16, 0) * Vector3{0, 0, 70});
        game.RunFrames(1);
    };
    for (int i = 0; i < 150; ++i) frame();
    // Each golem steers along its path, keeps clear of the others and animates: six reference steps for all.
    bench::Report("40 golems following, a frame", bench::AgainstReference(frame), 6, "ref");
}
