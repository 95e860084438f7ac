#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class MeshRenderer;
}

class PipeWarp;

/// The rings on the ground under one mouth of a pipe. The outer ring is as wide as the ground from which a swarm that
/// waits is taken within `within` seconds, measured as the pipe measures, from where the swarm hovers; the inner one
/// grows out to it while she waits there, and reaches it as the pipe takes her.
class PipeMouthMark : public engine::Component {
public:
    float within = 2;  ///< Seconds.
    engine::Ref<engine::MeshRenderer> reach, fill;

    static void Describe(engine::TypeBuilder<PipeMouthMark>& type);

    void OnStart();
    void OnLateFrame();

    /// How far from the middle of the outer ring a swarm may wait, on the ground that it lies on.
    float ReachRadius() const;

private:
    /// The scale at which the ring's mesh is that wide.
    static float ScaleFor(const engine::MeshRenderer& ring, float radius);

    engine::Ref<PipeWarp> pipe;
    float reachScale = 1, glow = 0;
};
