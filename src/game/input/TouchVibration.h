#pragma once

#include "engine/scene/Component.h"

namespace engine {
class InputPlayer;
}

/// The vibration that a component asks the front end for.
class VibrationSource : public engine::Component {
public:
    float _amplitude = 1, _frequency = 1;
    float _duration = 1;  ///< Seconds; with zero it lasts until stopped.

    static void Describe(engine::TypeBuilder<VibrationSource>& type);

protected:
    void Vibrate() const;
};

/// Vibrates the phone from a touch button's press and release events. A vibration volume overrules it.
class TouchVibration : public VibrationSource {
public:
    static void Describe(engine::TypeBuilder<TouchVibration>& type);

    void StartVibration();
    void StopVibration();
};

namespace Mobile {

/// A trigger volume in which an action vibrates the phone while it is held.
class TouchVibrateObject : public VibrationSource {
public:
    int _action = 0;  ///< One of `MappedConsts::Action`.
    engine::Ref<engine::Collider> _collider;

    static void Describe(engine::TypeBuilder<TouchVibrateObject>& type);

    void OnCreate();
    void OnFrame();
    void OnTriggerStay(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);
    /// The front end outlives the scene, and would go on believing that she is inside.
    void OnDisable() { Release(); }

    bool GetActionDown(int id) const;
    bool GetActionUp(int id) const;
    void StartVibration();
    void StopVibration();

private:
    void Release();

    engine::Ref<engine::InputPlayer> player;
    bool holdsPlayer = false;
};

}  // namespace Mobile
