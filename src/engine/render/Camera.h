#pragma once

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace engine {

/// The space that a camera sees.
struct Frustum {
    std::array<Plane, 6> planes;  ///< Facing inward.

    static Frustum Of(const Matrix4& worldToClip);

    /// False only if the box lies wholly behind one plane.
    bool Intersects(const Bounds& bounds) const;
};

/// Looks along its transform's z axis and fills the window. Cameras draw in order of `depth` into one picture,
/// which takes its resolution and effects from the first. Every `OnAfterRender` hears of every camera, also in
/// frames that are not drawn.
///
/// Screen points are pixels and viewport points run from 0 to 1, both from the bottom left. Their z is the
/// distance in front of the camera.
///
/// `fieldOfView` and `orthographicSize` are what a 16:9 window shows. A wider window keeps that height and sees
/// more at the sides; a narrower one keeps the width of 16:9 and sees more above and below, so that nothing a
/// level puts beside the player leaves the screen on a tall phone or in a narrow window.
class Camera : public Component {
public:
    enum class Clear { Sky, Color, Depth };

    static constexpr float ReferenceAspect = 16.0f / 9;

    float fieldOfView = 50;  ///< Vertical, at `ReferenceAspect`.
    float nearClip = 1;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  ///< Half the height of the view, at `ReferenceAspect`.
    float depth = 0;
    Clear clear = Clear::Sky;
    Color backgroundColor = Color::Black;  ///< Also where the scene has no sky.
    LayerMask cullingMask = LayerMask::All();
    /// Draws at `Rendering::BufferScale()`.
    bool allowDynamicResolution = false;
    /// Draws solid things from front to back, so that the depth test rejects what they hide before it is shaded.
    bool useOcclusionCulling = true;

    static void Describe(TypeBuilder<Camera>& type);
    /// The first running camera tagged "MainCamera".
    static Ref<Camera> Main();
    /// The running cameras, in the order they were enabled.
    static std::span<const Ref<Camera>> Running();

    void OnEnable();
    void OnDisable();

    float Aspect() const;
    /// The vertical angle that the window shows, in degrees.
    float VerticalFieldOfView() const;
    /// Half the height of the view per unit of distance in front of the camera.
    float ViewSlope() const;
    Matrix4 WorldToView() const;
    Matrix4 Projection() const;
    Frustum GetFrustum() const;

    Vector3 WorldToViewportPoint(Vector3 point) const;
    Vector3 WorldToScreenPoint(Vector3 point) const;
    Vector3 ViewportToWorldPoint(Vector3 point) const;
    Vector3 ScreenToWorldPoint(Vector3 point) const;
    Vector3 ScreenToViewportPoint(Vector3 point) const;
    Vector3 ViewportToScreenPoint(Vector3 point) const;
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vector2 point) const;
};

void Describe(TypeBuilder<Camera::Clear>& type);

}  // namespace engine
