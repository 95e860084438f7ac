/*
 * Fills a FloatGrid by casting straight down at the terrains and then at a temporary collider made
 * from each chosen mesh. Baker starts each result from the bare terrain heights, raises it under
 * the groups and smooths the edges into ramps. It does so once for the sample groups alone and
 * once more for each change group, of which it keeps the rectangle where that group makes a
 * difference. The casts see only the curtain layer, so whatever is put there must leave before the
 * next thing is cast at.
 */
#include "game/player/floatgrid/FloatGridBake.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "game/player/floatgrid/FloatGridManager.h"

using namespace engine;

void FloatGridArea::Describe(TypeBuilder<FloatGridArea>& type) {
    type.Field("areaName", &FloatGridArea::areaName);
    type.Field("sampleGroups", &FloatGridArea::sampleGroups);
    type.Field("changeGroups", &FloatGridArea::changeGroups);
}

namespace Floating {
namespace {

using Samples = std::vector<SamplePoint>;

// Casts start at CastHeight, so ground or meshes that reach above it are not met from their top.
// RaiseSample also measures back from it.
constexpr float CastHeight = 1000, CastLength = 1e6f;
/// The grid lies this far under the terrain, so that there she stands on the terrain's own collider.
constexpr float DepthUnderTerrain = 1;
/// The share of the step up to raised ground that its neighbours gain in each smoothing pass.
constexpr float RampShare = 0.15f;

bool CountsForFloating(const MeshRenderer& renderer) {
    return renderer.IsEnabled() ? !renderer.Owner().HasTag("NoFloat") : renderer.Owner().HasTag("ForceFloat");
}

// A trigger does not count as solid, so a mesh that has just a trigger is still sampled.
bool HasSolidCollider(const MeshRenderer& renderer) {
    const auto collider = renderer.GetComponentInChildren<Collider>();
    return collider && !collider->IsTrigger();
}

/// One run of the bake. Whatever it casts at is moved to a layer of its own, the curtain, for the time being.
class Baker {
public:
    // The manager's grid must already be set, since it is dereferenced here.
    explicit Baker(FloatGridManager& owner)
        : manager(owner), grid(*owner.grid), sampleAreas(owner.Owner().GetComponents<FloatGridArea>()) {}

    void Run() {
        SampleTerrains();
        for (const auto& area : sampleAreas) {
            for (const ChangeGroup& group : area->changeGroups) {
                const auto below = group.transform().Owner().GetComponentsInChildren<Transform>();
                changeTransforms.insert(changeTransforms.end(), below.begin(), below.end());
            }
        }
        // The base needs changeTransforms complete, to leave the change groups out, and
        // BakeChangeArea compares with the stored base, so both steps come before the areas are
        // baked.
        grid.samplePoints = GetSamplePoints(nullptr);
        grid.changeAreas.clear();
        for (const auto& area : sampleAreas) {
            for (const ChangeGroup& group : area->changeGroups) grid.changeAreas.push_back(BakeChangeArea(group));
        }
    }

private:
    int Index(int x, int z) const { return x + z * xSteps; }

    Vector3 CastOrigin(int x, int z) const {
        return {grid.minX + grid.gridSize * static_cast<float>(x), CastHeight,
                grid.minZ + grid.gridSize * static_cast<float>(z)};
    }

    void SampleTerrains() {
        const auto terrains = SceneObject::FindComponents<TerrainCollider>();
        if (terrains.empty()) throw Error("a float grid cannot be baked without a terrain");

        const int groundLayer = terrains.front()->Owner().Layer();
        Bounds covered = Bounds::Empty();
        for (const auto& terrain : terrains) {
            terrain->Owner().SetLayer(curtainLayer);
            covered.Encapsulate(terrain->WorldBounds());
        }
        // Has to come before the casts: it sets the corner and spacing that CastOrigin reads, and
        // sizes terrainPoints.
        LayOutGrid(covered);
        for (int z = 0; z < zSteps; ++z) {
            for (int x = 0; x < xSteps; ++x) {
                const auto hit = Physics::Raycast(CastOrigin(x, z), Vector3::Down, CastLength, curtainMask);
                // Terrain at 12 is stored as 11. A miss stays Nothing, and such a sample is
                // neither raised nor smoothed later.
                if (hit) terrainPoints[Index(x, z)] = {hit->point.y - DepthUnderTerrain, SamplePoint::Terrain};
            }
        }
        // Left on the curtain layer, the terrain would stop the casts that are meant for a single
        // mesh.
        for (const auto& terrain : terrains) terrain->Owner().SetLayer(groundLayer);
    }

    void LayOutGrid(const Bounds& covered) {
        grid.gridSize = manager.gridSize;
        grid.minX = covered.min.x;
        grid.minZ = covered.min.z;
        grid.maxX = covered.max.x;
        grid.maxZ = covered.max.z;
        // Bounds 100 wide at a spacing of 3 give 33 samples, at offsets 0 to 96.
        xSteps = std::max(grid.XSteps(), 0);
        zSteps = std::max(grid.ZSteps(), 0);
        terrainPoints.assign(static_cast<std::size_t>(xSteps) * zSteps, {});
    }

    /// The whole grid with every sample group, and with one change group if that is given.
    Samples GetSamplePoints(const ChangeGroup* changeGroup) {
        resultPoints = terrainPoints;
        std::vector<Ref<Transform>> ignored = changeTransforms;
        // Lets this group's meshes count while those of the other change groups stay ignored, even
        // where they lie below a sample group.
        if (changeGroup) std::erase_if(ignored, [&](const auto& t) { return t->IsChildOf(changeGroup->transform()); });

        int found = 0;
        for (const auto& area : sampleAreas) {
            for (const SampleGroup& group : area->sampleGroups) found += RaiseUnder(group, ignored);
        }
        if (changeGroup) RaiseUnder(*changeGroup, ignored);
        else Log::Info("Found {0} Renderers and Ignored {1}", found, ignored.size());

        for (int pass = 0; pass < manager.smoothIterations; ++pass) Smooth();
        return resultPoints;
    }

    /// Returns how many renderers the group has.
    int RaiseUnder(const ISampleGroup& group, const std::vector<Ref<Transform>>& ignored) {
        auto renderers = group.transform().Owner().GetComponentsInChildren<MeshRenderer>();
        std::erase_if(renderers, [&](const Ref<MeshRenderer>& renderer) {
            return !CountsForFloating(*renderer) ||
                   std::count(ignored.begin(), ignored.end(), &renderer->GetTransform());
        });
        for (const auto& renderer : renderers) {
            // Renderers skipped here still count in the number returned.
            if (!renderer->mesh || HasSolidCollider(*renderer)) continue;
            SceneObject& curtain = MakeCurtain(*renderer);
            RaiseWithin(renderer->WorldBounds(), group.multi());
            DestroyImmediately(curtain);
        }
        return CountOf(renderers);
    }

    SceneObject& MakeCurtain(const MeshRenderer& renderer) const {
        const Transform& model = renderer.GetTransform();
        SceneObject& curtain = SceneObject::Create("Curtain");
        curtain.SetLayer(curtainLayer);
        // World values written as a local pose fit only while the curtain has no parent, so this
        // precedes SetParent.
        curtain.GetTransform().SetLocalPose(model.Position(), model.Rotation(), model.WorldScale());
        curtain.GetTransform().SetParent(manager.GetTransform());
        curtain.AddComponent<MeshCollider>([&](MeshCollider& collider) { collider.SetSharedMesh(renderer.mesh); });
        return curtain;
    }

    void RaiseWithin(const Bounds& bounds, float multi) {
        const Vector2 origin{grid.minX, grid.minZ};
        // The y of these vectors is world z. With minX 0 and a spacing of 3, bounds from 4 to 10
        // in x give columns 1 to 3; the limits in the loops cut off what overhangs the grid.
        const Vector2 from = (XZ(bounds.min) - origin) / grid.gridSize, to = (XZ(bounds.max) - origin) / grid.gridSize;
        for (int z = std::max(Math::FloorToInt(from.y), 0); z < std::min(Math::CeilToInt(to.y), zSteps); ++z) {
            for (int x = std::max(Math::FloorToInt(from.x), 0); x < std::min(Math::CeilToInt(to.x), xSteps); ++x) {
                RaiseSample(x, z, multi);
            }
        }
    }

    void RaiseSample(int x, int z, float multi) {
        SamplePoint& sample = resultPoints[Index(x, z)];
        if (sample.hitValue == SamplePoint::Nothing) return;
        // A sphere as wide as the spacing also meets thin meshes that stand between two samples.
        const float radius = grid.gridSize / 2;
        const auto hit = Physics::SphereCast(CastOrigin(x, z), radius, Vector3::Down, CastLength, curtainMask);
        if (!hit) return;

        // The sphere's centre starts at CastHeight, so this is its lowest point on contact: radius
        // 1.5 and distance 990 give 8.5.
        const float top = CastHeight - (radius + hit->distance);
        // Measured from the terrain, not from the current sample, so overlapping groups do not add
        // up. With terrain 2, top 8.5 and multi 0.5 the target is 5.25.
        const float target = Math::LerpUnclamped(terrainPoints[Index(x, z)].height, top, multi);
        if (sample.height < target) sample = {target, SamplePoint::Raised};
    }

    /// Widens the ramp around raised ground by one cell.
    void Smooth() {
        // Writes go to a copy while neighbours are read from resultPoints; otherwise one raised
        // sample could spread across the grid in a single pass.
        Samples smoothed = resultPoints;
        for (int z = 0; z < zSteps; ++z) {
            for (int x = 0; x < xSteps; ++x) {
                SamplePoint& sample = smoothed[Index(x, z)];
                const float highest = HighestRaisedAround(x, z);
                if (sample.hitValue == SamplePoint::Nothing || sample.height >= highest) continue;
                // A sample at 0 beside raised ground of 10 becomes 1.5, and 2.775 in the next
                // pass. Marking it Raised lets that next pass carry the ramp a cell further.
                sample = sample.Max(Math::Lerp(sample.height, highest, RampShare)).SetHitValue(SamplePoint::Raised);
            }
        }
        resultPoints = std::move(smoothed);
    }

    float HighestRaisedAround(int x, int z) const {
        // This value stands for no raised neighbour and makes Smooth leave the sample alone.
        float highest = Math::Lowest;
        for (int row = std::max(z - 1, 0); row <= std::min(z + 1, zSteps - 1); ++row) {
            for (int column = std::max(x - 1, 0); column <= std::min(x + 1, xSteps - 1); ++column) {
                const SamplePoint neighbour = resultPoints[Index(column, row)];
                if (neighbour.hitValue == SamplePoint::Raised) highest = Math::Max(highest, neighbour.height);
            }
        }
        return highest;
    }

    /// The smallest rectangle that holds all that the group raises; empty if it raises nothing.
    ChangeArea BakeChangeArea(const ChangeGroup& group) {
        const Samples changed = GetSamplePoints(&group);
        Vector2Int from{xSteps, zSteps}, to;
        for (int z = 0; z < zSteps; ++z) {
            for (int x = 0; x < xSteps; ++x) {
                const SamplePoint base = grid.samplePoints[Index(x, z)];
                if (base.hitValue == SamplePoint::Nothing || base.height >= changed[Index(x, z)].height) continue;
                from = {std::min(from.x, x), std::min(from.y, z)};
                // The maxima are exclusive, and z only grows, so the last row found sets to.y.
                // Raised samples (4, 7) and (6, 8) give a rectangle from (4, 7) to (7, 9), which
                // holds 6 points.
                to = {std::max(to.x, x + 1), z + 1};
            }
        }
        // With nothing raised, from would still hold the step counts; this makes the rectangle all
        // zeros.
        if (to == Vector2Int{}) from = to;

        ChangeArea area{group.triggerName, from.x, from.y, to.x, to.y, {}};
        for (int z = from.y; z < to.y; ++z) {
            // ChangeArea::GetSamplePoint relies on this order, with x running fastest.
            for (int x = from.x; x < to.x; ++x) area.overridePoints.push_back(changed[Index(x, z)]);
        }
        return area;
    }

    FloatGridManager& manager;
    FloatGrid& grid;
    const std::vector<Ref<FloatGridArea>> sampleAreas;
    const int curtainLayer = Layers::FromName("FloatGridCollider");
    // Built from curtainLayer, so it must stay declared after it.
    const LayerMask curtainMask = LayerMask::Of(curtainLayer);

    int xSteps = 0, zSteps = 0;
    Samples terrainPoints, resultPoints;
    std::vector<Ref<Transform>> changeTransforms;
};

}  // namespace

void SampleGroup::Describe(TypeBuilder<SampleGroup>& type) {
    type.Field("groupTransform", &SampleGroup::groupTransform);
    type.Field("heightMulti", &SampleGroup::heightMulti).Range(0, 1);
}

void ChangeGroup::Describe(TypeBuilder<ChangeGroup>& type) {
    type.Base<SampleGroup>();
    type.Field("triggerName", &ChangeGroup::triggerName);
}

void Bake(FloatGridManager& manager) { Baker(manager).Run(); }

}  // namespace Floating
