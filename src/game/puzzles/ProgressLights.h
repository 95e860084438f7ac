#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scripting/Condition.h"

namespace engine {
class SoundEmitter;
}

class LinkTrail;

/// Shows what a gate, an exit or another thing that waits for all of `when` is waiting for. With two or more, a light
/// for each, lit while that one holds, in a row along its x axis: how many are done. The lights are copies of its first
/// child, which has a child "Lit" and a child "Dark"; `whole`, which has the same two, is lit while all of them hold.
///
/// A lit light takes the colour of what it waits for, the light of a puzzle's "Solved" say; with one thing to wait
/// for, the dark of `whole` is a dim shade of it. When one comes to hold far from its light, or out of view, a copy of
/// `mote` flies there from what it waits for, and the light comes on as it arrives: so that a player sees what her step
/// opened. She reads the row from across a level, so from further off than `growFrom` it grows with its distance from
/// the camera, keeping its size on the screen, up to `mostGrowth` times and no wider than `fitWithin`.
class ProgressLights : public engine::Component {
public:
    std::vector<engine::Condition> when;
    float spacing = 3.5f;
    engine::Ref<engine::SoundEmitter> lighting;  ///< Optional; sounds when a light of the row comes on.
    engine::Ref<engine::Transform> whole;        ///< Optional.
    engine::Ref<LinkTrail> mote;                 ///< Optional; what it copies is kept switched off.
    /// Farther apart than this, a step and its light are linked by a mote even while both are in view.
    float farAway = 30;
    float growFrom = 110;
    float mostGrowth = 1.6f;
    float fitWithin = 30;  ///< Counting a spacing for each light.

    static void Describe(engine::TypeBuilder<ProgressLights>& type);

    void OnStart();
    void OnFrame();
    void OnLateFrame();

    /// How many hold, as the lights last showed.
    int Held() const;
    /// How many motes are on their way to a light of this.
    int MotesOnTheirWay() const;

private:
    struct Light {
        engine::Ref<engine::SceneObject> lit, dark;  ///< None where it has no light in the row.
        engine::Ref<engine::SceneObject> waitsFor;   ///< What its condition reads, where that is a scene object.
        engine::Color color;
        engine::Ref<LinkTrail> mote;  ///< On its way.
        bool on = false;
    };

    void MakeRow();
    void Follow(Light& light, bool holds);
    bool NeedsMote(const Light& light);
    void Send(Light& light);
    /// Where a mote for it arrives.
    engine::Transform& PlaceOf(const Light& light);
    void Show(Light& light, bool on);
    void ShowWhole(bool on);

    std::vector<Light> lights;  ///< One for each of `when`.
    engine::Color latest;       ///< Of the light that came on last, which `whole` takes.
    bool wholeOn = false;
    engine::Vector3 size;  ///< Its own scale, at its nearest.
};
