#pragma once

#include "core/events/Event.h"
#include "engine/scene/Layer.h"
#include "game/fields/RingMesher.h"
#include "game/fields/TSR.h"

namespace engine {
class Collider;
class ParticleSystem;
class SoundEmitter;
}  // namespace engine

class DropMark;

/// Shows what the player's magnet does while it is on: a ring round each body that it holds and a chain of beads to
/// it from her, and a thread from it straight down to where it shows it will come down; rings that close in on a body
/// as it takes one, also one that it takes in passing, as off a plate; a flash and a sound when one slips out of its
/// reach, so that she knows to go back, and a ring of the slip's colour on it for as long as the magnet stays on
/// without it; and, while it holds nothing, the outline of that reach on the ground. Where switching it on takes
/// nothing, a grey puff at her feet and a dull tap say so, as for a snap that nothing takes, and the nearest box or
/// rail's handle shows itself out of reach as one that slipped does. What it would lift before it is on,
/// `TSRLiftIcons` shows.
class MagnetMarks : public engine::Component {
public:
    /// Raised as switching the magnet on has taken nothing.
    static inline VelmoraCore::Utility::Event<> OnMissed;

    engine::Ref<Tessarine::TSR> tsr;
    engine::Ref<engine::SoundEmitter> slipSound, missSound;
    engine::Ref<engine::ParticleSystem> missPuff;
    engine::Color holdColor, slipColor, reachColor;
    engine::LayerMask ground;   ///< What the outline of the reach lies on.
    engine::LayerMask carried;  ///< Where what it carries is looked for, when switching it on took nothing.

    static void Describe(engine::TypeBuilder<MagnetMarks>& type);

    void OnStart();
    void OnFixedStep();
    void OnLateFrame();

    bool Holds(const engine::Rigidbody& body) const;
    /// Whether it shows that something slipped from it, or was lost and is not yet taken again.
    bool ShowsSlip() const;
    /// Whether it shows that it has just taken `body`.
    bool ShowsTaking(const engine::Rigidbody& body) const;
    bool ShowsReach() const { return reachShown > 0; }

private:
    struct Hold {
        engine::Ref<engine::Rigidbody> body;
        engine::Vector3 at;
        float missing = 0;           ///< Seconds since the field last moved it.
        engine::Ref<DropMark> drop;  ///< Where it will come down, if it shows that.
    };
    /// A body slipping out of its reach, or one just taken.
    struct Slip {
        engine::Ref<engine::Rigidbody> body;
        engine::Vector3 at;
        float age = 0;
        bool taken = false;
        bool lost = false;  ///< It slipped, and the magnet is still on without it.
    };

    void MakeRoom();
    void FollowHolds(bool on);
    void LetSlip(const Hold& hold);
    void JudgeTaking(bool on);
    /// Marks the nearest box or handle that it might have been meant for as out of its reach.
    void MarkNearMiss();
    void AgeSlips(bool on);

    void DrawHold(const Hold& hold, engine::Vector3 eye, engine::Vector3 camUp);
    void DrawSlip(const Slip& slip, engine::Vector3 eye, engine::Vector3 camUp);
    void DrawReach();
    /// A band on the ground through the points.
    void AddBand(std::span<const engine::Vector3> line, float width, engine::Color color);
    /// A quad from `a` to `b`, `side` to either side of them.
    void AddStrip(engine::Vector3 a, engine::Vector3 b, engine::Vector3 side, engine::Color color);
    engine::Vector3 OnGround(engine::Vector3 point, float fallback) const;

    std::vector<engine::Ref<engine::Rigidbody>> held;
    std::vector<Hold> holds;
    std::vector<Slip> slips;
    std::vector<engine::Ref<engine::Collider>> nearby;
    float reachShown = 0;  ///< How far the outline has faded in.
    /// Since it last went on, whether the field has searched, and whether what that took has been shown.
    bool searched = false, judged = false;

    RingMesher mesher;
    std::vector<int> rings, bands;
    std::vector<engine::Vector3> points;
    engine::Ref<engine::Mesh> mesh;
    engine::Ref<engine::Transform> cam;
};
