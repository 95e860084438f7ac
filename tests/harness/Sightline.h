#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Proximity.h"
#include "engine/types/Object.h"

namespace engine {
class Mesh;
class Renderer;
class Transform;
}  // namespace engine

/// Whether the camera can see the player: after each frame, whether the line from the main camera to the middle of
/// her body crosses a solid collider, or an opaque mesh that is drawn, other than her own.
class Sightline {
public:
    Sightline();
    ~Sightline();

    /// Looks once, for a frame that lasted `seconds`. Frames without a player or a camera, or with her in a pipe, do
    /// not count.
    void Look(float seconds);

    int Frames() const { return frames; }
    /// The share of frames in which she was in sight; 1 when there were none.
    float ShareInSight() const { return frames == 0 ? 1 : 1 - static_cast<float>(hiddenFrames) / frames; }
    /// The longest time she stayed hidden, in seconds.
    float LongestHidden() const { return longestHidden; }
    /// What hid her in the most frames, for finding what to move.
    const std::map<std::string, int>& Hiders() const { return hiders; }

private:
    /// What hides her from `eye`, if anything.
    std::string Hider(const engine::Transform& her, const engine::Transform& body, engine::Vector3 eye);
    bool MeshCrosses(const engine::Renderer& renderer, const engine::physics::Segment& line);

    std::unique_ptr<engine::Mesh> posed;               ///< A skinned mesh as it stands.
    std::vector<engine::physics::Triangle> triangles;  ///< Those of a mesh near the line.
    engine::Ref<engine::Transform> body;
    std::map<std::string, int> hiders;
    int frames = 0, hiddenFrames = 0;
    float hiddenFor = 0, longestHidden = 0;
};
