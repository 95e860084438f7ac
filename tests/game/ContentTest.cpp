#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "core/text/Strings.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Scenes.h"
#include "engine/audio/Audio.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/locale/Localization.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scripting/StateAction.h"
#include "engine/scripting/StateMachine.h"
#include "engine/types/Data.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/fields/DropMark.h"
#include "game/fields/MagnetMarks.h"
#include "game/flow/Trophies.h"
#include "game/golems/Golem.h"
#include "game/golems/GolemFollowTarget.h"
#include "game/player/PlayerAutoWalk.h"
#include "game/player/PlayerController.h"
#include "game/player/ReachRing.h"
#include "game/player/SnapTarget.h"
#include "game/player/floatgrid/FloatGridManager.h"
#include "game/puzzles/BeamNote.h"
#include "game/puzzles/RayPuzzle.h"
#include "game/swarm/PipeMouthMark.h"
#include "game/swarm/PipeWarp.h"
#include "game/swarm/TovoBoid.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "harness/DrawnMeshes.h"
#include "harness/DrawnSurfaces.h"
#include "support/Fixtures.h"

using namespace engine;
namespace Text = VelmoraCore::Text;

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

    /// Calls `visit(a, b)` with the two ends of each of its sides, seen from above.
    template <class Visit> void ForEachSide(Visit&& visit) const {
        for (const auto& [ax, az, bx, bz] : sides) visit(Vector2{ax, az}, Vector2{bx, bz});
    }

    /// How far beyond the wall a point lies, seen from above; 0 inside it.
    float Beyond(Vector3 point) const {
        if (Encloses(point)) return 0;
        const Vector3 level = FromXZ(XZ(point));
        float nearest = Math::Infinity;
        for (const auto& [ax, az, bx, bz] : sides)
            nearest = Math::Min(nearest, Distance(level, ClosestPointOnSegment(level, {ax, 0, az}, {bx, 0, bz})));
        return nearest;
    }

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
    /// Treads that are drawn wider than their paths, as the shepherds' pass's was, so that the unseen wall at the side
    /// of the path cuts across them: their levels are to be mended when they next change, and played blind again.
    static inline const std::set<std::pair<std::string_view, std::string_view>> KnownToCrossTheRim{
        {"016-WAKING STONES", "West Tread"}, {"016-WAKING STONES", "East Tread"}, {"017-COLD GLARE", "Far Tread"},
        {"017-COLD GLARE", "Last Tread"},    {"033-TWIN RIDGES", "First Tread"},  {"033-TWIN RIDGES", "Second Tread"}};

    /// Where the unseen wall runs bare across level ground toward what she acts on, as the promenade's did beside its
    /// east fire: in the marsh north of its middle, on the terrace west of its north gate and in the four beacons north
    /// of the start. Their levels are to be mended when they next change, and played blind again.
    static inline const std::set<std::pair<std::string_view, std::pair<int, int>>> KnownBareRims{
        {"004-CHIMING MARSH", {-21, 152}}, {"013-MUSIC BOX TERRACE", {3, 225}}, {"023-THE FOUR BEACONS", {-6, 64}}};

    explicit BareSolids(const PlayerController& player)
        : her(player.GetTransform()), radius(player.GetComponent<CharacterController>()->Radius()) {}

    /// The unseen wall round the walkable ground is left out of `Look`, as what is scattered beyond it shows it. But
    /// nothing shows it where it cuts across a plate that she walks onto, or leads a golem onto: she stops on the plate
    /// with nothing in her way.
    void LookAtPlates() {
        const auto isPlate = [](const Renderer& renderer, const Bounds&) {
            const auto* drawn = dynamic_cast<const MeshRenderer*>(&renderer);
            return drawn && drawn->mesh && drawn->mesh->Name() == "plate";
        };
        DrawnMeshes meshes;
        std::vector<physics::Triangle> triangles;
        meshes.ForEach(isPlate, [&](const DrawnMeshes::Drawn& drawn) {
            if (!drawn.renderer) return;  // A copy, drawn with no renderer of its own, is no plate.
            triangles.clear();
            DrawnMeshes::ShapeOf(drawn.mesh, drawn.meshToWorld).AppendTriangles(drawn.bounds, triangles);
            float farthest = 0;
            Vector3 where;
            for (const physics::Triangle& triangle : triangles) {
                ForEachSample(triangle, Spacing, [&](Vector3 point) {
                    if (const float beyond = rim.Beyond(point); beyond > farthest) farthest = beyond, where = point;
                });
            }
            const std::string path = drawn.renderer->Owner().Path();
            const std::string_view placed = std::string_view(path).substr(0, path.find('/'));
            if (farthest <= Margin || KnownToCrossTheRim.contains({Scenes::ActiveName(), placed})) return;
            bare.push_back(
                fmt::format("{}: the unseen wall cuts across {}, which runs on {:.1f} past it to ({:.0f}, {:.0f})",
                            Scenes::ActiveName(), path, farthest, where.x, where.z));
        });
    }

    /// Nor does what is scattered beyond the wall show it everywhere: the tall kinds keep out of the corner where a
    /// path leaves an area, where they would hide her, and leave it bare. Where the straight way to something she acts
    /// on, ahead of her as the camera shows it, leads on beyond the wall across level ground and back onto the walkable
    /// ground, she walks it, and is stopped where the drawn ground goes on, unless something drawn stands beside the
    /// wall there or the ground beyond it rises or falls. What is also scattered on the walkable ground, as flowers
    /// and reeds are, does not show where it ends.
    void LookAlongTheRim() {
        const Ref<TerrainCollider> ground = SceneObject::FindComponent<TerrainCollider>();
        const Ref<Transform> terrain = ground ? ground->GetTransform().Parent() : nullptr;
        const Ref<VirtualCamera> rig = SceneObject::FindComponent<VirtualCamera>();
        const Ref<Camera> camera = Camera::Main();
        if (!terrain || !rig || !camera) return;
        const View view{-rig->followOffset.z,
                        std::tan(camera->fieldOfView / 2 * Math::DegToRad) * Camera::ReferenceAspect};
        for (const auto& [run, target] : RunsOf(BareAlongTheRim(WhatShowsTheRim(*terrain), view))) {
            const float length = Length(run.Max() - run.Min());
            if (length < LongestBare || IsKnownBare(run)) continue;
            bare.push_back(
                fmt::format("{}: the unseen wall runs bare across level ground for {:.0f}, from ({:.0f}, "
                            "{:.0f}) to ({:.0f}, {:.0f}), where the straight way to {} leads on beyond it",
                            Scenes::ActiveName(), length, run.Min().x, run.Min().y, run.Max().x, run.Max().y,
                            target->Owner().Path()));
        }
    }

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
    /// The rim is looked at this far apart along it.
    static constexpr float RimStep = 1.5f;
    /// Something drawn within this of a point a little beyond the wall stands beside it.
    static constexpr float Beside = 3;
    /// Ground that rises or falls by more than this from where she stands is not level with it.
    static constexpr float Level = 1.5f;
    /// A bare stretch of the wall as long as this leaves her stopped with nothing in sight to have stopped her.
    static constexpr float LongestBare = 6;

    /// How the camera follows her: how far behind her it stands, and the tangent of half the width of its view.
    struct View {
        float behind, halfWidth;
    };
    /// A point of the wall and what the straight way beyond it leads to.
    using BarePoint = std::pair<Vector2, Ref<ReachRing>>;

    /// What is drawn but her and the ground, and what is also scattered on the walkable ground.
    DrawnSurfaces WhatShowsTheRim(const Transform& terrain) const {
        std::vector<const Transform*> hidden{&*her};
        for (int i = 0; i < terrain.ChildCount(); ++i) {
            const Transform& kind = terrain.Child(i);
            const auto showsNothing = [&](const Ref<Renderer>& renderer) {
                const Transform& drawn = renderer->GetTransform();
                return drawn.Parent().Get() == &terrain || rim.Encloses(drawn.Position());
            };
            if (std::ranges::any_of(kind.Owner().GetComponentsInChildren<Renderer>(), showsNothing))
                hidden.push_back(&kind);
        }
        return DrawnSurfaces(Beside, [hidden](const Transform& transform) {
            return std::ranges::any_of(hidden, [&](const Transform* kind) { return transform.IsChildOf(*kind); });
        });
    }

    /// The points of the wall that nothing shows, where a way leads on beyond it.
    std::vector<BarePoint> BareAlongTheRim(const DrawnSurfaces& shows, View view) const {
        const std::vector<Ref<ReachRing>> targets = SceneObject::FindComponents<ReachRing>(true);
        std::vector<BarePoint> points;
        rim.ForEachSide([&](Vector2 a, Vector2 b) {
            const Vector2 along = Normalized(b - a);
            for (float t = 0; t < Distance(a, b); t += RimStep) {
                const Vector2 at = a + along * t;
                Vector2 out{along.y, -along.x};
                if (rim.Encloses(FromXZ(at + out * 0.3f))) out = -out;
                if (rim.Encloses(FromXZ(at + out * 0.3f))) continue;  // A wall within the walkable ground.
                const float height = GroundUnder(FromXZ(at - out));
                if (IsShown(shows, at, out, height)) continue;
                const auto leads = [&](const Ref<ReachRing>& ring) {
                    return LeadsOnBeyond(at, out, height, XZ(ring->Middle()), view);
                };
                if (const auto target = std::ranges::find_if(targets, leads); target != targets.end())
                    points.emplace_back(at, *target);
            }
        });
        return points;
    }

    bool IsKnownBare(const Rect& run) const {
        return std::ranges::any_of(KnownBareRims, [&](const auto& known) {
            const auto [x, z] = known.second;
            const Vector2 point{static_cast<float>(x), static_cast<float>(z)};
            const Vector2 off = Max(Max(run.Min() - point, point - run.Max()), Vector2::Zero);
            return known.first == Scenes::ActiveName() && Length(off) < LongestBare;
        });
    }

    /// Whether something drawn shows the wall from beyond it: within about 10 of it, what stands there, or the ground
    /// itself where it is not level with hers.
    bool IsShown(const DrawnSurfaces& shows, Vector2 at, Vector2 out, float height) const {
        return std::ranges::any_of(std::array{0.5f, 1.5f, 2.5f}, [&](float steps) {
            const Vector2 point = at + out * (steps * Beside);
            const float there = GroundUnder(FromXZ(point));
            return std::abs(there - height) > Level || shows.Near(FromXZ(point, there + 1));
        });
    }

    /// Whether the straight way from the wall to the target runs on beyond it, within 45 degrees of straight across
    /// it, over level ground and back onto the walkable ground within 40, and then on it to the target, which stands
    /// ahead of her as the camera looks at her there: north of it, within the picture's width.
    bool LeadsOnBeyond(Vector2 at, Vector2 out, float height, Vector2 target, View view) const {
        constexpr float Farthest = 120, Across = 40, Cone = 0.707f;
        const float away = Distance(target, at);
        const Vector2 way = Normalized(target - at), seen = target - at + Vector2{0, view.behind};
        if (away > Farthest || Dot(way, out) < Cone || std::abs(seen.x) > seen.y * view.halfWidth) return false;
        float far = RimStep;
        for (bool beyond = true; beyond; far += RimStep) {
            const Vector3 point = FromXZ(at + way * far);
            if (far > Math::Min(Across, away) || std::abs(GroundUnder(point) - height) > Level) return false;
            beyond = !rim.Encloses(point);
        }
        for (; far < away - Beside; far += RimStep) {
            if (!rim.Encloses(FromXZ(at + way * far))) return false;
        }
        return true;
    }

    /// The stretches of the wall that the points lie along, each point within two steps of the next, and what the
    /// way beyond the first of each leads to.
    static std::vector<std::pair<Rect, Ref<ReachRing>>> RunsOf(const std::vector<BarePoint>& points) {
        std::vector<std::size_t> first(points.size());
        for (std::size_t i = 0; i < first.size(); ++i) first[i] = i;
        const auto root = [&](std::size_t i) {
            while (first[i] != i) i = first[i] = first[first[i]];
            return i;
        };
        for (std::size_t i = 0; i < points.size(); ++i) {
            for (std::size_t j = i + 1; j < points.size(); ++j)
                if (Distance(points[i].first, points[j].first) <= 2 * RimStep) first[root(i)] = root(j);
        }
        std::map<std::size_t, std::pair<Rect, Ref<ReachRing>>> runs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const auto& [at, target] = points[i];
            const auto [run, fresh] = runs.try_emplace(root(i), Rect::Between(at, at), target);
            Rect& box = run->second.first;
            if (!fresh) box = Rect::Between(Min(box.Min(), at), Max(box.Max(), at));
        }
        std::vector<std::pair<Rect, Ref<ReachRing>>> all;
        for (const auto& [index, run] : runs) all.push_back(run);
        return all;
    }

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

/// Whether her body, standing there, touches the collider, as the physics finds it.
bool Touches(const Collider& trigger, Vector3 feet, ReachRing::Body body) {
    std::vector<RaycastHit> hits;
    Physics::CapsuleCastAll(feet + Vector3::Up * body.low, feet + Vector3::Up * body.high, body.radius, Vector3::Up,
                            hits, 0.001f, LayerMask::All(), Physics::Triggers::Collide);
    return std::ranges::any_of(hits, [&](const RaycastHit& hit) { return hit.collider == &trigger; });
}

// Shares of her height.
constexpr float Shoulders = 0.8f, Waist = 0.5f;

/// How far behind her feet the camera, as it follows her, sees the ground over her body up to a share of its height. It
/// looks north from above and behind her, so a thing that stands behind her, up to her shoulders, seems to stand beside
/// her, and she seems to stand on a mark on the ground that runs behind her legs.
float GroundHiddenBehind(const PlayerController& her, ReachRing::Body body, float upTo) {
    const Ref<VirtualCamera> rig = SceneObject::FindComponent<VirtualCamera>();
    if (!rig || !rig->follow) return 0;
    const Vector3 camera = rig->follow->Position() + rig->followOffset - her.GetTransform().Position();
    const float height = (body.high + body.radius) * upTo;
    return camera.y > height && camera.z < 0 ? height * -camera.z / (camera.y - height) : 0;
}

/// Switches on whatever holds it off, so that the physics knows it.
void SwitchOn(SceneObject& object) {
    for (Ref<Transform> at = object.GetTransform(); at; at = at->Parent()) at->Owner().SetActive(true);
}

/// Whether it rings one of the orbs of a beam puzzle, which she snaps at from afar, as she sings.
bool RingsAnOrb(const ReachRing& ring) {
    const Ref<Transform> orb = ring.GetTransform().Parent();
    return orb && std::ranges::any_of(SceneObject::FindComponents<RayPuzzle>(true), [&](const Ref<RayPuzzle>& puzzle) {
               return std::ranges::find(puzzle->allPoints, orb) != puzzle->allPoints.end();
           });
}

/// The rings round what takes a snap, switched on.
std::vector<Ref<ReachRing>> RingsOfSnapTargets() {
    std::vector<Ref<ReachRing>> rings;
    for (const Ref<ReachRing>& ring : SceneObject::FindComponents<ReachRing>(true)) {
        if (!ring->trigger || !ring->trigger->Owner().GetComponent<SnapTarget>()) continue;
        SwitchOn(ring->Owner());
        rings.push_back(ring);
    }
    return rings;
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

/// A raised top that she can land on, and the way onto it from one side.
struct Top {
    Ref<Collider> solid;
    Vector2 middle, out;  ///< `out` is the way from its middle to the side.
    float height = 0;     ///< Of its face.
    float rim = 0;        ///< How far from its middle its face ends that way.
    float foot = 0;       ///< How far from its middle its wall ends that way, on the ground below.
};

/// The flat tops of the blocks and pillars that stand at least `Raised` above the land, wide enough to land on, each
/// seen from four sides.
std::vector<Top> TopsToLandOn(const PlayerController& her) {
    constexpr float Raised = 3, Wide = 8, Probe = 0.25f;
    const LayerMask floor = her.playerVariables->collisionLayers;
    std::vector<Top> tops;
    for (const Ref<Collider>& solid : SceneObject::FindComponents<Collider>()) {
        const bool block = solid.As<MeshCollider>() || solid.As<BoxCollider>();
        if (!block || solid->IsTrigger() || solid.As<TerrainCollider>()) continue;
        const Bounds bounds = solid->WorldBounds();
        if (bounds.max.x - bounds.min.x < Wide || bounds.max.z - bounds.min.z < Wide) continue;
        // What a ray straight down meets first there.
        const auto firstBelow = [&](Vector2 at) {
            return Physics::Raycast(FromXZ(at, bounds.max.y + 1), Vector3::Down, 1000, floor,
                                    Physics::Triggers::Ignore);
        };
        const auto onFace = [&](Vector2 at) {
            const auto hit = firstBelow(at);
            return hit && hit->collider == solid && hit->normal.y > 0.9f;
        };
        const Vector2 middle = XZ(bounds.Center());
        const auto face = firstBelow(middle);
        if (!onFace(middle) || face->point.y - GroundUnder(FromXZ(middle)) < Raised) continue;
        const float farthest = Length(bounds.max - bounds.min);
        for (const Vector2 out : {Vector2{0, -1}, Vector2{1, 0}, Vector2{0, 1}, Vector2{-1, 0}}) {
            Top top{solid, middle, out, face->point.y};
            while (onFace(middle + out * (top.rim + Probe)) && top.rim < farthest) top.rim += Probe;
            top.foot = top.rim;
            while (top.foot < farthest) {
                const auto hit = firstBelow(middle + out * (top.foot += Probe));
                if (!hit || hit->collider != solid) break;
            }
            tops.push_back(top);
        }
    }
    return tops;
}

/// Round the colliders of a golem's stone, which stand only while it is stone.
Bounds StoneBounds(const Golem& golem) {
    Bounds stone = Bounds::Empty();
    for (const Ref<Collider>& part : golem.GetTransform().Find("Stone")->Owner().GetComponentsInChildren<Collider>())
        stone.Encapsulate(part->WorldBounds());
    return stone;
}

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

/// A hint's band holds two lines of its text, and so does a beam puzzle's note in the same band. A longer one would be
/// shrunk to fit, and be hard to read.
TEST_F(Content, EveryHintFitsItsBandInEveryLanguage) {
    LoadSceneText(R"([{ "prefab": "hint" }])");
    RunFrames(1);
    TextLabel& label = Find<TextLabel>("Hint Text");
    const Vector2 room = label.GetComponent<RectTransform>()->sizeDelta;
    for (const std::string& path : Files::ListData("locales/tables")) {
        const Document table(path, Files::ReadData(path));
        for (const Data& entry : table.Top().Members()) {
            if (!entry.Key().starts_with("hint.") && !entry.Key().starts_with("story.") &&
                !entry.Key().starts_with("beam."))
                continue;
            for (const Locale& locale : Localization::AvailableLocales()) {
                label.text = entry[locale.code].Text();
                const Vector2 size = label.PreferredSize();
                EXPECT_TRUE(size.x <= room.x && size.y <= room.y)
                    << entry.Key() << " in " << locale.code << " takes " << size.x << " by " << size.y;
            }
        }
    }
}

/// The page of the controls is three columns of lines, a row for each thing she does: its name, its keys and its pad's
/// controls. It names every key and pad control that the input map gives the player, and its rows line up in every
/// language. The game can be played by keys alone, so an action that no key drives is not one of her controls.
TEST_F(Content, TheControlsPageNamesEveryControlOfThePlayerInRowsThatLineUp) {
    const Document page("locales/tables/menus.json", Files::ReadData("locales/tables/menus.json"));
    const auto column = [&](const char* key, const std::string& code) { return page.Top()[key][code].Text(); };
    for (const Locale& locale : Localization::AvailableLocales()) {
        const std::size_t rows = Text::NonEmptyLines(column("controls.powers", locale.code)).size();
        for (const char* key : {"controls.keys", "controls.buttons"})
            EXPECT_EQ(Text::NonEmptyLines(column(key, locale.code)).size(), rows) << key << " in " << locale.code;
    }

    // How the page writes the controls that it does not call as the map does.
    // clang-format off
    const std::map<std::string, std::string> written = {
        {"Escape", "Esc"}, {"Return", "Enter"}, {"KeypadEnter", "Enter"},
        {"UpArrow", "↑"}, {"DownArrow", "↓"}, {"LeftArrow", "←"}, {"RightArrow", "→"},
        {"LeftX", "Left stick"}, {"LeftY", "Left stick"}, {"RightX", "Right stick"}, {"RightY", "Right stick"},
        {"LeftTrigger", "Left trigger"}, {"RightTrigger", "Right trigger"},
        {"DPadUp", "D-pad"}, {"DPadDown", "D-pad"}, {"DPadLeft", "D-pad"}, {"DPadRight", "D-pad"}};
    // clang-format on
    const auto named = [&](const char* key, std::string_view separators) {
        std::set<std::string> names;
        for (const std::string& name : Text::SplitAtAny(column(key, "en"), separators)) names.emplace(Text::Trim(name));
        return names;
    };
    const std::set<std::string> keys = named("controls.keys", " ,\n"), buttons = named("controls.buttons", ",\n");

    const Document map("input_map.json", Files::ReadData("input_map.json"));
    const std::vector<Data> bindings = map.Top()["players"].Elements().front()["maps"]["Default"].Elements();
    std::set<std::string> keyed;
    for (const Data& binding : bindings) {
        if (binding.Find("key")) keyed.insert(binding["action"].Text());
    }
    for (const Data& binding : bindings) {
        if (!keyed.contains(binding["action"].Text())) continue;
        for (const auto& [control, shown] : {std::pair{"key", &keys}, {"button", &buttons}, {"axis", &buttons}}) {
            const std::optional<Data> name = binding.Find(control);
            if (!name) continue;
            const auto rewritten = written.find(name->Text());
            EXPECT_TRUE(shown->contains(rewritten == written.end() ? name->Text() : rewritten->second))
                << binding["action"].Text() << ": " << name->Text() << " is not on the page";
        }
    }
}

// A reach ring runs a step inside where she seems to stop reaching what it stands for. The camera looks at her from
// above and behind, and her body hides the ground behind her feet: she seems to stand on the band while her feet are as
// far short of it as her legs hide it, and a ring that she sings in or snaps at an orb from while her body up to her
// shoulders does. So wherever her body covers the band so, or a little inside it, she reaches it, as the physics finds
// her body touching the trigger, and a little beyond that step she does not seem to. It closes round its target, but
// where she nowhere seems to reach it: there it runs open, though never round what is sung to. And where the camera
// shows her beside what it stands for, with it behind her and level with her body, on the ground that the ring runs on
// there, she reaches it.
TEST_F(Content, EveryReachRingLiesAtTheEdgeOfItsReachAsSheSeemsToStand) {
    constexpr float Margin = 0.5f;
    constexpr float Farthest = 40;  ///< Beyond any reach, from a ring's middle.
    constexpr float Beside = 2;     ///< To either side of her middle, what she stands beside.
    constexpr float Level = 1.5f;
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>();
        const ReachRing::Body body = ReachRing::BodyOf(her ? &her->Owner() : nullptr);
        const float hidden = her ? GroundHiddenBehind(*her, body, Shoulders) : 0;
        const float waist = her ? GroundHiddenBehind(*her, body, Waist) : 0;
        for (const Ref<ReachRing>& ring : SceneObject::FindComponents<ReachRing>(true)) {
            const std::string where = ring->Owner().Path() + " in " + Scenes::ActiveName();
            const float legs = ring->power == ReachRing::Power::Song || RingsAnOrb(*ring) ? hidden : waist;
            const auto& edge = ring->Edge();
            if (ring->trigger && !ring->trigger->IsActiveAndEnabled()) SwitchOn(ring->trigger->Owner()), RunFrames(1);
            const auto reaches = [&](Vector3 feet) {
                return ring->trigger ? Touches(*ring->trigger, feet, body) : ring->Reaches(feet);
            };
            // With her feet there, and as far toward the camera as her legs hide the ground on the same level. Along a
            // rim the ground may drop away behind her first, and then the band runs where it can.
            struct Stance {
                bool reaches = false, level = true;
            };
            const auto standing = [&](Vector3 feet) {
                Stance stance{reaches(feet)};
                for (float behind = 1; behind <= legs && stance.reaches; ++behind) {
                    const auto at = ring->FeetAt(XZ(feet) - Vector2{0, behind});
                    if (!at || std::abs(at->y - feet.y) > Level) {
                        stance.level = false;
                        break;
                    }
                    stance.reaches = reaches(*at);
                }
                return stance;
            };
            const auto seemsToReachOnTheLevel = [&](Vector3 feet) {
                const Stance stance = standing(feet);
                return stance.reaches && stance.level;
            };
            for (int i = 0; i < CountOf(edge); ++i) {
                const auto& point = edge[i];
                if (!point) {
                    // It runs open only where she nowhere seems to reach it. What is sung to stands on open ground, and
                    // a song's reach is wide enough to close round it.
                    EXPECT_NE(ring->power, ReachRing::Power::Song) << where << " runs open";
                    const float degrees = i * 360.0f / CountOf(edge);
                    const Vector2 way{Math::SinDeg(degrees), Math::CosDeg(degrees)};
                    for (float out = ReachRing::Inset + Margin; out < Farthest; out += Margin) {
                        const auto feet = ring->FeetAt(XZ(ring->Middle()) + way * out);
                        EXPECT_FALSE(feet && seemsToReachOnTheLevel(*feet))
                            << where << " runs open where she seems to reach it, at " << testing::PrintToString(*feet);
                    }
                    continue;
                }
                const Vector2 out = Normalized(XZ(*point - ring->Middle()));
                const auto outside = ring->FeetAt(XZ(*point) + out * (ReachRing::Inset + Margin));
                EXPECT_TRUE(standing(*point).reaches)
                    << where << ": out of reach where she seems to stand on its band at "
                    << testing::PrintToString(*point);
                EXPECT_FALSE(outside && seemsToReachOnTheLevel(*outside))
                    << where << ": within reach outside its band at " << testing::PrintToString(*point);
            }
            const auto& near = edge[edge.size() / 2];
            // A magnet's ring shows where to take hold from, not how far it reaches, which its own outline shows.
            if (!near || ring->power == ReachRing::Power::Magnet) continue;
            const Vector2 foot = XZ(ring->GetTransform().Position());
            for (float behind = 1; behind <= hidden; ++behind) {
                for (const float across : {-Beside, 0.0f, Beside}) {
                    const auto feet = ring->FeetAt(foot + Vector2{across, -behind});
                    if (!feet || std::abs(feet->y - near->y) > Level) continue;
                    EXPECT_TRUE(reaches(*feet))
                        << where << ": out of reach where she stands beside it, at " << testing::PrintToString(*feet);
                }
            }
        }
    }
}

// Wherever she seems to stand on an orb's stand or inside its ring, a snap there meets the orb: on its dish and just
// off it, and on the camera's side up to as far from its band as her body hides the ground behind her up to her
// shoulders, where the camera shows her over the dish; so on the ground that the band runs on, as far as she can walk.
// A few steps further off, a snap that meets nothing says why.
TEST_F(Content, ASnapMeetsAnOrbWhereverSheSeemsToStandOnItsStandOrInItsRing) {
    constexpr float Level = 1.5f, Beside = 2, FewSteps = 4, Headroom = 12;
    VirtualPad pad;
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        if (SceneObject::FindComponents<RayPuzzle>(true).empty()) continue;
        if (!RunUntil([] { return !PlayerAutoWalk::IsWalking(); }, 30)) ADD_FAILURE() << Scenes::ActiveName();
        PlayerController& player = *SceneObject::FindComponent<PlayerController>();
        Transform& her = player.GetTransform();
        const float shoulders = std::floor(GroundHiddenBehind(player, ReachRing::BodyOf(&her.Owner()), Shoulders));
        const struct {
            const char* where;
            bool fromOrb;  ///< Or else from the band, straight toward the camera.
            float south, across;
            bool meets;
        } spots[] = {{"on its dish", true, 3, 0, true},
                     {"just off its dish", true, 5, 0, true},
                     {"on its band", false, 0, 0, true},
                     {"with its band behind her waist", false, shoulders / 2, 0, true},
                     {"with its band behind her shoulders", false, shoulders, 0, true},
                     {"beside that, to the west", false, shoulders, -Beside, true},
                     {"beside that, to the east", false, shoulders, Beside, true},
                     {"a few steps short of its band", false, shoulders + FewSteps, 0, false}};
        // The golems sleep, so that an orb that one would carry off stays where it stands.
        for (const Ref<ChangeGolemState>& waker : SceneObject::FindComponents<ChangeGolemState>()) {
            waker->Owner().SetActive(false);
        }
        const Rim rim;
        // Nothing that she stands on stands there, such as the box that an orb stands on.
        const auto clear = [&, floor = player.playerVariables->collisionLayers](Vector3 feet) {
            const auto hit = Physics::Raycast(feet + Vector3::Up * Headroom, Vector3::Down, 2 * Headroom, floor,
                                              Physics::Triggers::Ignore);
            return !hit || hit->point.y < feet.y + Level;
        };
        for (const Ref<RayPuzzle>& puzzle : SceneObject::FindComponents<RayPuzzle>(true)) {
            SwitchOn(puzzle->Owner());
            RunSeconds(1);
            for (int i = 0; i < CountOf(puzzle->rayPoints); ++i) {
                const Vector3 orb = At(puzzle->rayPoints, i).Pos();
                ReachRing& ring = *At(puzzle->rayPoints, i).t->Owner().GetComponentInChildren<ReachRing>(true);
                const std::string name = ring.Owner().Path() + " in " + Scenes::ActiveName();
                const auto near = ring.Edge()[ReachRing::Directions / 2];
                if (!near) {
                    ADD_FAILURE() << name << " runs open toward the camera";
                    continue;
                }
                const auto standing = [&](Vector2 to) -> std::optional<Vector3> {
                    const Vector2 from = XZ(*near);
                    const float length = Distance(from, to);
                    std::optional<Vector3> feet;
                    for (float along = 0;; along = Math::Min(along + 1, length)) {
                        feet = ring.FeetAt(length > 0 ? Lerp(from, to, along / length) : to);
                        if (!feet || std::abs(feet->y - near->y) > Level) return std::nullopt;
                        if (along >= length) break;
                    }
                    return rim.Encloses(*feet) && clear(*feet) ? feet : std::nullopt;
                };
                for (const auto& spot : spots) {
                    const auto feet =
                        standing((spot.fromOrb ? XZ(orb) : XZ(*near)) + Vector2{spot.across, -spot.south});
                    if (!feet) continue;
                    her.SetPosition(*feet + Vector3::Up * 0.05f);
                    RunFrames(2);
                    // A golem may carry it off, and it hides its ring until it comes to rest.
                    if (Distance(At(puzzle->rayPoints, i).Pos(), orb) > 0.1f) break;
                    const std::string where = name + ", " + spot.where + ", at " + testing::PrintToString(*feet);
                    // Another orb may reach her beyond this one's ring.
                    const bool met = puzzle->atPoint != RayPuzzle::None;
                    EXPECT_TRUE(met || !spot.meets) << where << ": too far";
                    if (met || spot.meets) continue;
                    const int lapses = puzzle->lapses;
                    pad.Tap(PadButton::A);
                    RunFrames(2);
                    EXPECT_TRUE(puzzle->lapses > lapses && !BeamNote::KeyOf(*puzzle).empty())
                        << where << ": a snap there says nothing";
                }
            }
        }
    }
}

// Walked toward from a few steps short of its ring, on the near side where there is ground to walk on there, or else on
// another, or from the ring itself where it runs along the edge of a raised place, a snap target's ring lights just
// when a snap would take it, and a snap with her feet inside the ring takes.
TEST_F(Content, ASnapTakesJustWhereItsRingIsLit) {
    constexpr std::array Short{6.0f, 3.0f, 1.5f, 0.0f};              ///< How far short of the ring she may start.
    constexpr std::array Sides{180, 225, 135, 270, 90, 315, 45, 0};  ///< Degrees from north, the near side first.
    constexpr float Inside = 1, Level = 1.5f, Seconds = 3;
    VirtualPad pad;
    enum class Walk { Snapped, CouldNot, SceneEnded };
    const auto walkFrom = [&](Ref<ReachRing> ring, Vector3 start, float band, const std::string& where) {
        const Ref<SnapTarget> target = ring->trigger->Owner().GetComponent<SnapTarget>();
        const Vector2 middle = XZ(ring->Middle());
        Transform& her = SceneObject::FindComponent<PlayerController>()->GetTransform();
        her.SetPosition(start + Vector3::Up * 0.3f);
        pad.ReleaseAll();
        RunSeconds(1);
        const auto inside = [&] { return Length(XZ(her.Position()) - middle) < band - Inside; };
        for (float walked = 0; walked < Seconds && !inside(); walked += frameTime) {
            pad.SetLeftStick(Normalized(middle - XZ(her.Position())));
            RunFrames(1);
            if (!ring) return Walk::SceneEnded;
            const SnapTarget::Verdict now = SnapTarget::Judge();
            EXPECT_EQ(ring->IsLit(), now.answer == SnapTarget::Answer::Takes && now.target == target)
                << where << ": lit " << ring->IsLit() << " at " << testing::PrintToString(her.Position());
        }
        pad.ReleaseAll();
        if (!inside()) return Walk::CouldNot;
        const int fizzles = Audio::StartedCount("heroine/fizzle");
        pad.Tap(PadButton::A);
        RunFrames(3);
        if (!target) return Walk::SceneEnded;
        EXPECT_EQ(Audio::StartedCount("heroine/fizzle"), fizzles) << where << ": a snap inside its ring took nothing";
        EXPECT_NE(target->Meets(), SnapTarget::Answer::Takes) << where << ": a snap inside its ring did not take";
        return Walk::Snapped;
    };
    const auto walkIn = [&](Ref<ReachRing> ring, const std::string& where) {
        const auto& edge = ring->Edge();
        const Vector2 middle = XZ(ring->Middle());
        for (const float short_ : Short) {
            for (const int degrees : Sides) {
                const auto& point = edge[degrees * CountOf(edge) / 360];
                if (!point) continue;
                const float band = Length(XZ(*point) - middle);
                const auto start = ring->FeetAt(middle + Normalized(XZ(*point) - middle) * (band + short_));
                if (!start || std::abs(start->y - point->y) > Level) continue;
                if (const Walk walk = walkFrom(ring, *start, band, where); walk != Walk::CouldNot) return walk;
            }
        }
        ADD_FAILURE() << where << ": she could not walk into it";
        return Walk::CouldNot;
    };
    for (int index = 0; index < Scenes::Count(); ++index) {
        // Each snap target in turn, and again in a new load if a snap there ended the scene.
        LoadScene(index);
        for (std::size_t done = 0, tries = 0; tries < 2;) {
            if (Scenes::ActiveIndex() != index) LoadScene(index);
            RunFrames(1);
            if (!RunUntil([] { return !PlayerAutoWalk::IsWalking(); }, 30)) ADD_FAILURE() << Scenes::ActiveName();
            const std::vector<Ref<ReachRing>> rings = RingsOfSnapTargets();
            if (done >= rings.size()) break;
            const Walk walk = walkIn(rings[done], rings[done]->Owner().Path() + " in " + Scenes::ActiveName());
            if (walk == Walk::SceneEnded) ++tries;
            else ++done, tries = 0;
        }
    }
}

// The rings of the exits and under the hoops cover what their triggers do, give or take a step, and a plate weighs
// what rests anywhere from its face out to its rim. An exit or a hoop takes her as soon as her body touches it, so her
// width counts there. An exit takes her anywhere on the band of its ring, and beyond its near side for as far as the
// camera sees it run behind her legs, where she seems to stand on it. A pipe's ring lies under its mouth, within its
// reach.
TEST_F(Content, EveryRingAndPlateIsTheSizeAndPlaceOfItsTrigger) {
    constexpr float Margin = 1.5f;
    constexpr float OnBand = 0.3f;  ///< Inside its outer edge.
    constexpr int Around = 32;
    const auto check = [&](const Renderer& mark, const Collider& trigger, float grown) {
        const float mismatch = Footprint::Of(mark.WorldBounds()).Mismatch(Footprint::Of(trigger.WorldBounds(), grown));
        EXPECT_LE(mismatch, Margin) << mark.Owner().Path() << " in " << Scenes::ActiveName();
    };
    const auto checkExit = [&](const Renderer& ring, const Collider& trigger, ReachRing::Body body, float legs) {
        const std::string where = ring.Owner().Path() + " in " + Scenes::ActiveName();
        const Footprint drawn = Footprint::Of(ring.WorldBounds());
        Footprint takes = Footprint::Of(trigger.WorldBounds(), body.radius);
        EXPECT_NEAR(drawn.min.y - takes.min.y, legs, Margin) << where << " on its near side";
        takes.min.y = drawn.min.y;
        EXPECT_LE(drawn.Mismatch(takes), Margin) << where;
        const Vector2 middle = (drawn.min + drawn.max) / 2;
        const float onBand = (drawn.max.x - drawn.min.x) / 2 - OnBand;
        for (int i = 0; i < Around; ++i) {
            const float degrees = i * 360.0f / Around;
            const Vector2 at = middle + Vector2{Math::SinDeg(degrees), Math::CosDeg(degrees)} * onBand;
            EXPECT_TRUE(Touches(trigger, FromXZ(at, ring.GetTransform().Position().y), body))
                << where << " does not take her on its band at " << testing::PrintToString(at);
        }
    };
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        const Ref<PlayerController> player = SceneObject::FindComponent<PlayerController>();
        const ReachRing::Body body = ReachRing::BodyOf(player ? &player->Owner() : nullptr);
        const float her = body.radius, legs = player ? GroundHiddenBehind(*player, body, Waist) : 0;
        for (const Ref<Transform>& transform : SceneObject::FindComponents<Transform>(true)) {
            const std::string path = transform->Owner().Path();
            const Ref<Renderer> mark = transform->Owner().GetComponent<Renderer>();
            const Ref<Transform> parent = transform->Parent(), owner = parent ? parent->Parent() : nullptr;
            if (!mark || !owner) continue;
            const Ref<BoxCollider> trigger = owner->Owner().GetComponent<BoxCollider>();
            if (path.ends_with("Opened/Threshold")) {
                const Ref<Collider> exit = owner->Owner().GetComponent<Collider>();
                if (exit) SwitchOn(exit->Owner()), checkExit(*mark, *exit, body, legs);
                EXPECT_TRUE(exit) << path << " in " << Scenes::ActiveName() << " has no trigger";
            }
            if (trigger && path.ends_with("Drop/Mark")) check(*mark, *trigger, her);
            // The plate's model draws its face and, beside it, the rest of it out to its rim.
            const Ref<Transform> rim = parent->Find("plate");
            const Ref<Renderer> plate = rim ? rim->Owner().GetComponent<Renderer>() : nullptr;
            if (path.ends_with("/Face") && plate && trigger && trigger->IsTrigger()) {
                const Footprint face = Footprint::Of(mark->WorldBounds()), whole = Footprint::Of(plate->WorldBounds());
                const Footprint takes = Footprint::Of(trigger->WorldBounds());
                const auto between = [&](float weighed, float inner, float outer) {
                    return std::abs(weighed - inner) + std::abs(outer - weighed) <=
                           std::abs(outer - inner) + 2 * Margin;
                };
                EXPECT_TRUE(
                    between(takes.min.x, face.min.x, whole.min.x) && between(takes.min.y, face.min.y, whole.min.y) &&
                    between(takes.max.x, face.max.x, whole.max.x) && between(takes.max.y, face.max.y, whole.max.y))
                    << path << " in " << Scenes::ActiveName() << " weighs what is off it, or not all of its face";
            }
            if (const Ref<PipeWarp> pipe = owner->Owner().GetComponent<PipeWarp>(); pipe && path.ends_with("/Reach")) {
                const Footprint ring = Footprint::Of(mark->WorldBounds());
                EXPECT_LE((ring.max.x - ring.min.x) / 2, pipe->detectRange) << path << " in " << Scenes::ActiveName();
                EXPECT_LE(Length((ring.min + ring.max) / 2 - XZ(parent->Position())), Margin) << path;
            }
        }
    }
}

// While she flies, the mark under her lies straight below her on what she would come down on: the ground, or the float
// grid where that is higher, as over a cap that has no collider. As a swarm she has the swarm's mark instead. Her own
// mark shows its top rings on what stands above the land, and its ground ring on the land.
TEST_F(Content, TheDropMarkLiesWhereSheWouldComeDown) {
    const LayerMask ground = LayerMask::Named({"Default", "Ground", "Walkway"});
    const auto markUnder = [&](PlayerController& her, Vector3 at) -> std::optional<float> {
        her.GetTransform().SetPosition(at);
        RunFrames(1);
        const Vector3 feet = her.GetTransform().Position();
        const std::string where = Scenes::ActiveName() + (PlayerController::isSwarm ? ", as a swarm" : "");
        const Transform& mark = *her.GetTransform().Find(PlayerController::isSwarm ? "Swarm/Mark" : "Drop Mark");
        const Transform& other = *her.GetTransform().Find(PlayerController::isSwarm ? "Drop Mark" : "Swarm/Mark");
        const auto below = Physics::Raycast(feet, Vector3::Down, 80, ground, Physics::Triggers::Ignore);
        if (!below) return ADD_FAILURE() << where << ": no ground", std::nullopt;
        const float grid = FloatGridManager::GetHeight(feet);
        EXPECT_LE(Length(XZ(mark.Position() - feet)), 0.1f) << where;
        EXPECT_NEAR(mark.Position().y, grid < feet.y ? Math::Max(below->point.y, grid) : below->point.y, 0.6f) << where;
        EXPECT_TRUE(mark.Owner().GetComponentInChildren<Renderer>()->IsEnabled()) << where;
        EXPECT_FALSE(other.Owner().GetComponentInChildren<Renderer>()->IsEnabled()) << where;
        const auto land = Physics::Raycast(mark.Position(), Vector3::Down, 80, LayerMask::Named({"Ground"}),
                                           Physics::Triggers::Ignore);
        const float above = land ? mark.Position().y - land->point.y : 80;
        if (const Ref<DropMark> hers = mark.Owner().GetComponent<DropMark>(); hers && !PlayerController::isSwarm) {
            EXPECT_EQ(hers->OnTop(), above > 2) << where << ", " << above << " above the land";
            for (const char* part : {"Top", "Ground"}) {
                const bool wanted = hers->OnTop() == (std::string_view(part) == "Top");
                for (const Ref<Renderer>& ring : mark.Find(part)->Owner().GetComponentsInChildren<Renderer>(true))
                    EXPECT_EQ(ring->IsEnabled(), wanted) << where << ": " << part;
            }
        }
        return above;
    };
    for (int index = 0; index < Scenes::Count(); ++index) {
        LoadScene(index);
        RunFrames(1);
        if (const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>())
            markUnder(*her, her->GetTransform().Position() + Vector3::Up * 20);
    }
    // Flying up to the marsh's middle cap, as its players do.
    LoadScene(4);
    RunFrames(1);
    const std::optional<float> aboveTheGround = markUnder(Find<PlayerController>("PLAYER"), {-4, 16, 126});
    EXPECT_GT(aboveTheGround.value_or(0), 2) << "the mark is on the cap, not on the land under it";
    // Over the counterweight's block, a stone top.
    LoadScene(28);
    RunFrames(1);
    EXPECT_GT(markUnder(Find<PlayerController>("PLAYER"), {-88, 40, 147}).value_or(0), 20);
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
    solids.LookAtPlates();
    solids.LookAlongTheRim();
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

// A hint tells her to wait at a mouth. Wherever in its ring she waits, the pipe takes her, and nothing carries her out
// of the ring first: the throat's push behind the bell once did.
TEST_P(EveryScene, TakesASwarmLeftAnywhereInTheRingOfAMouthBeforeItLeavesTheRing) {
    LoadScene(GetParam());
    RunSeconds(2);
    std::vector<Ref<PipeMouthMark>> mouths = SceneObject::FindComponents<PipeMouthMark>();
    std::erase_if(mouths, [](const Ref<PipeMouthMark>& mouth) { return !mouth->Takes(); });
    if (mouths.empty()) GTEST_SKIP() << "no pipe";
    if (!PlayerController::isSwarm) Find<PlayerController>("PLAYER").ButterflyTransition(), RunSeconds(2);
    Transform& her = Find("PLAYER").GetTransform();
    const Vector3 away = her.Position();
    for (const Ref<PipeMouthMark>& mouth : mouths) {
        const Transform& ring = mouth->reach->GetTransform();
        const float radius = mouth->reach->mesh->GetBounds().max.x * ring.WorldScale().x;
        for (float angle = 0; angle < 360; angle += 45) {
            // Far from the rings first, so that no pipe counts an earlier wait.
            her.SetPosition(away);
            RunSeconds(1);
            const Vector3 spot =
                ring.Position() + Vector3{Math::SinDeg(angle), 0, Math::CosDeg(angle)} * (0.9f * radius);
            her.SetPosition(spot + Vector3::Up * 0.2f);
            float farthest = 0, filled = 0;
            const bool taken = RunUntil(
                [&] {
                    if (SwarmWarp::Warping) return true;
                    farthest = std::max(farthest, Distance(XZ(her.Position()), XZ(ring.Position())));
                    if (mouth->fill->IsEnabled())
                        filled = mouth->fill->GetTransform().WorldScale().x / ring.WorldScale().x;
                    return false;
                },
                30);
            const std::string where =
                fmt::format("{} at {} degrees in {}", mouth->Owner().Path(), angle, Scenes::ActiveName());
            EXPECT_TRUE(taken) << where;
            EXPECT_LE(farthest, radius) << where;
            EXPECT_GT(filled, 0.85f) << where << ": the inner ring has all but reached the outer as the pipe takes her";
            ASSERT_TRUE(RunUntil([] { return !SwarmWarp::Warping; }, 10)) << where;
        }
    }
}

// The hint of the rail says to take hold by the handle and walk east. All round the handle, facing whichever way she
// came, her magnet takes hold of it, turning her to it, just where its ring is lit with the magnet's key; where it
// takes nothing, grey dust at her feet says so and the ring flashes where to stand. It takes hold right beside the
// handle on every side she can stand at, and in front of it as far toward the camera as her body seems to stand against
// it. Wherever it takes hold, a keyboard's walk east at full speed draws it to the end, where it locks with a click and
// lights its socket; so too on a machine slow enough to draw 10 frames a second.
TEST_P(EveryScene, DrawsARailsHandleToItsEndAtAFullWalkEastFromWhereverTheMagnetTakesIt) {
    // The scene's one ring of a rail, once it is loaded again, with its band found as it is once she has come near.
    const auto ringOfTheRail = [&] {
        LoadScene(GetParam());
        RunSeconds(1);
        std::vector<Ref<ReachRing>> rings = SceneObject::FindComponents<ReachRing>();
        std::erase_if(rings, [](const Ref<ReachRing>& ring) { return ring->power != ReachRing::Power::Magnet; });
        EXPECT_LE(rings.size(), 1u);
        if (rings.empty()) return Ref<ReachRing>();
        rings.front()->Edge();
        return rings.front();
    };
    Ref<ReachRing> ring = ringOfTheRail();
    if (!ring) GTEST_SKIP() << "no rail";
    const Vector3 rest = Find("Slider/Handle").GetTransform().Position();
    // Facing the handle, as one who walked up to it, or the way she walked in along the screen's axes.
    const std::array<Vector2, 5> facings{Vector2{}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}};
    struct Spot {
        Vector3 feet;
        Vector2 facing;
    };
    const auto stand = [&](const Spot& spot) {
        Transform& her = Find("PLAYER").GetTransform();
        her.SetPosition(spot.feet);
        const Vector2 way = spot.facing != Vector2{} ? spot.facing : Normalized(XZ(rest - spot.feet));
        her.SetRotation(Quaternion::LookRotation(FromXZ(way)));
        return fmt::format("{} from {} facing {}", Scenes::ActiveName(), testing::PrintToString(XZ(spot.feet - rest)),
                           testing::PrintToString(way));
    };
    VirtualPad pad;
    const auto holds = [] { return Find<MagnetMarks>("Magnet Marks").Holds(Find<Rigidbody>("Slider/Handle")); };
    const auto fizzles = [] { return Audio::StartedCount("heroine/fizzle"); };
    // Presses the key there, and lets go again.
    const auto takesFrom = [&](const Spot& spot) {
        const std::string where = stand(spot);
        RunFrames(2);
        const bool prompted = ring->ShowsPrompt();
        if (prompted) {
            EXPECT_EQ(Find<TextLabel>("Key Text").text, Localization::Translate("prompt.magnet")) << where;
        }
        const int fizzled = fizzles();
        pad.Tap(PadButton::B);
        RunFrames(2);
        const bool took = holds();
        EXPECT_EQ(took, prompted) << where << (took ? " takes hold unprompted" : " takes nothing where prompted");
        EXPECT_EQ(fizzles(), fizzled + (took ? 0 : 1)) << where;
        if (!took) {
            EXPECT_TRUE(ring->Beckons()) << where << ": its ring shows nowhere to stand";
            // Near it, the handle, or a box nearer still, is marked as out of the magnet's reach.
            if (Distance(XZ(spot.feet), XZ(rest)) < 20) {
                EXPECT_TRUE(Find<MagnetMarks>("Magnet Marks").ShowsSlip()) << where << ": nothing marked as missed";
            }
        }
        pad.Tap(PadButton::B);
        RunFrames(1);
        if (took) ring = ringOfTheRail();
        return took;
    };

    std::vector<Spot> taken;
    const Rim rim;
    int turn = 0;
    for (float x = -24; x <= 24; x += 3) {
        for (float z = -24; z <= 24; z += 3) {
            const auto feet = ring->FeetAt(XZ(rest) + Vector2{x, z});
            const Spot spot{feet.value_or(Vector3{}), facings[turn++ % facings.size()]};
            if (feet && rim.Encloses(*feet) && takesFrom(spot)) taken.push_back(spot);
        }
    }
    // Beside the handle's block, a step from it: in front of it as far as her legs hide the ground behind her feet,
    // behind it and east of it. Its stop stands west of it.
    const auto block = Find<BoxCollider>("Slider/Handle").WorldBounds();
    const Vector2 low = XZ(block.min - rest), high = XZ(block.max - rest);
    const float radius = ReachRing::BodyOf(&Find("PLAYER")).radius, step = radius + 0.5f;
    const float farthest = low.y - radius - ReachRing::HiddenToWaist;
    std::vector<Vector2> beside;
    for (const float x : {low.x, 0.0f, high.x}) {
        for (float z = low.y - step; z > farthest; z -= 2) beside.push_back({x, z});
        beside.insert(beside.end(), {{x, farthest}, {x, high.y + step}});
    }
    for (const float z : {low.y, 0.0f, high.y}) beside.push_back({high.x + step, z});
    ASSERT_GT(taken.size(), 8u);
    for (const Vector2 at : beside) {
        const auto feet = ring->FeetAt(XZ(rest) + at);
        if (!feet || !rim.Encloses(*feet)) continue;
        const bool took = takesFrom({*feet, {}});
        EXPECT_TRUE(took) << Scenes::ActiveName() << ": nothing taken right beside it, at "
                          << testing::PrintToString(at);
        if (took) taken.push_back({*feet, {}});
    }

    for (const float framesPerSecond : {30.0f, 10.0f}) {
        frameTime = 1 / framesPerSecond;
        for (const Spot& spot : taken) {
            ring = ringOfTheRail();
            const std::string where = fmt::format("{} at {} frames a second", stand(spot), framesPerSecond);
            RunSeconds(0.5f);
            const int clicks = Audio::StartedCount("puzzles/slider_lock");
            pad.Tap(PadButton::B);
            pad.SetLeftStick({1, 0});
            EXPECT_TRUE(RunUntil([] { return Find("Slider/Solved").IsActive(); }, 4)) << where;
            pad.SetLeftStick({});
            EXPECT_EQ(Audio::StartedCount("puzzles/slider_lock"), clicks + 1) << where;
            EXPECT_TRUE(Find("Slider/Socket/Lit").IsActive()) << where;
            EXPECT_FALSE(Find("Slider/Take Hold").IsActive()) << where;
        }
    }
}

// The floor under her is what she walks on: a wall beside her, or the side of a top at whose rim she stands, slows her
// walk not at all. So wherever she is held at the rim of a top, the stick toward its middle walks her onto it; and with
// the stick held that way from the foot of its wall, she flies up it, and once she lets go of the button a little short
// of its rim, her rise carries her past it and the stick over it, where the wall held her back and she fell to its
// foot.
TEST_P(EveryScene, TheStickTakesHerOntoEveryTopFromItsRimAndUpItsWall) {
    constexpr float Settle = 0.5f, Push = 0.5f, Longest = 3, Coast = 1.5f;  // Seconds.
    // How far she walks in at the least, how far beyond the rim and from the wall's foot she is put, how far short of
    // the face she lets go of the button, and how far inside the rim is over the top.
    constexpr float Walked = 3, Beyond = 0.75f, Clear = 1.2f, ShortOfIt = 1.5f, Over = 1;
    LoadScene(GetParam());
    RunFrames(1);
    const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>();
    if (!her) GTEST_SKIP() << "nobody to stand there";
    // Every rising stone stands up, and stays up: one that sinks again once its step is undone would otherwise sink
    // before she came to it.
    for (const Ref<StateMachine>& stone : SceneObject::FindComponents<StateMachine>()) {
        if (stone->ActiveStateName() != "Sunk") continue;
        stone->SetEnabled(false);
        stone->GetTransform().Find("Ledge")->SetLocalPosition(Vector3::Zero);
    }
    RunSeconds(3);
    const std::vector<Top> tops = TopsToLandOn(*her);
    if (tops.empty()) GTEST_SKIP() << "no top";
    const Rim rim;
    VirtualPad pad;
    Transform& body = her->GetTransform();
    // Only where she can be: within the unseen wall round the walkable ground.
    const auto placeAt = [&](Vector3 at) {
        if (!rim.Encloses(at)) return false;
        pad.ReleaseAll();
        body.SetPosition(at);
        RunSeconds(Settle);
        return her->playerState->IsGrounded();
    };
    for (const Top& top : tops) {
        const std::string where = fmt::format("{} in {}, from its side toward ({:.0f}, {:.0f})",
                                              top.solid->Owner().Path(), Scenes::ActiveName(), top.out.x, top.out.y);
        const auto inward = [&] { return Dot(XZ(body.Position()) - top.middle, -top.out); };

        const bool held = placeAt(FromXZ(top.middle + top.out * (top.rim + Beyond), top.height + 0.3f));
        if (held && body.Position().y > top.height - 1) {
            const float start = inward();
            pad.SetLeftStick(-top.out);
            RunSeconds(Push);
            EXPECT_GE(inward() - start, Walked) << where << ": held at its rim";
        }

        const Vector2 clear = top.middle + top.out * (top.foot + Clear);
        const Vector3 below = FromXZ(clear, GroundUnder(FromXZ(clear)) + 0.3f);
        // Where another top covers the foot, as a step set into the wall of the next, there is no wall to fly up.
        if (top.height - below.y < 3 || !placeAt(below) || Distance(XZ(body.Position()), clear) > 1) continue;
        pad.SetRightTrigger(1);
        pad.SetLeftStick(-top.out);
        float flown = 0;
        for (; flown < Longest && body.Position().y < top.height - ShortOfIt; flown += frameTime) RunFrames(1);
        if (flown >= Longest) continue;
        pad.SetRightTrigger(0);
        bool over = false;
        for (float time = 0; time < Coast && !over; time += frameTime) {
            RunFrames(1);
            over = body.Position().y > top.height - 0.5f && -inward() < top.rim - Over;
        }
        EXPECT_TRUE(over) << where << ": held back by its wall at " << testing::PrintToString(body.Position());
    }
}

// A golem that a level means as a step, with a body of boxes as stone, is one wherever in its ring it turns: from the
// ground against any of its sides a flight lands on its back, and from its back a flight lands on the nearest top
// above it, however far the ring lets it stand from that top's wall, even after first rising on the spot, as a new
// player who looks before she goes does. A flight from the ground at that top's foot does not, or it is no step.
TEST_P(EveryScene, AStepGolemIsAStepWhereverItsRingTurnsIt) {
    // Rising on the spot from its back, she is above the top with this share of her strength left to cross to it.
    constexpr float MinimumSpare = 0.3f;
    // How far above the ring a top stands that the golem is the step to, well above its back.
    constexpr float Raised = 20;
    LoadScene(GetParam());
    RunFrames(1);
    const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>();
    if (!her) GTEST_SKIP() << "nobody to climb";
    std::vector<Ref<Golem>> steps = SceneObject::FindComponents<Golem>();
    std::erase_if(steps, [](const Ref<Golem>& golem) {
        const Ref<Transform> stone = golem->GetTransform().Find("Stone");
        return !stone || stone->ChildCount() < 2;
    });
    if (steps.empty()) GTEST_SKIP() << "no step golem";
    std::vector<Ref<Transform>> rings;
    for (const Ref<MeshRenderer>& drawn : SceneObject::FindComponents<MeshRenderer>()) {
        const Ref<Transform> light = drawn->GetTransform().Parent();
        if (drawn->Owner().Name() == "Ring" && light && light->Owner().Name() == "Switched Light")
            rings.push_back(&drawn->GetTransform());
    }
    ASSERT_FALSE(rings.empty()) << "no ring to turn a step golem";
    Transform& body = her->GetTransform();
    const Rim rim;
    VirtualPad pad;
    const auto grounded = [&] { return her->playerState->IsGrounded(); };
    for (const Ref<Golem>& each : steps) {
        Golem& golem = *each;
        const Vector3 home = golem.GetTransform().Position();
        const Transform& ring = **std::ranges::min_element(
            rings, {}, [&](const Ref<Transform>& r) { return DistanceSquared(r->Position(), home); });
        SceneObject& light = ring.Parent()->Find("Shaft")->Owner();
        // The nearest top that stands well above it.
        const Vector2 middle = XZ(ring.Position());
        std::optional<Top> step;
        for (const Top& top : TopsToLandOn(*her)) {
            if (top.height > ring.Position().y + Raised &&
                (!step || Distance(top.middle, middle) < Distance(step->middle, middle)))
                step = top;
        }
        ASSERT_TRUE(step) << "no top beside the ring";
        // Held toward `toward` from the start, or first held on the spot until she is above `height`, as a player who
        // looks before she goes does; then the share of her strength that is left there is `spare`. Walking, she first
        // walks toward it until it stops her.
        struct Flight {
            bool landed = false;
            float spare = 0;
        };
        const auto fly = [&](Vector3 from, Vector2 toward, float height, bool looking, bool walking = false) {
            pad.ReleaseAll();
            body.SetPosition(from);
            RunSeconds(0.6f);
            if (walking) {
                pad.SetLeftStick(Normalized(toward - XZ(body.Position())));
                RunSeconds(1);
                pad.ReleaseAll();
            }
            pad.SetRightTrigger(1);
            Flight flight;
            for (float time = 0; looking && time < 4 && body.Position().y < height + 1; time += frameTime) RunFrames(1);
            flight.spare = her->playerJumpingVariables->strength->Value;
            for (float time = 0; time < 4; time += frameTime) {
                const Vector2 way = toward - XZ(body.Position());
                if (Length(way) < 2) break;
                pad.SetLeftStick(Normalized(way));
                RunFrames(1);
            }
            pad.ReleaseAll();
            for (float time = 0; time < 4 && !grounded(); time += frameTime) RunFrames(1);
            flight.landed = grounded() && body.Position().y > height - 0.5f;
            return flight;
        };
        // Its middle at the ring's middle and halfway out to each side; not where it would stand in the top's wall, nor
        // where the ring runs out over the rim.
        const Vector3 size = ring.WorldScale();
        const float girth = golem.Owner().GetComponent<NavMeshAgent>()->radius;
        for (const Vector2 out : {Vector2{0, 0}, Vector2{1, 0}, Vector2{-1, 0}, Vector2{0, 1}, Vector2{0, -1}}) {
            const Vector2 at = middle + Vector2{out.x * size.x, out.y * size.z} * 0.45f;
            if (Distance(at, step->middle) < step->foot + girth) continue;
            if (!rim.Encloses(FromXZ(at + out * girth))) continue;
            const std::string where = fmt::format("{} in {}, turned at ({:.0f}, {:.0f})", golem.Owner().Path(),
                                                  Scenes::ActiveName(), at.x, at.y);
            golem.GetTransform().SetPosition(FromXZ(at, GroundUnder(FromXZ(at))));
            // Awake, and then caught by the ring's light, which shines on as if its chime were rung again and again.
            light.SetActive(false);
            golem.ChangeState("Follow");
            RunFrames(2);
            light.SetActive(true);
            RunSeconds(2);
            ASSERT_TRUE(golem.IsPetrified()) << where;
            const Vector3 stood = golem.GetTransform().Position();
            ASSERT_LT(Distance(XZ(stood), at), 2) << where << ": it walked off";
            const Bounds stone = StoneBounds(golem);
            const float back = stone.max.y;

            // Walked up against each of its sides that she can stand at, where its chest and head jut over its legs.
            const float reach = Math::Max(stone.max.x - stood.x, stone.max.z - stood.z);
            for (const Vector3 side : {golem.GetTransform().Forward(), golem.GetTransform().Right(),
                                       -golem.GetTransform().Forward(), -golem.GetTransform().Right()}) {
                const Vector2 from = XZ(stood) + Normalized(XZ(side)) * (reach + 3);
                if (!rim.Encloses(FromXZ(from))) continue;
                EXPECT_TRUE(fly(FromXZ(from, GroundUnder(FromXZ(from)) + 0.3f), XZ(stood), back, false, true).landed)
                    << where << ": a flight from against its side toward (" << from.x << ", " << from.y
                    << ") falls short of its back";
            }
            // From its back on the far side from the top.
            const Vector2 away = Normalized(XZ(stood) - step->middle);
            float edge = 0;
            while (Physics::Raycast(FromXZ(XZ(stood) + away * (edge + 1), back + 1), Vector3::Down, 2,
                                    her->playerVariables->collisionLayers, Physics::Triggers::Ignore))
                edge += 1;
            const Flight up = fly(FromXZ(XZ(stood) + away * (edge - 1), back + 0.5f), step->middle, step->height, true);
            EXPECT_TRUE(up.landed) << where << ": a flight from its back falls short of the top";
            EXPECT_GE(up.spare, MinimumSpare)
                << where << ": rising from its back, she is above the top with " << up.spare << " of her strength left";
            const Vector2 foot = step->middle + Normalized(XZ(stood) - step->middle) * (step->foot + 3);
            EXPECT_FALSE(fly(FromXZ(foot, GroundUnder(FromXZ(foot)) + 0.3f), step->middle, step->height, false).landed)
                << where << ": a flight from the ground at the top's foot lands on it";
        }
    }
}

// A golem that a level leads to a place of its own, to stand on as stone, walks on until what bounds the place stops
// it, and leaves no ground behind it where she would drop out of sight, as she did between a golem and the wall it
// stood short of. That it is a step there, the test of step golems holds.
TEST_P(EveryScene, AGolemLedToAPlaceOfItsOwnWalksUpToItsBoundAndLeavesNoGroundBehindIt) {
    LoadScene(GetParam());
    RunFrames(1);
    std::vector<Ref<GolemFollowTarget>> places = SceneObject::FindComponents<GolemFollowTarget>();
    std::erase_if(places, [](const Ref<GolemFollowTarget>& place) { return place->Owner().Name() == "PLAYER"; });
    const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>();
    if (places.empty() || !her) GTEST_SKIP() << "no golem's place";
    Transform& body = her->GetTransform();
    const Rim rim;
    // Held as stone, as its light would hold it.
    const auto runAsStone = [&](Golem& golem, float seconds) {
        for (float time = 0; time < seconds; time += frameTime) golem.petrifyCountdown = 0, RunFrames(1);
    };
    const auto grounded = [&] { return her->playerState->IsGrounded(); };
    for (const Ref<GolemFollowTarget>& place : places) {
        // The golem led there is the nearest.
        const Vector3 spot = place->GetTransform().Position();
        std::vector<Ref<Golem>> golems = SceneObject::FindComponents<Golem>();
        ASSERT_FALSE(golems.empty());
        Golem& golem = **std::ranges::min_element(
            golems, {}, [&](const Ref<Golem>& each) { return DistanceSquared(each->GetTransform().Position(), spot); });
        const std::string where = fmt::format("{} in {}", place->Owner().Path(), Scenes::ActiveName());
        golem.GetTransform().SetPosition(spot);
        golem.SwapTarget(place);
        golem.ChangeState("Follow");
        ASSERT_TRUE(RunUntil([&] { return golem.agent->HasPath && golem.agent->GetCurrentMoveSpeed() > 1; }, 5))
            << where;
        ASSERT_TRUE(RunUntil([&] { return golem.agent->GetCurrentMoveSpeed() < 0.1f; }, 10)) << where;
        runAsStone(golem, 1.5f);
        ASSERT_TRUE(golem.IsPetrified()) << where;

        const Bounds stone = StoneBounds(golem);
        const float back = stone.max.y;
        // Behind it a golem of stone hides the ground for some 7. She comes down from above all that stands there.
        const Vector3 middle = golem.GetTransform().Position();
        for (float x = -0.8f; x <= 0.8f; x += 0.4f) {
            for (float z = 1; z <= stone.max.z - middle.z + 7; z += 1) {
                const Vector3 at{middle.x + x * (stone.max.x - middle.x), back + 40, middle.z + z};
                if (!rim.Encloses(at)) continue;
                body.SetPosition(at);
                runAsStone(golem, 0.1f);
                for (float time = 0; time < 5 && !grounded(); time += frameTime) runAsStone(golem, frameTime);
                EXPECT_FALSE(grounded() && body.Position().y < back - 3)
                    << where << ": she stands on the ground behind it at " << testing::PrintToString(body.Position());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Content, EveryScene, testing::Range(0, 40));
