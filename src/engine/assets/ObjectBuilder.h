#pragma once

#include "engine/assets/Blueprint.h"

namespace engine {

/// Builds the objects of one scene or one prefab instance. All of them exist before the first field is read, so
/// references may point any way. Unless they are committed they are discarded with the builder, unseen.
class ObjectBuilder {
public:
    ObjectBuilder();
    ~ObjectBuilder();

    /// The scene's own assets belong to `sceneOwner`. Both throw `DataError`.
    void BuildScene(const Document& document, const Object& sceneOwner);
    SceneObject& BuildPrefab(const Prefab& prefab);

    void Commit(Transform* parent);

private:
    void Build();
    void Create(Blueprint& blueprint, SceneObject* parent);
    void ReadFields(Blueprint& blueprint);
    void FinishReading(Blueprint& blueprint);

    Object* Resolve(const Data& reference, const Type& wanted);
    Blueprint* FindNearest(std::string_view path) const;
    Asset* FindLocalAsset(std::string_view name, const Type& wanted);
    Asset& BuildLocalAsset(Blueprint& holder, Blueprint::LocalAsset& asset, const Type& wanted);
    const Object* OwnerOf(const Blueprint& blueprint) const;

    BlueprintReader reader;
    Blueprint top;              ///< Stands for the scene: its children are the roots.
    Blueprint* current = &top;  ///< Whose data is being read.
    const Object* topOwner = nullptr;
    std::vector<SceneObject*> roots;
};

}  // namespace engine
