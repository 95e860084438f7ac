/*
 * Turns a camera's settings and the window's shape into matrices, culling planes and conversions
 * between world, viewport and screen points. Both kinds of projection take their size from
 * `ViewSizeAt`, and the widening for narrow windows enters through `HeightGain` alone, so that
 * drawing, culling and picking agree. Enabled cameras stand in one shared list, which also decides
 * which of several tagged cameras is the main one.
 */
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

std::vector<Ref<Camera>> running;

/// How much taller than at the reference aspect the view is: more than 1 only in a window narrower than that.
float HeightGain(const Camera& camera) {
    // A 4:3 window gives 1.78 / 1.33 = 1.33, so a third more height; a 21:9 window gives 1.
    return Math::Max(Math::Ratio(Camera::ReferenceAspect, camera.Aspect()), 1.0f);
}

/// The size of the view at that distance in front of the camera.
Vector2 ViewSizeAt(const Camera& camera, float distance) {
    // An orthographic view has the same size at every distance.
    const float height =
        2 * (camera.orthographic ? camera.orthographicSize * HeightGain(camera) : distance * camera.ViewSlope());
    return {height * camera.Aspect(), height};
}

}  // namespace

Frustum Frustum::Of(const Matrix4& worldToClip) {
    const Matrix4 rows = Transposed(worldToClip);
    Frustum frustum;
    for (int i = 0; i < CountOf(frustum.planes); ++i) {
        // A point is inside where -w <= x, y, z <= w in clip space, so each plane is the w row
        // plus or minus one other. `i / 2` picks the row and the parity of `i` the sign: 0 is w +
        // x, 1 is w - x, 2 is w + y.
        const Vector4 plane = rows.columns[3] + rows.columns[i / 2] * (i % 2 == 0 ? 1.0f : -1.0f);
        const float length = Length(XYZ(plane));
        // Made unit length, so that `DistanceTo` measures in world units.
        frustum.planes[i] = {XYZ(plane) / length, Math::Ratio(plane.w, length)};
    }
    return frustum;
}

bool Frustum::Intersects(const Bounds& bounds) const {
    if (bounds.IsEmpty()) return false;
    const Vector3 center = bounds.Center(), extents = bounds.Extents();
    for (const Plane& plane : planes) {
        // The second term is how far the box reaches towards the plane's inner side. With normal
        // (0.6, 0.8, 0) and extents (1, 1, 1) it is 1.4, so a centre 1.5 behind the plane rejects
        // the box and one 1.3 behind does not. A box outside near a corner of the frustum can
        // still pass.
        if (plane.DistanceTo(center) + Dot(Abs(plane.normal), extents) < 0) return false;
    }
    return true;
}

void Camera::Describe(TypeBuilder<Camera>& type) {
    // The range stops short of 180 degrees, where the tangent of the half angle has no bound.
    type.Field("fieldOfView", &Camera::fieldOfView).Range(1, 179);
    type.Field("nearClip", &Camera::nearClip).AtLeast(0.01);
    type.Field("farClip", &Camera::farClip).AtLeast(0.02);
    type.Field("orthographic", &Camera::orthographic);
    type.Field("orthographicSize", &Camera::orthographicSize).AtLeast(0.01);
    type.Field("depth", &Camera::depth);
    type.Field("clear", &Camera::clear);
    type.Field("backgroundColor", &Camera::backgroundColor);
    type.Field("cullingMask", &Camera::cullingMask);
    type.Field("allowDynamicResolution", &Camera::allowDynamicResolution);
    type.Field("useOcclusionCulling", &Camera::useOcclusionCulling);
}

void Describe(TypeBuilder<Camera::Clear>& type) {
    type.Values({{"Sky", Camera::Clear::Sky}, {"Color", Camera::Clear::Color}, {"Depth", Camera::Clear::Depth}});
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : running) {
        if (camera->Owner().HasTag("MainCamera")) return camera;
    }
    return nullptr;
}

// Views the list itself, so enabling or disabling a camera while walking it can invalidate the
// span.
std::span<const Ref<Camera>> Camera::Running() { return running; }

void Camera::OnEnable() { running.emplace_back(this); }
void Camera::OnDisable() { std::erase(running, this); }

float Camera::Aspect() const { return Screen::Size().x / Screen::Size().y; }

// The gain multiplies the tangent, not the angle, as height grows with the tangent. At 90 degrees
// the slope is 1; a 4:3 window makes it 1.33, which `VerticalFieldOfView` reports as about 106
// degrees.
float Camera::ViewSlope() const { return std::tan(fieldOfView / 2 * Math::DegToRad) * HeightGain(*this); }

float Camera::VerticalFieldOfView() const { return 2 * std::atan(ViewSlope()) * Math::RadToDeg; }

Matrix4 Camera::WorldToView() const {
    const Quaternion unturn = Inverse(GetTransform().Rotation());
    // Undoes the move and then the turn, so the position has to be turned back as well. The
    // transform's scale plays no part.
    return Matrix4::Compose(unturn * -GetTransform().Position(), unturn);
}

Matrix4 Camera::Projection() const {
    if (!orthographic) return Matrix4::Perspective(VerticalFieldOfView(), Aspect(), nearClip, farClip);
    const Vector2 half = ViewSizeAt(*this, 0) / 2;
    return Matrix4::Orthographic(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Frustum Camera::GetFrustum() const { return Frustum::Of(Projection() * WorldToView()); }

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 local = GetTransform().InverseTransformDirection(point - GetTransform().Position());
    const Vector2 size = ViewSizeAt(*this, local.z);
    // The middle of the view is 0.5. With a slope of 0.5, the view 10 units ahead is 10 high, so a
    // point 2.5 above the axis lands at 0.75. A negative z means that the point is behind the
    // camera.
    return {Math::Ratio(local.x, size.x) + 0.5f, Math::Ratio(local.y, size.y) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 point) const {
    const Vector2 size = ViewSizeAt(*this, point.z);
    const Vector3 local{(point.x - 0.5f) * size.x, (point.y - 0.5f) * size.y, point.z};
    return GetTransform().Position() + GetTransform().TransformDirection(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 point) const {
    return {point.x / Screen::Size().x, point.y / Screen::Size().y, point.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 point) const {
    return {point.x * Screen::Size().x, point.y * Screen::Size().y, point.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }

Ray Camera::ScreenPointToRay(Vector2 point) const {
    const Vector3 origin = ScreenToWorldPoint({point.x, point.y, nearClip});
    // Taking a point on each clip plane serves both projections: the rays spread in perspective
    // and run parallel in orthographic. It needs `farClip` beyond `nearClip`.
    return {origin, Normalized(ScreenToWorldPoint({point.x, point.y, farClip}) - origin)};
}

}  // namespace engine
