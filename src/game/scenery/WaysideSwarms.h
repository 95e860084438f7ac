#pragma once

#include "game/scenery/ButterflyShape.h"

/// A ring of butterflies that gathers and shows itself while the heroine stands in this object's trigger.
class CirclingButterflys : public ButterflyShape {
public:
    int count = 0;
    float radius = 0;  ///< When gathered; twice that when apart.
    float speed = 0;
    float maxLean = 0;  ///< The steepest bank among them in this frame.

    static void Describe(engine::TypeBuilder<CirclingButterflys>& type);

    void OnFrame();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);

    /// Sends them up and away for good.
    void FlyAway() { flyAway = true; }

private:
    int Init() override { return count; }
    void UpdateSwarmies() override;

    float t = 0;  ///< The ring's phase in turns.
    bool comeTogether = false, flyAway = false;
    float togetherness = 0;
    float height = 0, heightAccel = 0;
};

/// Butterflies that fly one after another along the path of this object's children, and fade at its end.
class ButterflyStream : public ButterflyShape {
public:
    int swarmyCount = 0;

    static void Describe(engine::TypeBuilder<ButterflyStream>& type);

    /// Does nothing while they fly.
    void StartToFly();
    bool IsFlying() const { return _isFlying; }

private:
    /// Keeps one butterfly a little off the path.
    class Rando {
    public:
        engine::Vector3 Update(float step, bool visible);

    private:
        static constexpr float Multiplier = 1.0f / 3;

        TripleWobble _rotationAxes;
        float _vis = 0;
    };

    int Init() override;
    void UpdateSwarmies() override;
    engine::Routine Launch();

    bool _isFlying = false;
    std::vector<engine::Vector3> _positions;
    std::vector<int> _swarmiesProgressIndexes;  ///< The waypoint that each is heading for.
    std::vector<Rando> rando;
};
