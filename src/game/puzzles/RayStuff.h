#pragma once

#include <vector>

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Material;
}

/// The settings of every beam puzzle. There is one for the run, so a change reaches later scenes too.
class RayStuff : public engine::Asset {
public:
    /// The places in `pointMaterials`.
    static constexpr int IdlePoint = 0, LitPoint = 1, DisabledPoint = 3;

    std::vector<engine::Ref<engine::Material>> pointMaterials;
    float detectionRange = 0;  ///< How near the player must be to pick a point.
    float maxDist = 60;        ///< The longest beam.
    float precision = 0;       ///< A nearer point is in a beam's way if the cosine to it is above this.
    engine::Vector3 spin;      ///< The twist noise: its rate, its step per unit of beam, and how far it swings.
    engine::Vector2 morph;     ///< The noise that swells the twist: its rate, and its step per unit of beam.
    engine::Color red;         ///< A beam near its ends.
    engine::Color yellow;      ///< A beam at its ends and its middle, and the rings.
    engine::Color strained;    ///< A beam pulled to its limit, or one that has snapped.
    engine::Color barred;      ///< The mark of a point that a snap beside it cannot link.
    engine::Color asleep;      ///< The same, while the puzzle is not lit.
    /// For the beams, then for the marks of `RayMesher`: rings, barred rings and glows.
    std::vector<engine::Ref<engine::Material>> rayMats;

    static void Describe(engine::TypeBuilder<RayStuff>& type);

    /// The resource "RayStuff".
    static engine::Ref<RayStuff> Load();

    float detectionSqr() const { return detectionRange * detectionRange; }
    float maxSqr() const { return maxDist * maxDist; }
};
