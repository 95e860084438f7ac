#pragma once

#include "game/player/SnapTarget.h"

namespace engine {
class SoundEmitter;
}
class RayPuzzle;
class ReachRing;

/// The points of the beam puzzle beside it, as one snap target. Each point's `ReachRing` lies round where she can pick
/// it, lit while she can, and names the key only where a snap would link that point. A point that she is within reach
/// of but cannot pick waits: the puzzle is not lit yet, the chain must begin at a golden end, or the chain's end is too
/// far. At a snap its ring flickers grey and `refusal` sounds. A carried point hides its ring until it has come to
/// rest.
class BeamSnapTarget : public SnapTarget {
public:
    engine::Ref<engine::SoundEmitter> refusal;  ///< Optional.

    static void Describe(engine::TypeBuilder<BeamSnapTarget>& type);

    void OnFrame();

    engine::Vector3 Aim() const override;
    Answer Meets() const override;

protected:
    void Refuse() override;

private:
    struct Point {
        engine::Ref<ReachRing> ring;  ///< Optional.
        engine::Vector3 drawnAt;
        float still = 0;  ///< Seconds since it last moved.
    };

    void FindPoints();
    /// Her body, as the puzzle measures it.
    engine::Vector3 Body(engine::Vector3 feet) const;
    bool Within(int point) const;
    void Follow(int index, Point& point);

    engine::Ref<RayPuzzle> puzzle;
    engine::Ref<engine::Transform> player;
    std::vector<Point> points;
    float range = 0;  ///< The pick radius that the rings were drawn for.
};
