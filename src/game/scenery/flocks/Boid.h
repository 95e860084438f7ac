#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Curve.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Material;
class TrailRenderer;
}  // namespace engine

/// How the members of a flock fly.
class BoidSettings : public engine::Asset {
public:
    float minSpeed = 2, maxSpeed = 5;
    float perceptionRadius = 2.5f;  ///< Boids this near count as flockmates,
    float avoidanceRadius = 1;      ///< and this near as crowding.
    float maxSteerForce = 3;        ///< The limit of each urge, before its weight.
    float alignWeight = 1, cohesionWeight = 1, seperateWeight = 1, targetWeight = 1;
    engine::Vector2 lifetimeRange{1, 3};

    engine::LayerMask obstacleMask;
    float boundsRadius = 0.27f;  ///< Of the sphere that feels for obstacles,
    float avoidCollisionWeight = 10;
    float collisionAvoidDst = 5;  ///< and how far ahead it feels.

    static void Describe(engine::TypeBuilder<BoidSettings>& type);
};

namespace BoidHelper {

inline constexpr int numViewDirections = 300;

/// An even spiral over the sphere from straight ahead to behind, so that the first free one is the smallest turn.
const std::array<engine::Vector3, numViewDirections>& directions();

}  // namespace BoidHelper

/// One member of a flock. It does nothing by itself: a `FlockDriver` tells it of its neighbours and updates it.
class Boid : public engine::Component {
public:
    engine::Vector3 position, forward, velocity, acceleration;

    // Sums over its flockmates, filled in before each update.
    engine::Vector3 avgFlockHeading, avgAvoidanceHeading, centreOfFlockmates;
    int numPerceivedFlockmates = 0;

    float lifetime = 0, currentLife = 0;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Curve sizeOverLifetime = engine::Curve::EaseInOut(0, 1, 1, 0);

    static void Describe(engine::TypeBuilder<Boid>& type);

    void OnCreate();

    void Initialize(engine::Ref<BoidSettings> flockSettings, engine::Ref<engine::Transform> flockTarget);
    /// Begins a new life where it is.
    void Reinitialize();
    /// Puts it somewhere within the radius, and remembers the place for `Respawn`.
    void Spawn(engine::Ref<engine::Transform> spawnTransform, float spawnRadius);
    void Respawn();
    void UpdateBoid();

private:
    void Steer();
    void Move();
    void Age();

    engine::Vector3 SteerTowards(engine::Vector3 direction) const;
    bool IsBlocked(engine::Vector3 direction) const;
    bool IsHeadingForCollision() const { return IsBlocked(forward); }
    engine::Vector3 ObstacleRays() const;

    engine::Ref<BoidSettings> settings;
    engine::Ref<engine::Material> material;
    engine::Ref<engine::Transform> cachedTransform, target, cachedSpawnTransform;
    float cachedSpawnRadius = 0;
};
