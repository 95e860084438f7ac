#include <set>

#include "engine/assets/Asset.h"
#include "engine/assets/Scenes.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/render/Renderer.h"
#include "engine/scripting/StateAction.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/Trophies.h"
#include "game/player/PlayerController.h"
#include "game/player/ReachRing.h"
#include "game/swarm/PipeWarp.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

/// The types that are in use in the scenes it has been shown: of components, and of whatever their fields own.
class Census {
public:
    void CountRunningScene() {
        for (const Ref<Transform>& object : SceneObject::FindComponents<Transform>(true)) {
            for (Component* component : object->Owner().Components()) Count(component->GetType(), component);
        }
    }

    bool Saw(const Type& type) const { return seen.contains(&type); }

private:
    void Count(const Type& type, void* value) {
        if (type.GetTraits().visit) {
            type.ForEachElement(
                value, [&](std::string_view, void* item) { Count(type.Element()->DynamicTypeOf(item), item); });
        }
        for (const Type* part = &type; part; part = part->Base()) {
            seen.insert(part);
            for (const FieldInfo& field : part->Fields()) Count(*field.type, field.Address(value));
        }
    }

    std::set<const Type*> seen;
};

/// Whether her body, standing there, touches the collider, as the physics finds it.
bool Touches(const Collider& trigger, Vector3 feet, ReachRing::Body body) {
    std::vector<RaycastHit> hits;
    Physics::CapsuleCastAll(feet + Vector3::Up * body.low, feet + Vector3::Up * body.high, body.radius, Vector3::Up,
                            hits, 0.001f, LayerMask::All(), Physics::Triggers::Collide);
    return std::ranges::any_of(hits, [&](const RaycastHit& hit) { return hit.collider == &trigger; });
}

/// Switches on whatever holds it off, so that the physics knows it.
void SwitchOn(SceneObject& object) {
    for (Ref<Transform> at = object.GetTransform(); at; at = at->Parent()) at->Owner().SetActive(true);
}

/// The ground that a mark on it covers, or that a trigger takes her on: a rectangle in x and z.
struct Footprint {
    Vector2 min, max;

    static Footprint Of(const Bounds& bounds, float grown = 0) {
        return {XZ(bounds.min) - Vector2::One * grown, XZ(bounds.max) + Vector2::One * grown};
    }

    /// How far the sides of one stand from those of the other, at the most.
    float Mismatch(const Footprint& other) const {
        return std::max({std::abs(min.x - other.min.x), std::abs(min.y - other.min.y), std::abs(max.x - other.max.x),
                         std::abs(max.y - other.max.y)});
    }
};

using Content = GameTest;

struct EveryScene : GameTest, testing::WithParamInterface<int> {};

}  // namespace

TEST_F(Content, EveryComponentAndActionIsPlacedSomewhere) {
    Census census;
    const auto look = [&] {
        census.CountRunningScene();
        RunFrames(3);
        census.CountRunningScene();
    };
    for (int index = 0; index < Scenes::Count(); ++index) LoadScene(index), look();
    for (const std::string& bench : Files::ListData("workbench")) LoadSceneFile(bench), look();

    for (const TypeRegistry::Module* module : TypeRegistry::Modules()) {
        if (module->name == "Engine") continue;
        for (const Type* type : module->types) {
            const bool placeable = type->IsA(TypeOf<Component>()) || type->IsA(TypeOf<StateAction>());
            EXPECT_TRUE(!placeable || census.Saw(*type)) << type->Name() << " is placed nowhere";
        }
    }
}

TEST_F(Content, TheAllLightsTrophyCountsEveryLamp) {
    int lamps = 0;
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        const bool hasLamp = static_cast<bool>(SceneObject::Find("Lamp/Post"));
        EXPECT_EQ(hasLamp, index >= 2 && index <= 34) << Scenes::ActiveName();
        lamps += hasLamp;
    }
    EXPECT_EQ(Assets::Load<Trophies::TrophyAsset>("trophies/all_lights").ProgressMax(), lamps);
}

TEST_F(Content, WhatMarksAPlaceOnTheGroundLiesOnIt) {
    constexpr float Tolerance = 0.6f;
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        for (const Ref<Transform>& transform : SceneObject::FindComponents<Transform>(true)) {
            const std::string path = transform->Owner().Path();
            if (!path.ends_with("Drop/Mark") && !path.ends_with("Opened/Threshold") && !path.ends_with("/Reach"))
                continue;
            const Vector3 mark = transform->Position();
            const auto ground = Physics::Raycast(mark + Vector3{0, 30, 0}, Vector3::Down, 60,
                                                 LayerMask::Named({"Ground"}), Physics::Triggers::Ignore);
            ASSERT_TRUE(ground) << path << " in " << Scenes::ActiveName() << " has no ground under it";
            EXPECT_NEAR(mark.y, ground->point.y, Tolerance) << path << " in " << Scenes::ActiveName();
        }
    }
}

// A reach ring runs where she stops reaching what it stands for, a step inside and more on the near side: a little
// inside the band she reaches it, as the physics finds her body touching the trigger, and a little beyond that step she
// does not. It must close round its target.
TEST_F(Content, EveryReachRingLiesAtTheEdgeOfItsReach) {
    constexpr float Margin = 0.5f;
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>();
        const ReachRing::Body body = ReachRing::BodyOf(her ? &her->Owner() : nullptr);
        for (const Ref<ReachRing>& ring : SceneObject::FindComponents<ReachRing>(true)) {
            const std::string where = ring->Owner().Path() + " in " + Scenes::ActiveName();
            const auto& edge = ring->Edge();
            if (ring->trigger && !ring->trigger->IsActiveAndEnabled()) SwitchOn(ring->trigger->Owner()), RunFrames(1);
            const auto reaches = [&](Vector3 feet) {
                return ring->trigger ? Touches(*ring->trigger, feet, body) : ring->Reaches(feet);
            };
            EXPECT_TRUE(std::ranges::all_of(edge, [](const auto& point) { return point.has_value(); }))
                << where << " does not close";
            for (const auto& point : edge) {
                if (!point) continue;
                const Vector2 out = Normalized(XZ(*point - ring->Middle()));
                const auto inside = ring->FeetAt(XZ(*point) - out * Margin);
                const auto outside = ring->FeetAt(XZ(*point) + out * (ReachRing::InsetToward(out) + Margin));
                EXPECT_TRUE(inside && reaches(*inside))
                    << where << ": out of reach inside its edge at " << testing::PrintToString(*point);
                EXPECT_FALSE(outside && reaches(*outside))
                    << where << ": within reach outside its edge at " << testing::PrintToString(*point);
            }
        }
    }
}

// The rings of the exits and under the hoops, and the faces of the plates, cover what their triggers do, give or take
// a step. An exit or a hoop takes her as soon as her body touches it, so her width counts there. A pipe's ring lies
// under its mouth, within its reach.
TEST_F(Content, EveryRingAndPlateIsTheSizeAndPlaceOfItsTrigger) {
    constexpr float Margin = 1.5f;
    const auto check = [&](const Renderer& mark, const Collider& trigger, float grown) {
        const float mismatch = Footprint::Of(mark.WorldBounds()).Mismatch(Footprint::Of(trigger.WorldBounds(), grown));
        EXPECT_LE(mismatch, Margin) << mark.Owner().Path() << " in " << Scenes::ActiveName();
    };
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        const Ref<PlayerController> player = SceneObject::FindComponent<PlayerController>();
        const float her = ReachRing::BodyOf(player ? &player->Owner() : nullptr).radius;
        for (const Ref<Transform>& transform : SceneObject::FindComponents<Transform>(true)) {
            const std::string path = transform->Owner().Path();
            const Ref<Renderer> mark = transform->Owner().GetComponent<Renderer>();
            const Ref<Transform> parent = transform->Parent(), owner = parent ? parent->Parent() : nullptr;
            if (!mark || !owner) continue;
            const Ref<BoxCollider> trigger = owner->Owner().GetComponent<BoxCollider>();
            if (trigger && (path.ends_with("Opened/Threshold") || path.ends_with("Drop/Mark")))
                check(*mark, *trigger, her);
            if (path.ends_with("/Face") && trigger && trigger->IsTrigger()) check(*mark, *trigger, 0);
            if (const Ref<PipeWarp> pipe = owner->Owner().GetComponent<PipeWarp>(); pipe && path.ends_with("/Reach")) {
                const Footprint ring = Footprint::Of(mark->WorldBounds());
                EXPECT_LE((ring.max.x - ring.min.x) / 2, pipe->detectRange) << path << " in " << Scenes::ActiveName();
                EXPECT_LE(Length((ring.min + ring.max) / 2 - XZ(parent->Position())), Margin) << path;
            }
        }
    }
}

// While she flies, the mark under her lies on the ground straight below her.
TEST_F(Content, TheDropMarkLiesWhereSheWouldComeDown) {
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>();
        if (!her) continue;
        her->GetTransform().SetPosition(her->GetTransform().Position() + Vector3::Up * 20);
        RunFrames(1);
        const Vector3 feet = her->GetTransform().Position();
        const Transform& mark = *her->GetTransform().Find("Drop Mark");
        const auto ground = Physics::Raycast(
            feet, Vector3::Down, 80, LayerMask::Named({"Default", "Ground", "Walkway"}), Physics::Triggers::Ignore);
        ASSERT_TRUE(ground) << Scenes::ActiveName();
        EXPECT_LE(Length(XZ(mark.Position() - feet)), 0.1f) << Scenes::ActiveName();
        EXPECT_NEAR(mark.Position().y, ground->point.y, 0.6f) << Scenes::ActiveName();
        EXPECT_TRUE(mark.Owner().GetComponentInChildren<Renderer>()->IsEnabled()) << Scenes::ActiveName();
    }
}

/// Set SCENE_PICTURES to a folder to keep the pictures.
TEST_P(EveryScene, DrawsAFrameThatIsNeitherBlackNorBurntOut) {
    LoadScene(GetParam());
    RunSeconds(2.5f);
    const Picture picture = Capture(*this);
    if (const char* folder = std::getenv("SCENE_PICTURES"))
        picture.Save(fmt::format("{}/{}.png", folder, Scenes::ActiveName()));

    const Color mean = picture.Mean({0, 0, 1280, 720});
    EXPECT_GT(mean.r + mean.g + mean.b, 0.25f);
    EXPECT_LT(mean.r + mean.g + mean.b, 1.8f);
}

INSTANTIATE_TEST_SUITE_P(Content, EveryScene, testing::Range(0, 40));
