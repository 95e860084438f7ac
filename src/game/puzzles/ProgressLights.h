#pragma once

#include <vector>

#include "engine/scripting/Condition.h"

namespace engine {
class SoundEmitter;
}

/// A light for each of `when`, lit while that one holds, in a row along its x axis: how many of the things that a gate
/// or an exit waits for are done. With fewer than two there is nothing to count, and it shows none. The lights are
/// copies of its first child, which has a child "Lit" and a child "Dark". She reads them from across a level, so from
/// further off than `growFrom` the row grows with its distance from the camera, keeping its size on the screen, up to
/// `mostGrowth` times and no wider than `fitWithin`.
class ProgressLights : public engine::Component {
public:
    std::vector<engine::Condition> when;
    float spacing = 3.5f;
    engine::Ref<engine::SoundEmitter> lighting;  ///< Optional; sounds when a light comes on.
    float growFrom = 110;
    float mostGrowth = 1.6f;
    float fitWithin = 30;  ///< Counting a spacing for each light.

    static void Describe(engine::TypeBuilder<ProgressLights>& type);

    void OnStart();
    void OnFrame();
    void OnLateFrame();

    /// How many hold, as the lights last showed.
    int Held() const;
    /// The light that counts a member of `thing`, of the object or of one of its components, if one does.
    engine::Ref<engine::Transform> LightFor(const engine::SceneObject& thing) const;

private:
    struct Light {
        engine::Ref<engine::SceneObject> lit, dark;
        bool on = false;
    };

    void Show(Light& light, bool on);

    std::vector<Light> lights;
    engine::Vector3 size;  ///< Its own scale, at its nearest.
};
