/*
 * Bakes scene triangles into a walkable mesh, and loads the result again. Baking runs strictly in
 * order: triangles are voxelised, the open ground is outlined and cut into polygons, and Detour
 * packs those into one block of bytes with a checksum at its end. Loading checks that sum before
 * Detour sees the block, then hands the memory to the new mesh. Ground with nothing to walk on
 * travels as an empty string and loads as a null mesh.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cstring>

#include "engine/types/TypeBuilder.h"

namespace engine {
namespace {

// In world units, unlike the constants that follow.
constexpr float CellHeight = 0.25f;
// These are in cells.
constexpr int SmallestIsland = 64, SmallestRegion = 400, LongestEdge = 40;
// Recast takes the edge error in cells but the sample distance in world units, so only the latter
// is multiplied by the cell size.
constexpr float EdgeError = 1.3f, HeightSampleDistance = 6;

// Recast and Detour objects each have their own free function, so the deleter is given with the
// pointer.
template <class T> using Owned = std::unique_ptr<T, void (*)(T*)>;

// `step` finishes the sentence of the message, so it should start with a verb.
void Require(bool succeeded, std::string_view step) {
    if (!succeeded) throw Error("the navigation bake could not " + std::string(step));
}

/// Detour trusts every count and index in its data, so a file ends with this to show that it is whole.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t sum = 2166136261u;
    // The cast gives the same sum whether `char` is signed or not. `Bake` and `Read` share this
    // function, so changing it makes existing files unreadable.
    for (const char byte : bytes) sum = (sum ^ static_cast<unsigned char>(byte)) * 16777619u;
    return sum;
}

/// Triangles to voxels, voxels to polygons, polygons to bytes.
class Baker {
public:
    Baker(const Bounds& bakeBounds, const NavMeshSettings& bakeSettings)
        : low(bakeBounds.min), high(bakeBounds.max), settings(bakeSettings) {}

    // Must come first, and only once. Corners are taken in threes; one or two left over are
    // ignored.
    void Voxelize(std::span<const Vector3> corners) {
        int width = 0, depth = 0;
        rcCalcGridSize(&low.x, &high.x, settings.cellSize, &width, &depth);
        Require(rcCreateHeightfield(&context, *solid, width, depth, &low.x, &high.x, settings.cellSize, CellHeight),
                "make its grid");
        for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
            const Vector3 a = corners[i], b = corners[i + 1], c = corners[i + 2];
            // The y of a unit normal is the cosine of the slope, so a larger value is flatter: at
            // 35 degrees it must exceed 0.819. Winding counts, as a triangle facing down has a
            // negative y. The rest are still rasterised, because they block the way.
            const bool isFloor = Normalized(Cross(b - a, c - a)).y > Math::CosDeg(settings.maxSlope);
            rcRasterizeTriangle(&context, &a.x, &b.x, &c.x, isFloor ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid, Climb());
        }
        // The filters need the finished grid, and this one comes first: it lets agents step onto
        // low obstacles, and the ledge filter must be able to overrule it.
        rcFilterLowHangingWalkableObstacles(&context, Climb(), *solid);
        rcFilterLedgeSpans(&context, Headroom(), Climb(), *solid);
        rcFilterWalkableLowHeightSpans(&context, Headroom(), *solid);
    }

    void Polygonize() {
        // Needed only while the polygons are made; `mesh` and `heights` outlast this call.
        const Owned<rcCompactHeightfield> open(rcAllocCompactHeightfield(), &rcFreeCompactHeightfield);
        const Owned<rcContourSet> outlines(rcAllocContourSet(), &rcFreeContourSet);
        // Erosion keeps an agent's centre its radius away from walls and edges. Rounding up errs
        // wide: radius 4 on cells of 1.5 takes 3 cells.
        Require(rcBuildCompactHeightfield(&context, Headroom(), Climb(), *solid, *open) &&
                    rcErodeWalkableArea(&context, Math::CeilToInt(settings.agentRadius / settings.cellSize), *open),
                "find the open ground");
        // The regions are grown from the distance field, and the contours trace the regions, so
        // the order is fixed.
        Require(rcBuildDistanceField(&context, *open) &&
                    rcBuildRegions(&context, *open, 0, SmallestIsland, SmallestRegion) &&
                    rcBuildContours(&context, *open, EdgeError, LongestEdge, *outlines),
                "outline the ground");
        // Leaves the mesh without polygons, which `ToBytes` turns into an empty string.
        if (outlines->nconts == 0) return;
        Require(rcBuildPolyMesh(&context, *outlines, DT_VERTS_PER_POLYGON, *mesh) &&
                    rcBuildPolyMeshDetail(&context, *mesh, *open, HeightSampleDistance * settings.cellSize, CellHeight,
                                          *heights),
                "make its polygons");
    }

    std::string ToBytes() {
        if (mesh->npolys == 0) return {};
        std::fill_n(mesh->flags, mesh->npolys, 1);  // Queries pass over a polygon that has no flag.
        dtNavMeshCreateParams tile = DescribeTile();
        unsigned char* data = nullptr;
        int size = 0;
        Require(dtCreateNavMeshData(&tile, &data, &size), "pack its polygons");
        // Detour allocated the block, so it must go back through `dtFree`, even if the copy below
        // throws.
        const Owned<void> packed(data, &dtFree);

        std::string bytes(reinterpret_cast<const char*>(data), size);
        const std::uint32_t sum = Checksum(bytes);
        // Written in the machine's own byte order, as `Read` copies it straight back.
        return bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    }

private:
    // Rounds down while `Headroom` rounds up, so neither promises more than the walker can do: a
    // step of 2.1 gives 8 cells, a height of 10.1 gives 41.
    int Climb() const { return Math::FloorToInt(settings.stepHeight / CellHeight); }
    int Headroom() const { return Math::CeilToInt(settings.agentHeight / CellHeight); }

    // The result only points into `mesh` and `heights`, so use it while both are alive and
    // unchanged.
    dtNavMeshCreateParams DescribeTile() const {
        dtNavMeshCreateParams tile{};
        tile.verts = mesh->verts, tile.vertCount = mesh->nverts;
        tile.polys = mesh->polys, tile.polyCount = mesh->npolys, tile.nvp = mesh->nvp;
        tile.polyAreas = mesh->areas, tile.polyFlags = mesh->flags;
        tile.detailMeshes = heights->meshes;
        tile.detailVerts = heights->verts, tile.detailVertsCount = heights->nverts;
        tile.detailTris = heights->tris, tile.detailTriCount = heights->ntris;
        // World units here, not the cell counts used for voxelising.
        tile.walkableHeight = settings.agentHeight;
        tile.walkableRadius = settings.agentRadius;
        tile.walkableClimb = settings.stepHeight;
        rcVcopy(tile.bmin, mesh->bmin), rcVcopy(tile.bmax, mesh->bmax);
        tile.cs = mesh->cs, tile.ch = mesh->ch;
        tile.buildBvTree = true;
        return tile;
    }

    Vector3 low, high;
    NavMeshSettings settings;
    // False turns off Recast's own log and timers; failures are reported through `Require`.
    rcContext context{false};
    Owned<rcHeightfield> solid{rcAllocHeightfield(), &rcFreeHeightField};
    Owned<rcPolyMesh> mesh{rcAllocPolyMesh(), &rcFreePolyMesh};
    Owned<rcPolyMeshDetail> heights{rcAllocPolyMeshDetail(), &rcFreePolyMeshDetail};
};

}  // namespace

// The cell size is a divisor in the bake, so its lower bound matters; halving it makes four times
// as many columns.
void NavMeshSettings::Describe(TypeBuilder<NavMeshSettings>& type) {
    type.Field("agentRadius", &NavMeshSettings::agentRadius).AtLeast(0);
    type.Field("agentHeight", &NavMeshSettings::agentHeight).AtLeast(1);
    type.Field("stepHeight", &NavMeshSettings::stepHeight).AtLeast(0);
    type.Field("maxSlope", &NavMeshSettings::maxSlope).Range(0, 85);
    type.Field("cellSize", &NavMeshSettings::cellSize).AtLeast(0.1);
}

// The scene "town" gives "baked/town.nav".
std::string NavMesh::BakedPath(std::string_view sceneName) {
    return std::string("baked/").append(sceneName).append(Extension);
}

std::string NavMesh::Bake(std::span<const Vector3> corners, const Bounds& bounds, const NavMeshSettings& settings) {
    Baker baker(bounds, settings);
    baker.Voxelize(corners);
    baker.Polygonize();
    return baker.ToBytes();
}

// Drops the old mesh first and stores the new one last, so a failed read leaves none. Anyone
// sharing the old pointer keeps that mesh alive.
void NavMesh::Read(std::string_view bytes) {
    polygons.reset();
    if (bytes.empty()) return;

    std::uint32_t sum = 0;
    // Also keeps the subtraction below from wrapping round.
    if (bytes.size() < sizeof(dtMeshHeader) + sizeof sum) throw DataError("the navigation mesh is cut short");
    const std::size_t size = bytes.size() - sizeof sum;
    // Copied, because the sum may lie at an unaligned address.
    std::memcpy(&sum, bytes.data() + size, sizeof sum);
    if (sum != Checksum(bytes.substr(0, size))) throw DataError("the navigation mesh is damaged");

    // Must come from `dtAlloc`, since the mesh will release it with `dtFree`.
    Owned<void> data(dtAlloc(size, DT_ALLOC_PERM), &dtFree);
    std::memcpy(data.get(), bytes.data(), size);
    std::shared_ptr<dtNavMesh> read(dtAllocNavMesh(), &dtFreeNavMesh);
    // The mesh owns the bytes only once this succeeds. Until then `data` frees them, so releasing
    // it earlier would leak on failure, and not at all would free them twice.
    if (dtStatusFailed(
            read->init(static_cast<unsigned char*>(data.get()), static_cast<int>(size), DT_TILE_FREE_DATA))) {
        throw DataError("the navigation mesh is of another version");
    }
    (void)data.release();  // The mesh has taken it.
    polygons = std::move(read);
}

}  // namespace engine
