#include <array>
#include <optional>
#include <set>
#include <tuple>

#include "engine/assets/Asset.h"
#include "engine/assets/Scenes.h"
#include "engine/locale/Localization.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Files.h"
#include "engine/scripting/StateAction.h"
#include "engine/types/Data.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/flow/Trophies.h"
#include "game/player/PlayerController.h"
#include "game/swarm/TovoBoid.h"
#include "harness/Capture.h"
#include "harness/DrawnSurfaces.h"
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

/// The unseen wall that runs round the walkable ground, which trees and stones show from outside. Seen from above it
/// is a set of closed lines, and a point lies inside where a line from it crosses them an odd number of times.
class Rim {
public:
    Rim() {
        for (const Ref<TerrainCollider>& ground : SceneObject::FindComponents<TerrainCollider>()) {
            const Ref<Transform> terrain = ground->GetTransform().Parent();
            if (const Ref<Transform> walls = terrain ? terrain->Find("Walls") : Ref<Transform>())
                wall = walls->Owner().GetComponent<MeshCollider>();
        }
        if (!wall) return;
        std::vector<Vector3> corners;
        wall->AppendWorldTriangles(corners);
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            // Each triangle stands upright, with two of its corners over one point; the two of a panel are one side.
            const Vector2 a = XZ(corners[i]), b = XZ(corners[i + 1]);
            const Vector2 c = DistanceSquared(a, b) > 1e-6f ? b : XZ(corners[i + 2]);
            sides.insert(std::tuple{a.x, a.y, c.x, c.y} < std::tuple{c.x, c.y, a.x, a.y} ? Side{a.x, a.y, c.x, c.y}
                                                                                         : Side{c.x, c.y, a.x, a.y});
        }
    }

    bool Is(const Collider& collider) const { return wall.Get() == &collider; }

    bool Encloses(Vector3 point) const {
        if (!wall) return true;
        bool inside = false;
        for (const auto& [ax, az, bx, bz] : sides) {
            if ((az > point.z) != (bz > point.z) && point.x < ax + (point.z - az) * (bx - ax) / (bz - az))
                inside = !inside;
        }
        return inside;
    }

private:
    using Side = std::array<float, 4>;  ///< x and z of one end, then of the other.

    Ref<MeshCollider> wall;
    std::set<Side> sides;
};

/// The height of the level's ground under `point`, or the lowest there is where it has none.
float GroundUnder(Vector3 point) {
    constexpr float Above = 1000;
    std::vector<RaycastHit> hits;
    Physics::RaycastAll({point.x, Above, point.z}, Vector3::Down, hits, 2 * Above, LayerMask::Named({"Ground"}),
                        Physics::Triggers::Ignore);
    for (const RaycastHit& hit : hits) {
        if (hit.collider.As<TerrainCollider>()) return hit.point.y;
    }
    return Math::Lowest;
}

/// Points over a triangle, at most `spacing` apart along the two sides that meet opposite its longest.
template <class Visit> void ForEachSample(physics::Triangle triangle, float spacing, Visit&& visit) {
    auto& [a, b, c] = triangle;
    while (DistanceSquared(b, c) < std::max(DistanceSquared(a, b), DistanceSquared(c, a)))
        std::tie(a, b, c) = std::tuple{b, c, a};
    const int across = Math::Max(1, Math::CeilToInt(Distance(a, b) / spacing));
    const int along = Math::Max(1, Math::CeilToInt(Distance(a, c) / spacing));
    for (int i = 0; i <= across; ++i) {
        for (int j = 0; i * along + j * across <= across * along; ++j)
            visit(a + (b - a) * (static_cast<float>(i) / across) + (c - a) * (static_cast<float>(j) / along));
    }
}

/// Looks for the parts of a scene's solids that can stop her but that nothing drawn shows, from where she could touch
/// them: not from inside the ground or another solid, from a gap too narrow for her, or from beyond the rim.
class BareSolids {
public:
    /// Nearer than this, a drawn surface shows a solid: where it stops her, she seems to touch what is drawn.
    static constexpr float Margin = 2;
    /// Samples on a solid's faces lie at most this far apart.
    static constexpr float Spacing = 1;

    explicit BareSolids(const PlayerController& player)
        : her(player.GetTransform()), radius(player.GetComponent<CharacterController>()->Radius()) {}

    /// Looks at the solids that stop her as she and the scene are now, and were not looked at before.
    void Look() {
        drawn.emplace(Margin, [&](const Transform& transform) { return transform.IsChildOf(*her); });
        stopping = StoppingLayers();
        for (const Ref<Collider>& collider : SceneObject::FindComponents<Collider>()) {
            if (collider->IsTrigger() || !stopping.Contains(collider->Owner().Layer()) || IsHers(*collider) ||
                rim.Is(*collider) || !looked.insert(collider.Get()).second) {
                continue;
            }
            Look(*collider);
        }
    }

    std::vector<std::string> bare;

private:
    /// From her own masks: what her capsule collides with, what her footing and flight cast for, and as a swarm,
    /// what the butterflies keep off.
    LayerMask StoppingLayers() const {
        const PlayerController& controller = *her->Owner().GetComponent<PlayerController>();
        LayerMask layers = controller.playerVariables->collisionLayers;
        for (int layer = 0; layer < Layers::Count; ++layer) {
            if (Physics::LayersCollide(her->Owner().Layer(), layer)) layers = layers | LayerMask::Of(layer);
        }
        if (PlayerController::isSwarm && TovoBoid::Inst) layers = layers | TovoBoid::Inst->groundCheck;
        return layers;
    }

    bool IsHers(const Collider& collider) const { return collider.GetTransform().IsChildOf(*her); }

    void Look(const Collider& collider) {
        // A mesh that is not convex is solid from both of its sides.
        const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
        const bool twoSided = mesh && !mesh->IsConvex();
        std::vector<Vector3> corners;
        collider.AppendWorldTriangles(corners);
        int count = 0;
        Bounds where = Bounds::Empty();
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            const physics::Triangle triangle{corners[i], corners[i + 1], corners[i + 2]};
            const Vector3 outward = triangle.Normal();
            if (outward == Vector3::Zero) continue;
            ForEachSample(triangle, Spacing, [&](Vector3 point) {
                if (drawn->Near(point)) return;
                if (!Touchable(collider, point, outward) && !(twoSided && Touchable(collider, point, -outward))) return;
                ++count;
                where.Encapsulate(point);
            });
        }
        if (count > 0) {
            bare.push_back(
                fmt::format("{}: {} has {} bare points between ({:.0f}, {:.0f}, {:.0f}) and ({:.0f}, {:.0f}, {:.0f})",
                            Scenes::ActiveName(), collider.Owner().Path(), count, where.min.x, where.min.y, where.min.z,
                            where.max.x, where.max.y, where.max.z));
        }
    }

    /// Whether she could stand against the point from the side that `outward` faces.
    bool Touchable(const Collider& collider, Vector3 point, Vector3 outward) {
        const Vector3 center = point + outward * radius;
        if (!rim.Encloses(center) || center.y < GroundUnder(center)) return false;
        // A little smaller, or whatever the solid stands on would count as in her way.
        constexpr float Slack = 0.95f;
        Physics::OverlapSphere(center, radius * Slack, overlaps, stopping, Physics::Triggers::Ignore);
        return std::ranges::all_of(
            overlaps, [&](const Ref<Collider>& other) { return other.Get() == &collider || IsHers(*other); });
    }

    Ref<Transform> her;
    float radius;
    std::optional<DrawnSurfaces> drawn;
    Rim rim;
    LayerMask stopping;
    std::set<const Collider*> looked;
    std::vector<Ref<Collider>> overlaps;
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

/// A hint's band holds two lines of its text. A longer one would be shrunk to fit, and be hard to read.
TEST_F(Content, EveryHintFitsItsBandInEveryLanguage) {
    LoadSceneText(R"([{ "prefab": "hint" }])");
    RunFrames(1);
    TextLabel& label = Find<TextLabel>("Hint Text");
    const Vector2 room = label.GetComponent<RectTransform>()->sizeDelta;
    for (const std::string& path : Files::ListData("locales/tables")) {
        const Document table(path, Files::ReadData(path));
        for (const Data& entry : table.Top().Members()) {
            if (!entry.Key().starts_with("hint.") && !entry.Key().starts_with("story.")) continue;
            for (const Locale& locale : Localization::AvailableLocales()) {
                label.text = entry[locale.code].Text();
                const Vector2 size = label.PreferredSize();
                EXPECT_TRUE(size.x <= room.x && size.y <= room.y)
                    << entry.Key() << " in " << locale.code << " takes " << size.x << " by " << size.y;
            }
        }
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

TEST_P(EveryScene, DrawsEverySolidThatCanStopHer) {
    LoadScene(GetParam());
    RunFrames(3);
    const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>();
    if (!her) GTEST_SKIP() << "nobody to stop";

    BareSolids solids(*her);
    solids.Look();
    // What play switches on later, such as a golem turned to stone.
    for (const Ref<Collider>& collider : SceneObject::FindComponents<Collider>(true)) {
        if (collider->IsTrigger() || collider->Owner().IsActive()) continue;
        for (Transform* up = &collider->GetTransform(); up; up = up->Parent().Get()) up->Owner().SetActive(true);
    }
    RunFrames(1);
    solids.Look();
    if (her->enableButterflys) {
        const bool wasSwarm = PlayerController::isSwarm;
        her->ButterflyTransition();
        RunFrames(2);
        ASSERT_NE(PlayerController::isSwarm, wasSwarm);
        solids.Look();
    }
    for (const std::string& bare : solids.bare) ADD_FAILURE() << bare;
}

INSTANTIATE_TEST_SUITE_P(Content, EveryScene, testing::Range(0, 40));
