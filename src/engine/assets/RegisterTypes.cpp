/*
 * Fills the type registry with the maths, scene and asset types, adds the free functions of
 * Application and Scenes as namespaces, and gives Assets a loader for plain text extensions.
 */
#include "engine/assets/RegisterTypes.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Scenes.h"
#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "engine/platform/Application.h"
#include "engine/types/TypeRegistry.h"

namespace engine {

void RegisterKernelTypes(TypeRegistry& registry) {
    registry.Add<Vector2, Vector3, Vector4, Vector2Int, Vector3Int, Quaternion, Color, Color32, Bounds, Rect>();
    registry.Add<SceneObject, Component, Transform, Asset, TextAsset, Prefab>();
    registry.AddNamespace("engine.Application", [](TypeBuilder<void>& type) {
        type.Method("Quit", &Application::Quit);
        type.Property("isDevBuild", &Application::IsDevBuild);
    });
    registry.AddNamespace("engine.Scenes", [](TypeBuilder<void>& type) {
        // Load is overloaded, so the cast has to pick the build index version; a bare address
        // would be ambiguous.
        type.Method("Load", static_cast<void (*)(int)>(&Scenes::Load));
        type.Property("activeIndex", &Scenes::ActiveIndex);
    });

    for (const std::string_view extension : {".txt", ".ini", ".bytes"}) {
        // The downcast holds because the loader is registered together with TextAsset as the type
        // of its assets.
        Assets::AddLoader(extension, TypeOf<TextAsset>(), [](Asset& asset, std::string bytes) {
            static_cast<TextAsset&>(asset).text = std::move(bytes);
        });
    }
}

}  // namespace engine
