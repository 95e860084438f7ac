#pragma once

#include <vector>

#include "engine/scripting/Condition.h"

namespace engine {
class SoundEmitter;
}

/// A light for each of `when`, lit while that one holds, in a row along its x axis: how many of the things that a gate
/// or an exit waits for are done. With fewer than two there is nothing to count, and it shows none. The lights are
/// copies of its first child, which has a child "Lit" and a child "Dark".
class ProgressLights : public engine::Component {
public:
    std::vector<engine::Condition> when;
    float spacing = 3.5f;
    engine::Ref<engine::SoundEmitter> lighting;  ///< Optional; sounds when a light comes on.

    static void Describe(engine::TypeBuilder<ProgressLights>& type);

    void OnStart();
    void OnFrame();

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
};
