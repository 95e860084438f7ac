#pragma once

#include "engine/scene/SceneObject.h"
#include "game/swarm/InstancedDraw.h"
#include "game/swarm/RotationAxis.h"
#include "game/swarm/Swarmy.h"

namespace engine {
class SoundEmitter;
class StateMachine;
}  // namespace engine

class PlayerController;
class TovoBoidMesher;
class TovoSpark;

/// The voice of the player's swarm.
class BoidSounds : public engine::Component {
public:
    engine::Ref<engine::SoundEmitter> aButton, moveSoundEmitter;

    static void Describe(engine::TypeBuilder<BoidSounds>& type);

    void PlayAButtonSound() const;
    void UpdateFlightFloats(float swarmMovement, float swarmUpDown) const;
};

/// The player's swarm. Its butterflies ride unseen on her body while she is human, and otherwise chase goals on a
/// spinning shell above her. One to a scene.
class TovoBoid : public engine::Component {
    using Vector3 = engine::Vector3;

public:
    /// One butterfly's place on the shell.
    class SwarmGoal {
    public:
        /// Returns the offset from the anchor. Goals that trail behind `forward` lie out toward `fullRadius`.
        Vector3 Update(Vector3 forward, float dt, float radius, float fullRadius, float squash, float angle);

    private:
        std::array<RotationAxis, 3> axis;
    };

    /// How far above the player the swarm hovers.
    static constexpr float height = 8;

    static inline engine::Ref<TovoBoid> Inst;
    static inline engine::Ref<TovoSpark> spark;
    static inline std::vector<engine::Ref<FireFuel>> fires;
    static inline bool butterflysEnabled = false;
    static inline float butterflyTime = 0;  ///< Since they were enabled.
    static inline bool freeze = false;

    bool startAsButterflys = false;
    engine::Ref<PlayerController> playerControll;  ///< Without one they always fly.
    engine::Ref<engine::Transform> target;
    int count = 0;

    float speed = 0;         ///< Of the goals' wander.
    float radius = 0;        ///< Near the ground.
    float flightRadius = 0;  ///< High above it.
    float minRadius = 0;
    float squash = 0;        ///< The shell's height near the ground, as a share of its width.
    float shrinkFactor = 0;  ///< How much speed shrinks the shell.
    float shrinkSpeed = 0, growSpeed = 0;
    float swarmAttraction = 0, swarmDrag = 0, swarmSlack = 0;
    engine::Vector2 deathMinMaxTime;
    float superButterflyRiseSpeed = 6;
    engine::LayerMask groundCheck;

    engine::Ref<engine::ComputeShader> compute;
    float avoidRadius = 0, avoidAmount = 0;
    bool _useComputeShader = false;

    engine::Ref<engine::Mesh> particleMesh;
    engine::Ref<engine::Material> particleMat;
    engine::Ref<engine::StateMachine> toButterflys, toHuman;

    static void Describe(engine::TypeBuilder<TovoBoid>& type);

    static bool CanGoIntoPipe() { return butterflyTime > 1.5f; }
    static float StillCounter() { return Inst->stillCounter; }
    /// How fast freedom from the body is gained or lost, per second.
    static constexpr float FreedomRate(bool gaining) { return (gaining ? 1.1f : -0.8f) * 0.65f; }
    static void GoIntoPipe();
    static void PipeIsDone();

    void OnEnable();
    void OnStart();
    void OnFrame();
    void OnLateFrame();
    void OnDrawGizmos();
    void OnDisable();

    /// Makes the swarm large and sends it up for ever.
    void SuperButterflys();
    void SetButterflysActive(bool init);
    void LevelEntrance(SwarmWarp& warp);

    std::span<const Swarmy> Butterflies() const { return swarmy; }
    /// How far the middle of the swarm is above her: 8 while it is free and on the move, 1.2 once it has settled.
    float Hover() const { return hover; }
    int AliveCount() const { return AliveCounter; }

private:
    void ButterflyChange();
    void SpellButton(bool isbutterflys);

    void MakeButterflies();
    void MakeBuffers();
    void StartAsSwarm();

    engine::Routine SpinABit(float spinSpeed, float howLong);
    engine::Routine ForceComeOut();
    engine::Routine LevelEntranceDelay(engine::Ref<SwarmWarp> warp);
    static engine::Routine DelayedWalk();

    void ComputeAvoidance();
    void PassAvoidanceSettings();
    /// Returns the middle of the shell.
    Vector3 FollowTarget();
    void MeasureFlightHeight(Vector3 center);
    void SpinShell();
    void SizeShell();
    void Burn();
    void Fly(Vector3 center);
    void Draw();
    void Voice();

    std::vector<Swarmy> swarmy;
    std::vector<SwarmGoal> _swarmGoals;
    std::vector<Vector3> positions, avoidance;
    std::vector<PosRotRand> posrotrand;
    std::vector<engine::Ref<FireFuel>> closeFires;
    int AliveCounter = 0;

    int kernel = 0, layer = 0;
    std::optional<engine::ComputeBuffer> posBuffer, avoidBuffer;
    std::optional<InstancedDraw> posRotRandBuffer;
    engine::Ref<TovoBoidMesher> mesher;
    engine::Ref<BoidSounds> sounds;
    engine::Ref<engine::Transform> chest, toes;

    Vector3 currentPos;
    Vector3 smoothMV, stillMV;  ///< How the anchor moves: the trend, and the last moment.
    float flightHeight = 0, currentHeight = 0;
    float hover = height;
    float flightSpin = 0, spinAngle = 0, transformAngle = 0;
    float smoothFlightRadius = 0, smoothRadius = 0;
    float freedom = 0;
    float stillCounter = 0;
    float swarmMovement = 0, swarmUpDown = 0;
    bool superButterflys = false;
    float superHeight = 0;
};
