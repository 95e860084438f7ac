#pragma once

#include "engine/scene/SceneObject.h"

/// Pulls the main camera part of the way toward the player. It must come after the virtual camera in the scene, which
/// puts the camera back each frame.
class CamZoom : public engine::Component {
public:
    static inline engine::Ref<CamZoom> Inst;
    /// Lifts the point that the camera is pulled toward. It outlives the scene.
    static inline float height = 0;

    float zoom = 0;  ///< From the camera untouched at 0 to the camera at that point at 1.

    static void Describe(engine::TypeBuilder<CamZoom>& type);

    /// Eases to the new zoom; in the first moments of a scene it jumps there.
    static void SetZoom(float zoom, float extraHeight);

    void OnStart();
    void OnLateFrame();

private:
    engine::Routine ZoomTo(float goal, float extraHeight);

    /// Counts the changes, so that each can tell when a newer one has taken over.
    static inline int zoomID = 0;

    engine::Ref<engine::Transform> look, cam;
    float smoothZoom = 0, smoothHeight = 0;
    float alive = 0;
};

/// A trigger volume that zooms in while the player is inside.
class ZoomZone : public engine::Component {
public:
    float zoom = 0;
    float extraHeight = 0;
    bool disableWhenDone = false;

    static void Describe(engine::TypeBuilder<ZoomZone>& type);

    void OnStart();
    void OnTriggerEnter(engine::Collider& other);
    void OnTriggerExit(engine::Collider& other);

private:
    bool Heeds(const engine::Collider& other) const;
};
