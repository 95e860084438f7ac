#include "core/extensions/SceneObjectExt.h"

#include "engine/platform/Application.h"

using namespace engine;

namespace sceneobjectExt {

SceneObject& SetName(SceneObject& object, std::string name) {
    object.SetName(std::move(name));
    return object;
}

SceneObject& SetPos(SceneObject& object, Vector3 pos, bool local) {
    if (local) object.GetTransform().SetLocalPosition(pos);
    else object.GetTransform().SetPosition(pos);
    return object;
}

SceneObject& SetRot(SceneObject& object, Quaternion rot, bool local) {
    if (local) object.GetTransform().SetLocalRotation(rot);
    else object.GetTransform().SetRotation(rot);
    return object;
}

SceneObject& SetScale(SceneObject& object, float x, float y, float z) {
    object.GetTransform().SetLocalScale({x, y, z});
    return object;
}

SceneObject& SetParent(SceneObject& object, Ref<Transform> parent, bool setToZero) {
    object.GetTransform().SetParent(parent, !setToZero);
    return object;
}

SceneObject& SetLayerToAll(SceneObject& object, LayerMask layermask) {
    object.SetLayer(static_cast<int>(layermask.bits));
    for (Transform* child : object.GetTransform().Children()) SetLayerToAll(child->Owner(), layermask);
    return object;
}

SceneObject& CopyAndParent(const SceneObject& object, bool onlyInEditor) {
    const Transform& original = object.GetTransform();
    SceneObject& clone = Instantiate(object);
    clone.GetTransform().SetLocalPose(original.Position(), original.Rotation(), original.WorldScale());
    return onlyInEditor && !Application::IsDevBuild() ? clone : SetParent(clone, original.Parent());
}

}  // namespace sceneobjectExt
