#pragma once

#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;      ///< Away from the surface, toward what was cast.
    float distance = 0;  ///< How far the ray or the shape travelled.

    /// The transform of the collider's rigid body if it has one, otherwise the collider's own.
    Transform& BodyTransform() const;
};

/// Questions about the colliders as they stand now. Directions need not be of unit length; a zero one hits nothing.
/// Meshes are hit from both sides.
namespace Physics {

enum class Triggers { Collide, Ignore };

inline constexpr Vector3 Gravity{0, -9.81f, 0};
/// Every layer but "Ignore Raycast".
inline constexpr LayerMask DefaultLayers = ~LayerMask::Of(2);

/// Where a query that finds many things puts them. A vector is emptied and grows as needed; an array or a span takes
/// as many as fit.
template <class T> class Results {
public:
    Results(std::vector<T>& list) : growing(&list) {}
    Results(std::span<T> buffer) : fixed(buffer) {}
    template <std::size_t N> Results(std::array<T, N>& buffer) : fixed(buffer) {}

    /// Returns how many were taken.
    int Take(std::span<const T> found) const {
        if (growing) return growing->assign(found.begin(), found.end()), CountOf(found);
        if (found.size() > fixed.size()) found = found.first(fixed.size());
        for (std::size_t i = 0; i < found.size(); ++i) fixed[i] = found[i];
        return CountOf(found);
    }

private:
    std::vector<T>* growing = nullptr;
    std::span<T> fixed;
};

// The nearest hit. Whatever the ray or the shape overlaps at its start is passed over.

std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Math::Infinity,
                                  LayerMask layers = DefaultLayers, Triggers triggers = Triggers::Collide);
std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                     float maxDistance = Math::Infinity, LayerMask layers = DefaultLayers,
                                     Triggers triggers = Triggers::Collide);
/// `a` and `b` are the centres of the capsule's two ends.
std::optional<RaycastHit> CapsuleCast(Vector3 a, Vector3 b, float radius, Vector3 direction,
                                      float maxDistance = Math::Infinity, LayerMask layers = DefaultLayers,
                                      Triggers triggers = Triggers::Collide);

// One hit for each collider on the way, nearest first; they return the count. A collider that the sphere or capsule
// overlaps at its start is a hit at distance zero, with the start as its point and a normal against the direction.

int RaycastAll(Vector3 origin, Vector3 direction, Results<RaycastHit> hits, float maxDistance = Math::Infinity,
               LayerMask layers = DefaultLayers, Triggers triggers = Triggers::Collide);
int CapsuleCastAll(Vector3 a, Vector3 b, float radius, Vector3 direction, Results<RaycastHit> hits,
                   float maxDistance = Math::Infinity, LayerMask layers = DefaultLayers,
                   Triggers triggers = Triggers::Collide);

// The colliders that the shape overlaps, in order of creation; they return the count.

int OverlapSphere(Vector3 center, float radius, Results<Ref<Collider>> colliders, LayerMask layers = LayerMask::All(),
                  Triggers triggers = Triggers::Collide);
int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion rotation, Results<Ref<Collider>> colliders,
               LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Collide);

/// Whether things on these two layers block and trigger each other, as data/physics.json has it.
bool LayersCollide(int a, int b);

/// How many colliders and rigid bodies are in the world, for finding leaks.
int ColliderCount();
int BodyCount();

}  // namespace Physics
}  // namespace engine
