#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class PipeWarp;

/// What one mouth of a pipe shows. While it takes a swarm that waits there, its rim and a halo in it glow, and rings
/// lie on the ground under it: the outer ring is as wide as the ground from which a swarm that waits is taken within
/// `within` seconds, measured as the pipe measures, from where the swarm hovers; the inner one grows out to it while
/// she waits there, and reaches it as the pipe takes her. A mouth that takes nothing, as the far end of a pipe that
/// runs one way, one of a pipe that is switched off, or the one that a level's swarm pours out of, shows none of that.
class PipeMouthMark : public engine::Component {
public:
    float within = 2;  ///< Seconds.
    engine::Ref<engine::MeshRenderer> reach, fill, rim;
    engine::Ref<engine::SceneObject> invitation;
    engine::Ref<engine::Material> dullRim;  ///< What the rim is made of while the mouth takes nothing.

    static void Describe(engine::TypeBuilder<PipeMouthMark>& type);

    void OnStart();
    void OnLateFrame();

    /// Whether the pipe takes a swarm in here now.
    bool Takes() const;
    /// How far from the middle of the outer ring a swarm may wait, on the ground that it lies on.
    float ReachRadius() const;

private:
    /// The scale at which the ring's mesh is that wide.
    static float ScaleFor(const engine::MeshRenderer& ring, float radius);
    void ShowTaking(bool takes);

    engine::Ref<PipeWarp> pipe;
    engine::Ref<engine::Material> glowingRim;
    float reachScale = 1, glow = 0;
    bool showsTaking = true;
};
