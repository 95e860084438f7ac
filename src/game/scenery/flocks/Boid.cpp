/*
 * Flies one boid through repeated lives. For each UpdateBoid the caller first writes the neighbour
 * sums into the public fields; Steer turns them into an acceleration, Move applies it to the
 * transform, and Age sets the size and starts the next life. Initialize must come before the first
 * update, because each step reads the settings. Spawn must come before the first life ends,
 * because Respawn needs the place it remembers.
 */
#include "game/scenery/flocks/Boid.h"

#include <numbers>

#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Ribbons.h"

using namespace engine;

void BoidSettings::Describe(TypeBuilder<BoidSettings>& type) {
    type.Field("minSpeed", &BoidSettings::minSpeed);
    type.Field("maxSpeed", &BoidSettings::maxSpeed);
    type.Field("perceptionRadius", &BoidSettings::perceptionRadius);
    type.Field("avoidanceRadius", &BoidSettings::avoidanceRadius);
    type.Field("maxSteerForce", &BoidSettings::maxSteerForce);
    type.Field("alignWeight", &BoidSettings::alignWeight);
    type.Field("cohesionWeight", &BoidSettings::cohesionWeight);
    type.Field("seperateWeight", &BoidSettings::seperateWeight);
    type.Field("targetWeight", &BoidSettings::targetWeight);
    type.Field("lifetimeRange", &BoidSettings::lifetimeRange);
    type.Field("obstacleMask", &BoidSettings::obstacleMask);
    type.Field("boundsRadius", &BoidSettings::boundsRadius);
    type.Field("avoidCollisionWeight", &BoidSettings::avoidCollisionWeight);
    type.Field("collisionAvoidDst", &BoidSettings::collisionAvoidDst);
}

// Builds the table on the first call and keeps it. The cosine of the inclination falls in equal
// steps, which gives equal areas of the sphere: entry 0 points straight ahead, entry 150 has
// cosine 0 and points sideways, and entry 299 points almost straight back. Turning by the golden
// ratio between entries keeps them from lining up.
const std::array<Vector3, BoidHelper::numViewDirections>& BoidHelper::directions() {
    static const auto spiral = [] {
        std::array<Vector3, numViewDirections> points;
        for (int i = 0; i < numViewDirections; ++i) {
            const float inclination = std::acos(1 - 2 * static_cast<float>(i) / numViewDirections);
            const float azimuth = Math::Tau * std::numbers::phi_v<float> * static_cast<float>(i);
            const float across = std::sin(inclination);
            At(points, i) = {across * std::cos(azimuth), across * std::sin(azimuth), std::cos(inclination)};
        }
        return points;
    }();
    return spiral;
}

void Boid::Describe(TypeBuilder<Boid>& type) {
    type.Field("trail", &Boid::trail);
    type.Field("sizeOverLifetime", &Boid::sizeOverLifetime);
}

void Boid::OnCreate() {
    cachedTransform = GetTransform();
    // The shared material: a copy for each boid would cost a draw for each.
    if (const Ref<Renderer> renderer = GetComponentInChildren<Renderer>()) material = renderer->SharedMaterial();
}

void Boid::Initialize(Ref<BoidSettings> flockSettings, Ref<Transform> flockTarget) {
    settings = flockSettings;
    target = flockTarget;
    Reinitialize();
}

void Boid::Reinitialize() {
    position = GetTransform().Position();
    forward = GetTransform().Forward();
    // Starts at the middle speed: limits of 2 and 5 give 3.5.
    velocity = forward * (settings->minSpeed + settings->maxSpeed) / 2;
    currentLife = 0;
    // A random span keeps boids that start together from all ending together.
    lifetime = Random::Global().Range(settings->lifetimeRange.x, settings->lifetimeRange.y);
}

void Boid::Spawn(Ref<Transform> spawnTransform, float spawnRadius) {
    cachedSpawnTransform = spawnTransform;
    cachedSpawnRadius = spawnRadius;
    Respawn();
}

void Boid::Respawn() {
    Random& random = Random::Global();
    GetTransform().SetPosition(cachedSpawnTransform->Position() + random.InsideUnitSphere() * cachedSpawnRadius);
    GetTransform().SetRotation(Quaternion::LookRotation(random.InsideUnitSphere()));
}

void Boid::UpdateBoid() {
    // Undoes the pause that Age makes when it moves the boid to a new place.
    trail->emitting = true;
    Steer();
    Move();
    Age();
}

void Boid::Steer() {
    const BoidSettings& flight = *settings;
    // Assigned, not added, so no urge carries over from the frame before.
    acceleration = target ? SteerTowards(target->Position() - position) * flight.targetWeight : Vector3::Zero;
    // A boid with no flockmates must skip this, since the mean below would divide by zero.
    if (numPerceivedFlockmates != 0) {
        // The kernel's sum becomes a mean here: two flockmates at x = 1 and x = 3 arrive as 4 and
        // give 2. The two headings can stay sums, because SteerTowards normalizes them.
        centreOfFlockmates /= static_cast<float>(numPerceivedFlockmates);
        acceleration += SteerTowards(avgFlockHeading) * flight.alignWeight;
        acceleration += SteerTowards(centreOfFlockmates - position) * flight.cohesionWeight;
        acceleration += SteerTowards(avgAvoidanceHeading) * flight.seperateWeight;
    }
    // One cast straight ahead decides whether the search, which may need up to 300 casts, is run
    // at all.
    if (IsHeadingForCollision()) acceleration += SteerTowards(ObstacleRays()) * flight.avoidCollisionWeight;
}

void Boid::Move() {
    velocity += acceleration * Time::Delta();
    forward = Normalized(velocity);
    // Limits the speed without changing the heading: with limits of 2 and 5, a speed of 6 becomes
    // 5 and a speed of 1 becomes 2.
    velocity = forward * Math::Clamp(Length(velocity), settings->minSpeed, settings->maxSpeed);
    // Starts from the transform, not from the stored position, so that a move made by Respawn
    // since the last update is kept.
    position = cachedTransform->Position() + velocity * Time::Delta();
    cachedTransform->SetPosition(position);
    cachedTransform->SetRotation(Quaternion::LookRotation(forward));
}

void Boid::Age() {
    currentLife += Time::Delta();
    if (currentLife > lifetime) {
        // Stops the trail for the jump, so that it does not draw a line from the old place to the
        // new one.
        trail->emitting = false;
        Reinitialize();
        Respawn();
    }
    // After a respawn the age is 0 again, so the size returns to the start of the curve in the
    // same frame.
    cachedTransform->SetLocalScale(Vector3::One * sizeOverLifetime.Evaluate(Math::Ratio(currentLife, lifetime)));
}

// The urge is the gap between full speed in the wanted direction and the present velocity. With a
// top speed of 5 and a limit of 3, a boid flying at 3 gets 2 for going straight on, but for
// turning back its gap of 8 is cut to 3.
Vector3 Boid::SteerTowards(Vector3 direction) const {
    return ClampLength(Normalized(direction) * settings->maxSpeed - velocity, settings->maxSteerForce);
}

bool Boid::IsBlocked(Vector3 direction) const {
    const BoidSettings& flight = *settings;
    // An empty mask skips the cast, so a flock without obstacles pays nothing for avoidance.
    return flight.obstacleMask != LayerMask{} &&
           Physics::SphereCast(position, flight.boundsRadius, direction, flight.collisionAvoidDst, flight.obstacleMask);
}

Vector3 Boid::ObstacleRays() const {
    const Quaternion rotation = cachedTransform->Rotation();
    for (const Vector3 direction : BoidHelper::directions()) {
        if (!IsBlocked(rotation * direction)) return rotation * direction;
    }
    // With every direction blocked it keeps its heading.
    return forward;
}
