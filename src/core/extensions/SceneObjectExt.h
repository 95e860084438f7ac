#pragma once

#include "engine/scene/SceneObject.h"

/// The setters return the object they were given, so that calls can be nested.
namespace sceneobjectExt {

using engine::SceneObject;

SceneObject& SetName(SceneObject& object, std::string name);
SceneObject& SetPos(SceneObject& object, engine::Vector3 pos, bool local = false);
SceneObject& SetRot(SceneObject& object, engine::Quaternion rot, bool local = false);
SceneObject& SetScale(SceneObject& object, float x, float y, float z);
/// With `setToZero` the local pose is kept, which puts a new object on its parent's origin; else the world pose is.
SceneObject& SetParent(SceneObject& object, engine::Ref<engine::Transform> parent, bool setToZero = false);
/// For the object and all below it. The mask's raw value is taken as the number of the layer.
SceneObject& SetLayerToAll(SceneObject& object, engine::LayerMask layermask);

/// Returns a clone, made a sibling of the original unless `onlyInEditor` is set in a release build.
SceneObject& CopyAndParent(const SceneObject& object, bool onlyInEditor = false);

template <class T> T& GetOrAdd(SceneObject& object) {
    const engine::Ref<T> existing = object.GetComponent<T>();
    return existing ? *existing : object.AddComponent<T>();
}

}  // namespace sceneobjectExt
