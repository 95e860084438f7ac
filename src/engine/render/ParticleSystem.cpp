/*
 * Emits particles, ages them and turns them into camera-facing strips. BeginCycle starts a cycle;
 * after that OnBeforeRender drives everything once per frame through Simulate, which moves the
 * living particles, then lets the rate and the bursts add new ones through Spawn. Build and
 * WorldBounds only read the result. Positions and velocities are kept in world or local space
 * according to `space`, so the code that reads or writes them has to go through that choice.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

constexpr Vector3 WorldGravity{0, -9.81f, 0};
// Prewarming covers the longest lifetime in this many equal steps: a lifetime of 3 seconds is run
// as 30 steps of 0.1.
constexpr int WarmingSteps = 30;

// A lone number sets both ends, so 2 becomes 2 to 2 and every pick gives the same value; otherwise
// the pair is read as a vector, x to min and y to max.
void ReadRange(const Data& data, RandomRange& range) {
    if (data.Raw().IsNumber()) range.min = range.max = data.As<float>();
    else range = {data.As<Vector2>().x, data.As<Vector2>().y};
}

// Goes depth first, starting with the transform's own object. Disabled systems are visited too, so
// a visitor that minds must check for itself.
template <class Visit> void ForEachSystemBelow(const Transform& transform, Visit visit) {
    for (Component* component : transform.Owner().Components()) {
        if (auto* system = dynamic_cast<ParticleSystem*>(component)) visit(*system);
    }
    for (const Transform* child : transform.Children()) ForEachSystemBelow(*child, visit);
}

/// Three slow waves that never fall into step.
Vector3 Meander(float age, float phase) {
    return {std::sin(age * 1.3f + phase), std::sin(age * 0.9f + phase * 2) * 0.6f, std::sin(age * 1.7f + phase * 3)};
}

}  // namespace

void RandomRange::Describe(TypeBuilder<RandomRange>& type) {
    type.Field("min", &RandomRange::min);
    type.Field("max", &RandomRange::max);
    type.ReadWith<&ReadRange>();
}

void ParticleSystem::Burst::Describe(TypeBuilder<Burst>& type) {
    type.Field("time", &Burst::time).AtLeast(0);
    type.Field("count", &Burst::count).AtLeast(0);
}

// A free function, since an enum cannot hold a static Describe of its own as the structs do.
void Describe(TypeBuilder<ParticleSystem::Shape>& type) {
    using enum ParticleSystem::Shape;
    type.Values({{"Sphere", Sphere}, {"Cone", Cone}, {"Box", Box}, {"Ring", Ring}});
}

void Describe(TypeBuilder<ParticleSystem::Space>& type) {
    type.Values({{"World", ParticleSystem::Space::World}, {"Local", ParticleSystem::Space::Local}});
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Base<BillboardRenderer>();
    // The lower bound keeps a cycle from having no length, which the wrap at the end of Simulate
    // depends on.
    type.Field("duration", &ParticleSystem::duration).AtLeast(0.01);
    type.Field("looping", &ParticleSystem::looping);
    type.Field("playOnEnable", &ParticleSystem::playOnEnable);
    type.Field("prewarm", &ParticleSystem::prewarm);
    type.Field("emissionRate", &ParticleSystem::emissionRate).AtLeast(0);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("maxParticles", &ParticleSystem::maxParticles).Range(1, 100'000);
    type.Field("shape", &ParticleSystem::shape);
    type.Field("radius", &ParticleSystem::radius).AtLeast(0);
    type.Field("angle", &ParticleSystem::angle).Range(0, 180);
    type.Field("boxSize", &ParticleSystem::boxSize);
    type.Field("space", &ParticleSystem::space);
    type.Field("lifetime", &ParticleSystem::lifetime);
    type.Field("speed", &ParticleSystem::speed);
    type.Field("size", &ParticleSystem::size);
    type.Field("color", &ParticleSystem::color);
    type.Field("colorOverLife", &ParticleSystem::colorOverLife);
    type.Field("sizeOverLife", &ParticleSystem::sizeOverLife);
    type.Field("gravity", &ParticleSystem::gravity);
    type.Field("drag", &ParticleSystem::drag).AtLeast(0);
    type.Field("wander", &ParticleSystem::wander);
    type.Field("stretch", &ParticleSystem::stretch).AtLeast(0);
    type.Method("Play", &ParticleSystem::Play);
    type.Method("Stop", &ParticleSystem::Stop);
    type.Method("Clear", &ParticleSystem::Clear);
    type.Method("Emit", &ParticleSystem::Emit);
    type.Property("IsPlaying", &ParticleSystem::IsPlaying);
}

// Seeds come from a counter, so each system gets a different sequence, which depends on the order
// in which systems are constructed.
ParticleSystem::ParticleSystem() {
    static std::uint64_t nextSeed = 1;
    random = Random(nextSeed++);
    // Alpha climbs from 0 to 1 in the first tenth of a life, holds until the half, then falls back
    // to 0 at death.
    colorOverLife.keys = {{0, {1, 1, 1, 0}}, {0.1f, Color::White}, {0.5f, Color::White}, {1, {1, 1, 1, 0}}};
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    particles.reserve(maxParticles);
    if (playOnEnable) BeginCycle();
}

// Clearing the particles as well means that the next enable starts empty, which is also what lets
// prewarming happen again.
void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    isEmitting = false;
    particles.clear();
}

void ParticleSystem::Play() {
    ForEachSystemBelow(GetTransform(), [](ParticleSystem& system) {
        // A looping system that is still emitting keeps its place in the cycle, while a one-shot
        // system starts over even in mid-cycle.
        if (system.IsActiveAndEnabled() && !(system.looping && system.isEmitting)) system.BeginCycle();
    });
}

void ParticleSystem::Stop() {
    ForEachSystemBelow(GetTransform(), [](ParticleSystem& system) { system.isEmitting = false; });
}

void ParticleSystem::Clear() {
    ForEachSystemBelow(GetTransform(), [](ParticleSystem& system) { system.particles.clear(); });
}

// The count is capped before the loop, so a huge request costs at most maxParticles tries. Zero or
// less emits nothing.
void ParticleSystem::Emit(int count) {
    for (int left = std::min(count, maxParticles); left > 0; --left) Spawn(0, Vector3::Zero);
}

void ParticleSystem::BeginCycle() {
    isEmitting = true;
    // Warming waits for an empty system, because its extra steps would also age particles that are
    // still alive.
    needsWarming = prewarm && looping && particles.empty();
    cycleTime = owed = 0;
    // Forgets where the emitter last was; otherwise the first step would strew particles along
    // whatever path it took while stopped.
    lastPosition.reset();
}

// This late, whatever carries the emitter has finished moving for the frame.
void ParticleSystem::OnBeforeRender() {
    if (!IsPlaying()) return;
    // The flag is cleared as it is read, so warming runs once per cycle start, ahead of the
    // frame's ordinary step.
    if (std::exchange(needsWarming, false)) {
        for (int step = 0; step < WarmingSteps; ++step) Simulate(Math::Max(lifetime.min, lifetime.max) / WarmingSteps);
    }
    Simulate(Time::Delta());
}

// Old particles move first, because new ones are born with their share of the step already behind
// them. Take a duration of 1, a cycle time of 0.9 and a step of 0.2. A looping system emits over
// the whole 0.2, fires bursts from 0.9 up to 1, wraps to 0.1 and fires those from 0 up to 0.1. A
// one-shot system emits over the remaining 0.1 and stops.
void ParticleSystem::Simulate(float seconds) {
    MoveParticles(seconds);
    if (!isEmitting) return;

    const float end = cycleTime + seconds;
    EmitOver(looping ? seconds : Math::Min(end, duration) - cycleTime);
    FireBursts(cycleTime, Math::Min(end, duration));
    cycleTime = end;
    if (end < duration) return;

    isEmitting = looping;
    cycleTime = Math::Repeat(end, duration);
    if (looping) FireBursts(0, cycleTime);
}

void ParticleSystem::MoveParticles(float seconds) {
    // In local space gravity is turned into the transform's axes, so that particles still fall
    // downward in the world when the emitter is tilted.
    const Vector3 down = space == Space::World ? WorldGravity : GetTransform().InverseTransformDirection(WorldGravity);
    const Vector3 fall = down * gravity * seconds;
    // Exponential decay makes drag independent of the frame rate: two steps of half a second keep
    // the same share of speed as one of a second.
    const float kept = std::exp(-drag * seconds);
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity = particle.velocity * kept + fall;
        particle.position += particle.velocity * seconds;
        // Wander shifts the position and leaves the velocity alone, so neither drag nor stretch
        // responds to it.
        if (wander != 0) particle.position += Meander(particle.age, particle.wanderPhase) * (wander * seconds);
    }
    // Erasing keeps the order, oldest first. Survivors have an age below their lifetime, which
    // keeps the division in Build below 1 and never by zero.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

// Each particle is born at its own moment of the step, so that a fast emitter leaves a stream and not clumps.
void ParticleSystem::EmitOver(float seconds) {
    const Vector3 position = GetTransform().Position();
    const Vector3 moved = position - std::exchange(lastPosition, position).value_or(position);
    // The cap stops a long frame or a very high rate from looping far beyond what the system can
    // hold.
    const float earned = Math::Clamp(emissionRate * seconds, 0, static_cast<float>(maxParticles));
    for (owed += earned; owed >= 1;) {
        const float shareOfStep = Math::Ratio(--owed, earned);
        Spawn(seconds * shareOfStep, -moved * shareOfStep);
    }
}

void ParticleSystem::FireBursts(float from, float until) {
    for (const Burst& burst : bursts) {
        // The start counts and the end does not, so a burst that falls on the border between two
        // steps fires once.
        if (burst.time >= from && burst.time < until) Emit(burst.count);
    }
}

// `age` is how long ago the particle was born, and it is carried that far along its velocity at
// once. A full system drops the newcomer and does not replace an old particle. The offset matters
// only in world space, since local particles travel with the emitter.
void ParticleSystem::Spawn(float age, Vector3 worldOffset) {
    if (ParticleCount() >= maxParticles) return;
    Ray launch = PickLaunch();
    if (space == Space::World) {
        const Transform& transform = GetTransform();
        launch = {transform.TransformPoint(launch.origin) + worldOffset,
                  transform.TransformDirection(launch.direction)};
    }
    const Vector3 velocity = launch.direction * speed.Pick(random);
    const Particle particle{.position = launch.origin + velocity * age,
                            .velocity = velocity,
                            .age = age,
                            .lifetime = lifetime.Pick(random),
                            .size = size.Pick(random),
                            .wanderPhase = random.Range(0, Math::Tau),
                            .color = color.Evaluate(random.Value())};
    if (particle.age < particle.lifetime) particles.push_back(particle);
}

Ray ParticleSystem::PickLaunch() {
    switch (shape) {
        case Shape::Sphere: {
            const Vector3 direction = random.OnUnitSphere();
            // The cube root spreads starts evenly through the volume; a plain random share would
            // crowd the centre. A value of 0.5 lands at about 0.79 of the radius.
            return {direction * (radius * std::cbrt(random.Value())), direction};
        }
        case Shape::Cone: {
            const Vector2 onDisc = random.InsideUnitCircle();
            // The tilt grows with the distance from the centre: with an angle of 25, a particle
            // starting halfway out leans 12.5 degrees, and one at the centre goes straight along
            // z.
            const float tilt = angle * Length(onDisc);
            const Vector2 aside = Normalized(onDisc) * Math::SinDeg(tilt);
            return {{onDisc.x * radius, onDisc.y * radius, 0}, {aside.x, aside.y, Math::CosDeg(tilt)}};
        }
        case Shape::Box: {
            const Vector3 inCube{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
            return {Scaled(inCube, boxSize), random.OnUnitSphere()};
        }
        case Shape::Ring: {
            const float bearing = random.Range(0, 360);
            const Vector3 direction{Math::SinDeg(bearing), 0, Math::CosDeg(bearing)};
            return {direction * radius, direction};
        }
    }
    return {};
}

Matrix4 ParticleSystem::SpaceToWorld() const {
    return space == Space::World ? Matrix4{} : GetTransform().LocalToWorld();
}

// One factor stands for the whole scale, taken from x; the absolute value keeps sprites from
// turning inside out under a mirrored transform.
float ParticleSystem::SizeScale() const { return space == Space::World ? 1 : std::abs(GetTransform().WorldScale().x); }

Bounds ParticleSystem::WorldBounds() const {
    if (particles.empty()) return Bounds::Empty();
    float growth = 0;
    for (const Curve::Key& key : sizeOverLife.keys) growth = Math::Max(growth, key.value);

    Bounds centers = Bounds::Empty();
    float largest = 0, fastestSquared = 0;
    for (const Particle& particle : particles) {
        centers.Encapsulate(particle.position);
        largest = Math::Max(largest, particle.size);
        fastestSquared = Math::Max(fastestSquared, LengthSquared(particle.velocity));
    }
    const float reach = largest * growth + std::sqrt(fastestSquared) * stretch;
    return centers.Transformed(SpaceToWorld()).Grown(reach * SizeScale());
}

void ParticleSystem::Build(const Transform& eye, Strips& strips) const {
    const Matrix4 toWorld = SpaceToWorld();
    const Vector3 right = eye.Right(), up = eye.Up();
    const float halfScale = SizeScale() / 2;
    for (const Particle& particle : particles) {
        const float life = particle.age / particle.lifetime;
        const float half = particle.size * sizeOverLife.Evaluate(life) * halfScale;
        Vector3 along = right * half, across = up * half;
        if (stretch > 0) {
            // Half the streak, because the sprite is lengthened both ways from its centre.
            const Vector3 streak = toWorld.TransformVector(particle.velocity) * (stretch / 2);
            const Vector2 seen{Dot(streak, right), Dot(streak, up)};
            // Motion straight towards or away from the eye has no direction on screen, so the
            // sprite stays an upright square.
            if (const Vector2 way = Normalized(seen); way != Vector2::Zero) {
                along = (right * way.x + up * way.y) * (half + Length(seen));
                across = (up * way.x - right * way.y) * half;
            }
        }
        const Vector3 center = toWorld.TransformPoint(particle.position);
        const Color tint = particle.color * colorOverLife.Evaluate(life);
        strips.AddEdge(center - along, across, tint, 0);
        strips.AddEdge(center + along, across, tint, 1);
        // Ending the strip after two edges makes each particle a quad of its own, not joined to
        // the next.
        strips.EndStrip();
    }
}

}  // namespace engine
