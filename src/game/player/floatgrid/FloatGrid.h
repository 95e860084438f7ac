#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Vector.h"

namespace engine {
class SceneObject;
}

struct SamplePoint {
    /// What the bake found under a sample.
    enum Hit : std::uint8_t { Nothing = 0, Terrain = 1, Raised = 2 };

    float height = 0;
    std::uint8_t hitValue = Nothing;

    static void Describe(engine::TypeBuilder<SamplePoint>& type);

    SamplePoint Max(float other) const { return {engine::Math::Max(height, other), hitValue}; }
    SamplePoint SetHitValue(std::uint8_t hit) const { return {height, hit}; }
};

/// A rectangle of samples that raise the grid while the area of that name is switched on.
struct ChangeArea {
    std::string triggerName;
    int minX = 0, minZ = 0, maxX = 0, maxZ = 0;  ///< The maxima lie outside it.
    std::vector<SamplePoint> overridePoints;     ///< Row by row.

    static void Describe(engine::TypeBuilder<ChangeArea>& type);

    /// Whether it is switched on and covers that sample.
    bool IsValid(int x, int z) const;
    SamplePoint GetSamplePoint(int x, int z) const;
};

/// The height field that the player floats on, over flowers, mushrooms and whatever else has no collider.
class FloatGrid : public engine::Asset {
public:
    static constexpr std::string_view Extension = ".grid";

    float gridSize = 3;  ///< Between neighbouring samples.
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    std::vector<SamplePoint> samplePoints;  ///< Rows of constant z.
    std::vector<ChangeArea> changeAreas;

    static void Describe(engine::TypeBuilder<FloatGrid>& type);

    /// Where the build puts the grid of a scene.
    static std::string BakedPath(std::string_view sceneName);
    std::string ToBytes() const;
    /// Throws `DataError`.
    void ReadBytes(std::string_view bytes);

    int XSteps() const { return engine::Math::FloorToInt((maxX - minX) / gridSize); }
    int ZSteps() const { return engine::Math::FloorToInt((maxZ - minZ) / gridSize); }

    /// The lowest float outside the samples.
    float GetHeight(engine::Vector3 checkPos) const;
    /// Straight up outside the samples.
    engine::Vector3 GetNormal(engine::Vector3 checkPos) const;

    /// Gizmos: the grid's edge, and the samples around the player.
    void Draw();

private:
    /// The heights at the corners of a cell, and where in it a point lies.
    struct Cell {
        float nearLeft, nearRight, farLeft, farRight;
        float tx, tz;
    };

    std::optional<Cell> CellAt(engine::Vector3 position) const;
    float GetSamplePointHeight(int x, int z, int xSteps) const;
    engine::Vector3 ToPos(int x, int z, int xSteps) const;
    void DrawSamplesAround(engine::Vector3 center) const;

    engine::Ref<engine::SceneObject> playerObj;
};
