#pragma once

#include <map>

#include "engine/scene/SceneObject.h"

namespace engine {
class MeshRenderer;
class SoundEmitter;
}  // namespace engine

class PipeWarpRattle;

namespace WhosMyParent {

/// Whether `other` is above `trans` in the hierarchy.
bool IsMyParent(const engine::Transform& trans, engine::Ref<engine::Transform> other);

}  // namespace WhosMyParent

/// Shakes every mesh with "Pipe" in its name when a snap, a change of form or a shock wave passes, or while water runs
/// in it. Its object carries three sound emitters: the rattle, and the start and the end of a trip through a pipe.
class PipeRattle : public engine::Component {
public:
    struct WaterPipe {
        engine::Ref<engine::Transform> parentObject;  ///< Above its pieces. No two may share a name.
        bool waterFlow = false;
        float water = 0;  ///< Follows `waterFlow` within a second.

        static void Describe(engine::TypeBuilder<WaterPipe>& type);
    };

    /// One piece that shakes about the middle of its mesh.
    struct PipeSegment {
        engine::Ref<engine::Transform> trans;
        engine::Vector3 pivot, offset;
        engine::Quaternion baseRot;
        int id = 0;          ///< Sets its phase.
        int pipeGroup = 0;   ///< Counts from one; zero for none.
        int waterPipe = -1;  ///< An index into `waterPipes`.
        bool shaking = false;
        float myAmount = 0;
        float dryAmount = 0;  ///< Without the water's share, which makes no rattling sound.

        PipeSegment() = default;
        PipeSegment(const engine::MeshRenderer& piece, int phase);

        /// Shakes harder at once, and calms down gradually.
        void Update(float amount, float water = 0);
    };

    std::vector<WaterPipe> waterPipes;
    /// Parents whose pieces the sound counts as one pipe.
    std::vector<engine::Ref<engine::Transform>> pipeGroups;
    float currentRattle = 0, activePipes = 0;  ///< What the sound was last told.

    static void Describe(engine::TypeBuilder<PipeRattle>& type);

    /// Starts a ring of rattling that spreads from `pos` and dies 70 units out.
    static void ShockWave(engine::Vector3 pos);
    static void PlayWarpSound(bool entering);

    void OnEnable();
    void OnDisable();
    void OnStart();
    void OnFrame();
    void OnLateFrame();

    void EnableWater(bool enable);
    void EnableWater(const std::string& pipeName, bool enable);

private:
    friend class PipeWarpRattle;

    struct ShakeSource {
        engine::Vector3 pos;
        float t = 0.25f;  ///< The wave's age; it dies above one.

        float ValueAt(engine::Vector3 point) const;
    };

    void SetUp();
    void FindPipes();
    void ShakeAroundPlayer();
    void OnSpell(bool) { ShakeAroundPlayer(); }
    void UpdateSound();

    static inline std::vector<ShakeSource> sources;
    static inline std::vector<engine::Ref<PipeWarpRattle>> warpRattles;
    static inline engine::Ref<engine::SoundEmitter> rattleSound, warpStart, warpEnd;

    std::vector<PipeSegment> pipes;
    std::map<std::string, int> pipeDict;  ///< Indices into `waterPipes`.
    std::vector<bool> ids;                ///< For each group, whether it rattles in this frame.
    engine::Ref<engine::Transform> target;
};

/// The pieces of a pipe that carries the swarm. The warp drives it.
class PipeWarpRattle : public engine::Component {
public:
    /// From one mouth to the other. Of each, the first child with a mesh renderer shakes.
    std::vector<engine::Ref<engine::Transform>> pipes;

    static void Describe(engine::TypeBuilder<PipeWarpRattle>& type);

    void OnEnable();
    void OnDisable();
    void OnStart();

    /// Puts a travelling bump at `l`, from 0 at the first piece to 1 at the last.
    void PipeUpdate(float l);
    /// Shakes the first or the last piece: hard when `l` is 0, not at all when it is 1.
    void EntranceRattle(bool first, float l);
    /// Lets every piece settle for a frame.
    void Calm();
    float GetTotalRattle() const;

private:
    /// The bump's width in pipe lengths, and the way that its middle travels.
    static constexpr float shakeRange = 0.65f, shakeHalf = shakeRange / 2, total = 1 + shakeRange;

    std::vector<PipeRattle::PipeSegment> segments;
};
