/*
 * Switches its object between its own layer and the Butterfly layer as the player changes form.
 * With createZone the object stays on the Butterfly layer, and a child with a copy of its collider
 * becomes the zone.
 */
#include "game/swarm/ButterflyCollider.h"

#include "core/extensions/SceneObjectExt.h"
#include "engine/physics/Collider.h"
#include "game/player/ButterflyZone.h"
#include "game/player/PlayerController.h"

using namespace engine;

void ButterflyCollider::Describe(TypeBuilder<ButterflyCollider>& type) {
    type.Field("createZone", &ButterflyCollider::createZone);
}

void ButterflyCollider::OnEnable() {
    PlayerController::OnPlayerButterflyChange += {this, &ButterflyCollider::ButterflyChange};
    // Recorded only once, because on a later enabling the object may already be on the Butterfly
    // layer.
    if (!defaultLayer) defaultLayer = Owner().Layer();
    if (createZone && !zone) CreateZone();
    // Catches up with any change of form that came while this was disabled and not subscribed.
    ButterflyChange();
}

void ButterflyCollider::OnDisable() {
    PlayerController::OnPlayerButterflyChange -= {this, &ButterflyCollider::ButterflyChange};
}

void ButterflyCollider::ButterflyChange() {
    Owner().SetLayer(createZone || PlayerController::isSwarm ? Layers::FromName("Butterfly") : defaultLayer.value());
}

void ButterflyCollider::CreateZone() {
    zone = sceneobjectExt::SetParent(SceneObject::Create("Zone"), GetTransform(), true);
    // A local scale of one makes the copied shape cover the same space as the original.
    zone->GetTransform().SetLocalScale(Vector3::One);
    zone->SetLayer(Layers::FromName("Wall Colliders"));
    if (const Ref<Collider> shape = GetComponent<Collider>()) {
        Component& copy = zone->AddComponent(shape->GetType());
        shape->GetType().Copy(&copy, shape.Get());
        if (const auto mesh = Ref(copy).As<MeshCollider>()) mesh->SetConvex(true);
    }
    zone->AddComponent<ButterflyZone>();
}
