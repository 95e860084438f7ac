#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Random.h"
#include "engine/render/BillboardRenderer.h"

namespace engine {

/// Each particle takes a value between the two at random. In data: one number, or [min, max].
struct RandomRange {
    float min = 0, max = 0;

    static void Describe(TypeBuilder<RandomRange>& type);

    float Pick(Random& random) const { return random.Range(min, max); }
};

/// Emits sprites and moves them by game time. It draws on a generator of its own, so effects can be added to a scene
/// without changing how the scene plays.
class ParticleSystem : public BillboardRenderer {
public:
    enum class Shape {
        Sphere,  ///< From within `radius`, outward.
        Cone,    ///< From a disc of `radius`, within `angle` of the z axis.
        Box,     ///< From within `boxSize`, in any direction.
        Ring,    ///< From a level circle of `radius`, outward.
    };
    /// In local space the living particles move, turn and scale with the transform.
    enum class Space { World, Local };

    struct Burst {
        float time = 0;  ///< Into each cycle.
        int count = 0;

        static void Describe(TypeBuilder<Burst>& type);
    };

    struct Particle {
        Vector3 position, velocity;  ///< In the system's `space`.
        float age = 0, lifetime = 0, size = 0;
        float wanderPhase = 0;
        Color color;
    };

    float duration = 1;  ///< Of one cycle.
    bool looping = true;
    bool playOnEnable = true;
    bool prewarm = false;     ///< Starts as though it had long been playing.
    float emissionRate = 10;  ///< Particles a second.
    std::vector<Burst> bursts;
    int maxParticles = 200;

    Shape shape = Shape::Sphere;
    float radius = 0;
    float angle = 25;
    Vector3 boxSize = Vector3::One;
    Space space = Space::World;

    RandomRange lifetime{1, 1};
    RandomRange speed{5, 5};  ///< A negative speed draws inward.
    RandomRange size{1, 1};   ///< Across.
    Gradient color;           ///< Each particle takes one of its colours at random.
    /// Factors, from birth at 0 to death at 1. By default particles fade in quickly and out slowly.
    Gradient colorOverLife;
    Curve sizeOverLife = Curve::Constant(1);

    float gravity = 0;  ///< A share of the world's; negative rises.
    float drag = 0;     ///< The rate at which speed is lost, per second.
    float wander = 0;   ///< The speed of a slow meander, as of fireflies or dust.
    float stretch = 0;  ///< Seconds of its motion that a sprite is drawn out along.

    ParticleSystem();

    static void Describe(TypeBuilder<ParticleSystem>& type);

    void OnEnable();
    void OnBeforeRender();
    void OnDisable();

    // These three reach the systems on the objects below this one too.

    /// Begins a new cycle, unless it is looping already. Living particles stay.
    void Play();
    /// Ends the emission; living particles run out their lives.
    void Stop();
    /// Removes the living particles.
    void Clear();

    /// Emits at once, playing or not.
    void Emit(int count);

    bool IsEmitting() const { return isEmitting; }
    /// Emitting, or with particles still alive.
    bool IsPlaying() const { return isEmitting || !particles.empty(); }
    int ParticleCount() const { return CountOf(particles); }

    Bounds WorldBounds() const override;

private:
    void Build(const Transform& eye, Strips& strips) const override;

    void BeginCycle();
    void Simulate(float seconds);
    void MoveParticles(float seconds);
    void EmitOver(float seconds);
    void FireBursts(float from, float until);
    void Spawn(float age, Vector3 worldOffset);
    /// Where a particle starts and which way it goes, in the transform's own space.
    Ray PickLaunch();
    Matrix4 SpaceToWorld() const;
    float SizeScale() const;

    std::vector<Particle> particles;  ///< Oldest first.
    Random random;
    bool isEmitting = false, needsWarming = false;
    float cycleTime = 0;
    float owed = 0;  ///< The part of a particle that the rate has earned so far.
    std::optional<Vector3> lastPosition;
};

void Describe(TypeBuilder<ParticleSystem::Shape>& type);
void Describe(TypeBuilder<ParticleSystem::Space>& type);

}  // namespace engine
