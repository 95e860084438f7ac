/*
 * Turns a world position into a ground height and normal by blending the four samples around it,
 * and draws samples near the player as gizmos. Both queries go through CellAt, which refuses
 * points that lack a full set of corners. Heights come from GetSamplePointHeight, which lays the
 * switched-on change areas over the baked samples, so a switch shows in queries and gizmos alike.
 * The area states live in FloatGridManager, not in the grid.
 */
#include "game/player/floatgrid/FloatGrid.h"

#include "engine/render/Gizmos.h"
#include "game/player/PlayerController.h"
#include "game/player/floatgrid/FloatGridManager.h"

using namespace engine;

namespace {

void DrawFooting(const PlayerController& player) {
    const Vector3 position = player.GetTransform().Position();
    const Vector3 ground = FromXZ(XZ(position), player.CurrentGroundY());
    Gizmos::SetColor(Color::Magenta);
    Gizmos::DrawSphere(ground, 0.5f);
    Gizmos::DrawRay(ground, player.CurrentGroundNormal() * 5);

    const Vector3 overhead = position + Vector3::Up * 13;
    if (player.DebugOnFloatGrid()) Gizmos::SetColor({1, 0.92156863f, 0.015686275f});
    if (player.playerState->IsGrounded()) Gizmos::DrawWireCube(overhead, Vector3::One);
    else Gizmos::DrawWireSphere(overhead, 0.5f);
}

}  // namespace

void SamplePoint::Describe(TypeBuilder<SamplePoint>& type) {
    type.Field("height", &SamplePoint::height);
    type.Field("hitValue", &SamplePoint::hitValue);
}

void ChangeArea::Describe(TypeBuilder<ChangeArea>& type) {
    type.Field("triggerName", &ChangeArea::triggerName);
    type.Field("minX", &ChangeArea::minX);
    type.Field("minZ", &ChangeArea::minZ);
    type.Field("maxX", &ChangeArea::maxX);
    type.Field("maxZ", &ChangeArea::maxZ);
    type.Field("overridePoints", &ChangeArea::overridePoints);
}

// The state is looked up last, so samples outside the rectangle cost no search by name. An empty
// rectangle covers nothing, whatever its state.
bool ChangeArea::IsValid(int x, int z) const {
    return x >= minX && x < maxX && z >= minZ && z < maxZ && FloatGridManager::GetAreaState(triggerName);
}

// Needs a sample that IsValid accepts. With minX 10, maxX 14 and minZ 5, sample (12, 6) has index
// 2 + 1 * 4 = 6.
SamplePoint ChangeArea::GetSamplePoint(int x, int z) const {
    return At(overridePoints, (x - minX) + std::int64_t{z - minZ} * (maxX - minX));
}

void FloatGrid::Describe(TypeBuilder<FloatGrid>& type) {
    type.Field("gridSize", &FloatGrid::gridSize).AtLeast(0.1);
    type.Field("minX", &FloatGrid::minX);
    type.Field("minZ", &FloatGrid::minZ);
    type.Field("maxX", &FloatGrid::maxX);
    type.Field("maxZ", &FloatGrid::maxZ);
    type.Field("samplePoints", &FloatGrid::samplePoints);
    type.Field("changeAreas", &FloatGrid::changeAreas);
}

// With near heights 0 and 4, far heights 2 and 6, tx 0.5 and tz 0.25, the near edge gives 2, the
// far edge 4 and the result is 2.5.
float FloatGrid::GetHeight(Vector3 checkPos) const {
    const auto cell = CellAt(checkPos);
    if (!cell) return Math::Lowest;
    return Math::Lerp(Math::Lerp(cell->nearLeft, cell->nearRight, cell->tx),
                      Math::Lerp(cell->farLeft, cell->farRight, cell->tx), cell->tz);
}

Vector3 FloatGrid::GetNormal(Vector3 checkPos) const {
    const auto cell = CellAt(checkPos);
    if (!cell) return Vector3::Up;
    const Vector3 row = Slerp(Normalized(Vector3{gridSize, cell->nearRight - cell->nearLeft, 0}),
                              Normalized(Vector3{gridSize, cell->farRight - cell->farLeft, 0}), cell->tx);
    const Vector3 column = Slerp(Normalized(Vector3{0, cell->nearLeft - cell->farLeft, -gridSize}),
                                 Normalized(Vector3{0, cell->nearRight - cell->farRight, -gridSize}), cell->tz);
    // Each slope is turned a quarter so that it points up: a row rising along +x gets a normal
    // that leans towards -x.
    const Vector3 rowNormal{-row.y, row.x, row.z}, columnNormal{column.x, -column.z, column.y};
    // On flat ground the two normals add up to (0, 2, 0), and halving y brings that back to (0, 1,
    // 0). The row alone supplies x and the column alone z, so those are not halved.
    return Normalized(Scaled(rowNormal + columnNormal, {1, 0.5f, 1}));
}

std::optional<FloatGrid::Cell> FloatGrid::CellAt(Vector3 position) const {
    const float column = (position.x - minX) / gridSize, row = (position.z - minZ) / gridSize;
    const int x = Math::FloorToInt(column), z = Math::FloorToInt(row), xSteps = XSteps();
    // The right and far corners must exist too: with 10 steps the last usable index is 8. Adding
    // 1.0 makes the sum a double, so an index at the top of the int range cannot overflow.
    if (x < 0 || z < 0 || x + 1.0 >= xSteps || z + 1.0 >= ZSteps()) return std::nullopt;
    return Cell{.nearLeft = GetSamplePointHeight(x, z, xSteps),
                .nearRight = GetSamplePointHeight(x + 1, z, xSteps),
                .farLeft = GetSamplePointHeight(x, z + 1, xSteps),
                .farRight = GetSamplePointHeight(x + 1, z + 1, xSteps),
                .tx = column - static_cast<float>(x),
                .tz = row - static_cast<float>(z)};
}

float FloatGrid::GetSamplePointHeight(int x, int z, int xSteps) const {
    SamplePoint sample = At(samplePoints, x + std::int64_t{z} * xSteps);
    for (const ChangeArea& area : changeAreas) {
        // Areas can only raise a sample, and where several overlap the highest wins: a base of 2
        // under overrides of 3 and 2.5 gives 3.
        if (area.IsValid(x, z)) sample = sample.Max(area.GetSamplePoint(x, z).height);
    }
    return sample.height;
}

Vector3 FloatGrid::ToPos(int x, int z, int xSteps) const {
    return {minX + gridSize * static_cast<float>(x), GetSamplePointHeight(x, z, xSteps),
            minZ + gridSize * static_cast<float>(z)};
}

void FloatGrid::Draw() {
    if (samplePoints.empty()) return;
    const Vector3 corners[] = {{minX, 0, minZ}, {maxX, 0, minZ}, {maxX, 0, maxZ}, {minX, 0, maxZ}};
    for (int i = 0; i < 4; ++i) Gizmos::DrawLine(corners[i], corners[(i + 1) % 4]);

    if (!playerObj) playerObj = SceneObject::FindWithTag("Player");
    if (playerObj) {
        if (const auto player = playerObj->GetComponent<PlayerController>()) DrawFooting(*player);
        DrawSamplesAround(playerObj->GetTransform().Position());
    }
    Gizmos::SetColor(Color::White);
}

void FloatGrid::DrawSamplesAround(Vector3 center) const {
    constexpr float Radius = 25;
    const int xSteps = XSteps(), zSteps = ZSteps(), side = Math::CeilToInt(2 * Radius / gridSize);
    const auto firstOf = [&](float offset, int steps) {
        // The clamp keeps the later sums within int for a far-off centre, yet still leaves the
        // window wholly outside the grid. With a spacing of 3, side is 17, and an offset of 60
        // starts the window at 20 - 8 = 12.
        return Math::ClampInt(Math::RoundToInt(offset / gridSize), -side, steps + side) - side / 2;
    };
    const int firstX = firstOf(center.x - minX, xSteps), firstZ = firstOf(center.z - minZ, zSteps);

    // The outermost samples are left out because each one drawn needs four neighbours.
    for (int z = std::max(firstZ, 1); z < std::min(firstZ + side, zSteps - 1); ++z) {
        for (int x = std::max(firstX, 1); x < std::min(firstX + side, xSteps - 1); ++x) {
            const Vector3 position = ToPos(x, z, xSteps);
            const int hit = At(samplePoints, x + z * xSteps).hitValue;
            // Fades with the squared distance, to 0.64 at 15 units, and goes negative past 25,
            // which trims the square window to a circle.
            const float alpha = 1 - DistanceSquared(XZ(position), XZ(center)) / Math::Square(Radius);
            if (hit == SamplePoint::Nothing || alpha < 0) continue;

            Gizmos::SetColor(hit == SamplePoint::Terrain ? Color{1, 0, 0.5f, alpha} : Color{0, 0.5f, 0.5f, alpha});
            for (const Vector2Int step : {Vector2Int{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                Gizmos::DrawLine(position, ToPos(x + step.x, z + step.y, xSteps));
            }
        }
    }
}
