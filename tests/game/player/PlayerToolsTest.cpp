/*
 * Checks a grid that finds the items near a place, the push of props and walls, and a walk that
 * takes the stick from the player. The two fixtures load small scenes from inline text, so the
 * expected numbers follow from the sizes and positions there. The walk is also judged by static
 * flags, which outlive a scene.
 */
#include <gmock/gmock.h>

#include "game/flow/PauseMenu.h"
#include "game/player/PlayerAutoWalk.h"
#include "game/player/PlayerPushForce.h"
#include "support/Playground.h"

using namespace engine;
using testing::ElementsAre;

namespace {

TEST(CellGrid, ItemsAreSortedByCellAndOnlyTheNineCellsAroundAreActive) {
    std::vector<Vector3> items{{45, 0, 0}, {10, 0, 0}, {25, 0, 0}, {0, 0, 0}, {11, 0, 0}};
    CellGrid grid(10);
    grid.Sort(items, std::identity());
    const auto around = [&](float x) {
        std::vector<float> found;
        for (const int index : grid.ActivateAround({x, 0, 0})) found.push_back(items[index].x);
        return found;
    };
    // Cells are 10 wide: 10 and 0 share one and keep their given order, and 11 is in the next. A
    // place beyond either end counts as in the end cell, so -500 still finds the first two.
    EXPECT_THAT(around(-500), ElementsAre(10, 0, 11));
    EXPECT_THAT(around(25), ElementsAre(11, 25)) << "10 lies on a border, and belongs to the earlier cell";
    EXPECT_THAT(around(500), ElementsAre(45));
}

class PushField : public GameTest {
protected:
    void SetUp() override {
        LoadSceneText(R"([
            { "name": "Field", "PlayerPushForce": { "force": 1, "wallRadius": 4, "wallForce": 1 } },
            { "prefab": "push_object", "scale": 2, "position": [0, 8, 0] },
            { "layer": "Wall Colliders", "scale": [2, 50, 50], "BoxCollider": {}, "copies": [[100, 0, 0], [107, 0, 0]] }
        ])");
    }

    const float full = std::pow(1.5f, 8.0f);
};

TEST_F(PushField, ASinglePropAndTheNearestWallPush) {
    // The prop is 20 in radius and reaches from 0 to 48 in height.
    for (const auto& [position, push] : {std::pair{Vector3{10, 5, 0}, Vector3{full, 0, 0}},
                                         {{0, 5, -15}, {0, 0, -std::pow(0.75f + 0.5f * (1 - 25 / 225.0f), 8.0f)}},
                                         {{25, 5, 0}, {}},
                                         {{10, 49, 0}, {full / 256, 0, 0}},
                                         {{10, -2, 0}, {}},
                                         {{0, 5, 0}, {}},
                                         {{103, 0, 0}, {std::pow(0.75f + 0.5f * (1 - 4 / 36.0f), 12.0f), 0, 0}},
                                         {{100.5f, 0, 0}, {}}}) {
        // At 15 from the prop's axis the base is 0.75 + 0.5 * 8/9, about 1.19, and the push about
        // 4.1. Just above the top the base is halved, hence 256, or 2 to the eighth. The axis
        // gives no direction to push in. The walls' faces are at 101 and 106, so at 103 the first
        // is nearer; 100.5 is inside it.
        EXPECT_TRUE(IsNear(PlayerPushForce::GetForce(position), push)) << testing::PrintToString(position);
    }
}

TEST_F(PushField, ItSkipsInactivePropsAndStillPushesAfterBeingEnabledAgain) {
    const auto push = [] { return PlayerPushForce::GetForce({10, 5, 0}).x; };
    Find("Push Object").SetActive(false);
    EXPECT_EQ(push(), 0);
    Find("Push Object").SetActive(true);
    Find("Field").SetActive(false);
    Find("Field").SetActive(true);
    EXPECT_NEAR(push(), full, 1e-3f);
}

class AutoWalk : public Playground {
protected:
    void SetUp() override {
        LoadSceneText(R"([
            { "prefab": "input" }, { "prefab": "player" }, { "prefab": "camera" },
            { "position": [0, -1, 0], "scale": [400, 2, 400], "BoxCollider": {} },
            { "name": "Prize", "active": false },
            { "prefab": "auto_walk", "with": { "thenActivate": "Prize" },
              "children": [{ "position": [0, 0, 30] }, { "position": [30, 0, 30] }] }
        ])");
        RunSeconds(2);
    }
};

TEST_F(AutoWalk, ItWalksHerAlongItsPathAtHalfSpeedAndThenGivesTheStickBack) {
    pad.SetLeftStick({0, -1});
    Tap(PadButton::X);
    // Under her own control she reaches 20, as the end of this test shows. The stick held back and
    // the X that would change her form must both go unheeded.
    EXPECT_TRUE(IsNear(Horizontal(Momentum()), {0, 0, 10}, 0.1f));
    EXPECT_FALSE(PlayerController::isSwarm);
    EXPECT_TRUE(PauseMenu::PausingIsBlocked);

    ASSERT_TRUE(RunUntil([] { return Find("Prize").IsActive(); }, 10));
    EXPECT_LT(Distance(XZ(Position()), {30, 30}), 4);
    EXPECT_FALSE(PauseMenu::PausingIsBlocked);
    RunSeconds(2);
    EXPECT_TRUE(IsNear(Horizontal(Momentum()), {0, 0, -20}, 0.1f));
}

TEST_F(AutoWalk, AWalkThatIsCutShortLeavesTheNextSceneAlone) {
    LoadSceneFile("levels/playground");
    RunSeconds(1);
    // The flag is static, so a walk that ended without clearing it would block pausing here too.
    EXPECT_FALSE(PauseMenu::PausingIsBlocked);
    EXPECT_TRUE(IsNear(Horizontal(Position()), {}, 0.01f));
}

}  // namespace
