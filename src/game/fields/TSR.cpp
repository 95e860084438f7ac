/*
 * Runs a force field. Each physics step, `Search` fills one of two result lists,
 * `CalculateAndEstimateForce` passes the accepted bodies to `ApplyForce`, which picks the force
 * law, and `Announce` then tells listeners, the body and sometimes the waypoints. The results stay
 * in the lists between steps, where `GetHeldBodies` and `GetLiftTransforms` read them. The counts,
 * not the list sizes, say how many entries are valid, because fixed buffers can be longer than
 * what was found.
 */
#include "game/fields/TSR.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "game/deformers/NoiseDeformer.h"

using namespace engine;
using MeshShaping::Deformers::NoiseDeformer;

namespace Tessarine {
namespace {

// One message name carries two payloads: a pushed body's object receives the field, while the
// objects at a waypoint receive the piece.
constexpr std::string_view Message = "OnApplyTSR";
// Stands for "no closest point". Its distance from a finite point is infinite, so a finite
// candidate beats it, and `IsFinite` tells it apart.
constexpr Vector3 Nowhere = {Math::Infinity, Math::Infinity, Math::Infinity};

// A fixed buffer goes in as a span, through which the query cannot resize the list, so finds
// beyond its length have no place. Otherwise the query gets the vector itself.
template <class T> Physics::Results<T> Into(std::vector<T>& list, bool isFixed) {
    return isFixed ? Physics::Results<T>(std::span(list)) : Physics::Results<T>(list);
}

void TellWaypoints(Ref<SceneObject> piece) {
    for (const Ref<SceneObject>& waypoint : SceneObject::FindAllWithTag("Waypoint")) {
        if (!waypoint) continue;
        for (const Ref<Transform>& receiver : waypoint->GetComponentsInChildren<Transform>()) {
            if (receiver && piece) receiver->Owner().SendMessage(Message, Value::Of(piece));
        }
    }
}

}  // namespace

void Describe(TypeBuilder<Shape>& type) {
    using enum Shape;
    type.Values({{"Sphere", Sphere}, {"Capsule", Capsule}, {"Raycast", Raycast}, {"Box", Box}});
}

void Describe(TypeBuilder<ForceType>& type) {
    using enum ForceType;
    type.Values({{"ForceAtPosition", ForceAtPosition},
                 {"Force", Force},
                 {"Torque", Torque},
                 {"ExplosionForce", ExplosionForce},
                 {"GravitationalAttraction", GravitationalAttraction}});
}

void TSR::Describe(TypeBuilder<TSR>& type) {
    // The string is the name under which the engine knows the field, and it need not match the
    // member: "shape" stands for `_shape`. A member can be renamed freely as long as its string
    // stays the same.
    type.Field("enable", &TSR::Enable);
    type.Field("shape", &TSR::_shape);
    type.Field("forceType", &TSR::_forceType);
    type.Field("forceMode", &TSR::_forceMode);
    type.Field("projectForward", &TSR::_projectForward);
    type.Field("size", &TSR::Size);
    type.Field("capsuleRadius", &TSR::CapsuleRadius);
    type.Field("boxSize", &TSR::BoxSize);
    type.Field("forcePower", &TSR::ForcePower);
    type.Field("velocityDamping", &TSR::VelocityDamping);
    type.Field("angularVelocityDamping", &TSR::AngularVelocityDamping);
    type.Field("transformProperties", &TSR::_transformProperties);
    type.Field("forcePositionProperties", &TSR::_forcePositionProperties);
    type.Field("forceTypeProperties", &TSR::_forceTypeProperties);
    type.Field("filterProperties", &TSR::_filterProperties);
    type.Field("eventProperties", &TSR::_eventProperties);
    type.Field("drawGravityProperties", &TSR::_drawGravityProperties);
    type.Field("memoryProperties", &TSR::_memoryProperties);
    type.Field("isSelected", &TSR::isSelected);
    type.Field("tessarineLine", &TSR::tessarineLine);
    type.Field("DebugGravityLineColorA", &TSR::DebugGravityLineColorA);
    type.Field("DebugGravityLineColorB", &TSR::DebugGravityLineColorB);
    type.Method("SetupDebugColors", &TSR::SetupDebugColors);
}

void TSR::OnFixedStep() {
    // A resting field skips the search too, so the lists and counts keep what the last pass found.
    // Readers have to check for rest themselves, as `GetHeldBodies` does.
    if (Enable && ForcePower != 0) CalculateAndEstimateForce();
}

void TSR::OnFrame() {
    if (ForcePower <= 0) StopDeformations();
    // Runs whether or not the field is enabled, unlike the work in `OnLateFrame`.
    KeepLineObject();
}

void TSR::OnLateFrame() {
    if (!Enable) return;
    _transformProperties.ValidateTransform(GetTransform());
    if (_drawGravityProperties.DrawGravityForce && tessarineLine) DrawGravityForceLineRenderer();
}

void TSR::MakeBuffers() {
    // Without fixed buffers the lists need no size beforehand, since the queries are given the
    // vectors themselves.
    if (!_memoryProperties.NonAllocPhysics) return;
    colliderList.resize(_memoryProperties.ColliderBuffer);
    raycastHitList.resize(_memoryProperties.RaycastHitBuffer);
}

// Writes only the list and count that belong to the current shape. The other pair keeps its older
// values, which is why `Found` and `FoundCount` choose by `IsCast`.
void TSR::Search() {
    const Transform& transform = GetTransform();
    const Vector3 position = transform.Position(), forward = transform.Forward();
    const LayerMask layers = _memoryProperties.ColliderLayerMask;
    const auto colliders = Into(colliderList, _memoryProperties.NonAllocPhysics);
    const auto hits = Into(raycastHitList, _memoryProperties.NonAllocPhysics);

    switch (_shape) {
        case Shape::Sphere: colliderListCount = Physics::OverlapSphere(position, Size, colliders, layers); break;
        case Shape::Box:
            colliderListCount = Physics::OverlapBox(position, BoxSize, transform.Rotation(), colliders, layers);
            break;
        case Shape::Capsule:
            // The capsule's second end lies one unit behind the field, and the sweep runs `Size`
            // forward. With the field at z = 0 facing along z, a radius of 2 and a size of 5, the
            // front cap starts at z = 2 and ends at z = 7.
            raycastHitListCount =
                Physics::CapsuleCastAll(position, position - forward, CapsuleRadius, forward, hits, Size, layers);
            break;
        case Shape::Raycast: raycastHitListCount = Physics::RaycastAll(position, forward, hits, Size, layers); break;
    }
}

Ref<Collider> TSR::Found(int index) const {
    return IsCast() ? At(raycastHitList, index).collider : At(colliderList, index);
}

Ref<Rigidbody> TSR::AcceptedBody(Ref<Collider> coll) const {
    // Colliders without a rigid body, such as plain scenery, drop out here, before the filters are
    // asked.
    const Ref<Rigidbody> body = coll ? coll->AttachedRigidbody() : nullptr;
    return body && _filterProperties.ValidateFilters(*body, *coll) ? body : nullptr;
}

Ref<Rigidbody> TSR::MovableBody(Ref<Collider> coll) const {
    const Ref<Rigidbody> body = AcceptedBody(coll);
    // `AcceptedBody` gives no body for a null collider, so `coll` can be used once `body` holds.
    return body && !coll->IsTrigger() && !body->IsKinematic() ? body : nullptr;
}

void TSR::CalculateAndEstimateForce() {
    ForceApplied = 0;
    Search();
    for (int i = 0; i < FoundCount(); ++i) {
        const Ref<Collider> coll = Found(i);
        const Ref<Rigidbody> body = AcceptedBody(coll);
        // Kinematic bodies get through, unlike in `MovableBody`: they are announced to listeners,
        // though `ApplyForce` leaves them out of `ForceApplied`.
        if (!body || coll->IsTrigger()) continue;
        ApplyForce(*body, GetTransform(), *coll);
        // Comes after the force, and also when `ApplyForce` found no force position and returned
        // early.
        Announce(body, coll);
    }
}

void TSR::Announce(Ref<Rigidbody> body, Ref<Collider> coll) {
    if (_eventProperties.EnableEvents) OnApplyTSREvent.Invoke(this, body, coll);
    if (!_eventProperties.EnableSendMessage || !body) return;

    SceneObject& object = body->Owner();
    object.SendMessage(Message, Value::Of(this));
    // The tag only has to contain the word, so a longer tag that includes "Pieces" matches as
    // well. Overlap shapes never tell the waypoints.
    if (IsCast() && object.Tag().find("Pieces") != std::string::npos) TellWaypoints(object);
}

void TSR::GetLiftTransforms(std::vector<Ref<Transform>>& objects) {
    objects.clear();
    if (Owner().IsActive()) return;
    if (_shape == Shape::Capsule) {
        MakeBuffers();  // A field that has never been switched on has not had `OnCreate`.
        Search();
    }
    // Reads cast hits only, so a field that has never cast a shape or ray yields nothing. A body
    // hit through two colliders is listed twice, unlike in `GetHeldBodies`.
    for (int i = 0; i < raycastHitListCount; ++i) {
        if (const Ref<Rigidbody> body = MovableBody(At(raycastHitList, i).collider)) {
            objects.push_back(body->GetTransform());
        }
    }
}

void TSR::GetHeldBodies(std::vector<Ref<Rigidbody>>& bodies) const {
    bodies.clear();
    // The lists outlive the pass that filled them, so without these tests a resting field would
    // still report the bodies it last moved.
    if (!Owner().IsActive() || !Enable || ForcePower == 0) return;
    for (int i = 0; i < FoundCount(); ++i) {
        const Ref<Rigidbody> body = MovableBody(Found(i));
        if (body && std::ranges::find(bodies, body) == bodies.end()) bodies.push_back(body);
    }
}

void TSR::ApplyForce(Rigidbody& body, const Transform& trans, const Collider& coll) {
    if (!body.IsKinematic()) ++ForceApplied;
    // Torque needs no force position, so it leaves before one is looked for. A missing closest
    // collider therefore does not stop it.
    if (_forceType == ForceType::Torque) return ApplyTSRTorque(body, trans);

    const std::optional<Vector3> from = _forcePositionProperties.UsesColliders()
                                            ? ClosestForcePosition(body, coll, _forcePositionProperties.HeightOffset)
                                            : trans.Position();
    if (!from) return;
    switch (_forceType) {
        case ForceType::ForceAtPosition: return ApplyTSRForceAtPosition(body, *from, trans);
        case ForceType::Force: return ApplyTSRForce(body, *from, trans);
        case ForceType::ExplosionForce: return ApplyTSRExplosionForce(body, *from);
        case ForceType::GravitationalAttraction: return ApplyTSRGravitationalAttraction(body, *from, trans);
        case ForceType::Torque: break;
    }
}

std::optional<Vector3> TSR::ClosestForcePosition(const Rigidbody& body, const Collider& coll,
                                                 float heightOffset) const {
    const bool fromSurface = _forcePositionProperties.UseEffectedClosestPoint;
    const Vector3 center = fromSurface ? coll.GetTransform().Position() : body.Position();
    // Measured from the collider's own position or from the body's, depending on the setting. The
    // two can differ when a body carries several colliders.
    const Vector3 closest = FindClosestPoints(center, _forcePositionProperties.ClosestColliders);
    // No collider in the list gave a usable point, and the caller then applies no force.
    if (!IsFinite(closest)) return std::nullopt;

    if (fromSurface) {
        // Adds the body's own reach, so that the height counts from its surface and not from its
        // centre. If the centre is 5 above the closest point and the collider's near side is 4
        // above it, the reach is 1; a height offset of 2 becomes 3, which leaves the near side 2
        // above the surface.
        heightOffset += std::abs(Distance(center, closest) - Distance(closest, FindClosestPoints(closest, &coll)));
    }
    return GetVectorHeightOffset(closest, center, heightOffset);
}

Vector3 TSR::FindClosestPoints(Vector3 point, std::span<const Ref<Collider>> closestColliders) {
    Vector3 best = Nowhere;
    for (const Ref<Collider>& collider : closestColliders) {
        if (!collider || !collider->Owner().IsActiveSelf() || !collider->IsEnabled()) continue;
        const Vector3 closest = FindClosestPoints(point, collider.Get());
        // The strict comparison keeps the earlier collider on a tie, and a result of `Nowhere` can
        // never replace `best`.
        if (Distance(point, closest) < Distance(point, best)) best = closest;
    }
    return best;
}

Vector3 TSR::FindClosestPoints(Vector3 point, const Collider* closestCollider) {
    // Without a collider the point is its own closest point, at distance zero.
    if (!closestCollider) return point;
    const Vector3 closest = closestCollider->ClosestPoint(point);
    // Turns any answer that is not finite into `Nowhere`, so that callers have a single value to
    // test for.
    return std::isfinite(Distance(point, closest)) ? closest : Nowhere;
}

// From (0, 0, 0) toward (0, 10, 0) with `x` = 3 this gives (0, 3, 0). A negative `x` leads away
// from `b`, and one larger than the distance goes past it.
Vector3 TSR::GetVectorHeightOffset(Vector3 a, Vector3 b, float x) { return a + Normalized(b - a) * x; }

Vector3 TSR::SpringForce(const Rigidbody& body, Vector3 from, const Transform& trans) const {
    // The offset is not normalized, which makes the force grow with distance: 3 units away at a
    // power of 10 gives 30. A projected field uses its forward, of length one, and so pushes with
    // 10 everywhere. Damping is then subtracted.
    const Vector3 way = IsProjected() ? trans.Forward() : body.GetTransform().Position() - from;
    return way * ForcePower - body.Velocity() * VelocityDamping;
}

void TSR::ApplyTSRForceAtPosition(Rigidbody& body, Vector3 from, const Transform& trans) const {
    body.AddForceAtPosition(SpringForce(body, from, trans), from, _forceMode);
}

void TSR::ApplyTSRForce(Rigidbody& body, Vector3 from, const Transform& trans) {
    // This is the only force type that starts a body's noise deformer.
    StartDeformation(body);
    body.AddForce(SpringForce(body, from, trans), _forceMode);
}

void TSR::ApplyTSRTorque(Rigidbody& body, const Transform& trans) const {
    // Set before the torque, because the body's cap on its spin limits what the torque can reach.
    body.maxAngularVelocity = _forceTypeProperties.TorqueMaxAngularVelocity;
    body.AddTorque(trans.Right() * ForcePower - body.AngularVelocity() * AngularVelocityDamping, _forceMode);
}

void TSR::ApplyTSRExplosionForce(Rigidbody& body, Vector3 from) const {
    body.AddExplosionForce(ForcePower, from, Size, _forceTypeProperties.ExplosionForceUpwardsModifier, _forceMode);
}

void TSR::ApplyTSRGravitationalAttraction(Rigidbody& body, Vector3 from, const Transform& trans) const {
    const Vector3 offset = IsProjected() ? trans.Forward() : body.Position() - from;
    // At the very centre there is no force at all, not even the damping.
    if (offset == Vector3::Zero) return;
    // Multiplying by the mass makes heavy and light bodies accelerate alike under a plain force.
    // With mass 2 and power 10, the strength is 5 at distance 2 and 1.25 at distance 4. A positive
    // power pushes away from the centre; attraction takes a negative one. A projected field has an
    // offset of length one, so its force does not fade.
    const Vector3 pull = Normalized(offset) * body.Mass() * ForcePower / LengthSquared(offset);
    body.AddForce(pull - body.Velocity() * VelocityDamping, _forceMode);
}

void TSR::StartDeformation(Rigidbody& body) {
    const Ref<NoiseDeformer> deformer = body.GetComponent<NoiseDeformer>();
    // A deformer that is already running is left alone, so repeated pushes do not set its strength
    // again.
    if (!deformer || deformer->globalMagnitude > 0) return;
    deformer->globalMagnitude = deformer->finalGlobalMagnitude;

    // One whose strength never rises above zero would be recorded at every push.
    const bool isRecorded = std::find(_rigidbody.begin(), _rigidbody.end(), &body) != _rigidbody.end();
    if (deformer->globalMagnitude > 0 || !isRecorded) _rigidbody.push_back(body);
}

void TSR::StopDeformations() {
    for (const Ref<Rigidbody>& body : _rigidbody) {
        // A recorded body may be gone by now or have no deformer any more; both cases are passed
        // over.
        const Ref<NoiseDeformer> deformer = body ? body->GetComponent<NoiseDeformer>() : nullptr;
        if (!deformer) continue;
        Log::Info("STOP DEFORMATION");
        StartRoutine(deformer->StopDeformer(true));
    }
}

}  // namespace Tessarine
