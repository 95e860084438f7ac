#pragma once

#include "engine/scene/SceneObject.h"

class Golem;

/// Rings of slots round the object that golems follow, so that they neither crowd it nor stand in light.
/// Taking a slot gives up the one held before.
class GolemFollowTarget : public engine::Component {
public:
    struct TargetSpot {
        engine::Vector3 targetPos;  ///< From this object, in the world's axes.
        bool occupied = false;
        engine::Ref<Golem> occupyingGolem;
        bool inLight = false;

        bool IsFree() const { return !occupied && !inLight; }
    };

    /// The position of a golem that holds no slot.
    static constexpr engine::Vector3 NoSpot = engine::Vector3::One * -engine::Math::Infinity;

    int numSpots = 40;  ///< Rounded down to the same number on each ring.
    int numLayers = 3;
    engine::Vector2 radiuses{30, 50};  ///< Of the innermost ring and the outermost.
    float checkLightTime = 0.5f;
    std::vector<TargetSpot> targetSpots;  ///< Ring by ring, from the inside.
    float checkLightCountdown = 0.5f;

    static void Describe(engine::TypeBuilder<GolemFollowTarget>& type);

    void OnStart() { GenerateTargetSpots(); }
    void OnFrame();

    /// Takes the nearest free slot of the innermost ring that has one. Returns its index, or -1.
    int OccupyAvailableTargetSpot(Golem& golem);
    void OccupyRandomTargetSpot(Golem& golem);
    void OccupySpot(Golem& golem, int targetIndex);
    void VacateTargetSpot(const Golem& golem);
    /// First moves the golem to another slot if its own is lit.
    engine::Vector3 GetAssignedTargetPosition(Golem& golem);
    void UpdateLitStatusOfTargetSpots();

private:
    void GenerateTargetSpots();
    void VacateSpot(int targetIndex);
    void VacateAllSpots();
    int SpotsPerLayer() const { return numLayers > 0 ? numSpots / numLayers : 0; }
    int SpotOf(const Golem& golem) const;
    int BestFreeSpot(engine::Vector3 from) const;
};
