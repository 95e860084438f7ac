#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/types/Object.h"
#include "harness/DrawnMeshes.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

/// Whether the player can see her: after each frame, a line from the main camera to each of her head, her middle
/// and her feet (as a swarm, to its middle and across it, from its top on the left to its bottom on the right), and
/// whether it crosses anything opaque that is drawn, other than her own, or a veil of light that does not fade before
/// her. She is in sight while at least two of the three are clear.
class Sightline {
public:
    Sightline();
    ~Sightline();

    /// Looks once, for a frame that lasted `seconds`. Frames without a player or a camera, with her in a pipe, or with
    /// the camera on a shot that does not follow her, do not count.
    void Look(float seconds);

    int Frames() const { return frames; }
    /// The share of frames in which she was in sight; 1 when there were none.
    float ShareInSight() const { return frames == 0 ? 1 : 1 - static_cast<float>(hiddenFrames) / frames; }
    /// The longest time she stayed hidden, in seconds.
    float LongestHidden() const { return longestHidden; }
    /// How long she has been hidden until the last look; 0 if she was in sight.
    float HiddenFor() const { return hiddenFor; }
    /// What hid her in the most frames, for finding what to move.
    const std::map<std::string, int>& Hiders() const { return hiders; }

    /// Marks a moment at which she must be seen, such as the start of a song: the next look that counts settles it.
    void Moment(std::string what);
    /// How many moments have been settled.
    int Moments() const { return moments; }
    /// Each moment at which she was hidden, and what hid her.
    const std::vector<std::string>& MissedMoments() const { return missedMoments; }

private:
    /// A mesh that was drawn near the lines.
    struct Drawn {
        engine::physics::Shape shape;
        engine::Bounds bounds;
        std::string name;  ///< Of what draws it.
    };

    /// What hides `point` from the camera, or nothing.
    std::optional<std::string> Hider(const engine::Camera& camera, engine::Vector3 point);
    void GatherDrawn(const engine::Transform& her, const engine::Transform& body, const engine::Bounds& region);
    bool Crosses(const Drawn& drawn, const engine::physics::Segment& line);

    DrawnMeshes meshes;
    std::vector<Drawn> drawn;                          ///< What was drawn near the lines; only during `Look`.
    std::vector<engine::physics::Triangle> triangles;  ///< Those of a mesh near a line.
    engine::Ref<engine::Transform> body;
    std::map<std::string, int> hiders;
    std::vector<std::string> pendingMoments, missedMoments;
    int frames = 0, hiddenFrames = 0, moments = 0;
    float hiddenFor = 0, longestHidden = 0;
};
