#pragma once

#include "engine/assets/Prefab.h"
#include "engine/types/Data.h"

namespace engine {

/// One object as data describes it, with its prefabs, overrides and copies worked in. Nothing is created yet.
struct Blueprint {
    struct Part {
        std::string key;  ///< "Light" or "StateMachine:alarm".
        const Type* type = nullptr;
        std::vector<Data> layers;  ///< Read in order, the prefab's first.
        Component* built = nullptr;
    };

    struct LocalAsset {
        Data data;
        Asset* built = nullptr;
        bool building = false;
    };

    std::string name = "Object", tag;
    std::optional<int> layer;
    std::optional<bool> isStatic;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::One;

    std::vector<Part> parts;
    std::map<std::string, LocalAsset, std::less<>> assets;
    std::vector<std::unique_ptr<Blueprint>> children;
    Blueprint* parent = nullptr;
    SceneObject* built = nullptr;

    Part* FindPart(std::string_view key);
    /// By "Name" at any depth below this one, or by "Name/Child".
    Blueprint* FindBelow(std::string_view path);
    /// By "Child/Grandchild", which may hold "." and "..".
    Blueprint* Follow(std::string_view path);
};

/// Turns the JSON of scenes and prefabs into blueprints. It must outlive them: they point into its contexts.
class BlueprintReader {
public:
    using Resolver = std::function<Object*(const Data& reference, const Type& wanted)>;

    /// `resolver` is asked for the references in the data that the blueprints hold, when that is read.
    explicit BlueprintReader(Resolver resolver);
    ~BlueprintReader();

    /// The objects become the children of `scene`.
    void ReadScene(const Document& document, Blueprint& scene);
    void ReadPrefab(const Prefab& prefab, Blueprint& object);

private:
    class Scope;

    Data Enter(const std::string& file, const Json& root, std::vector<Data> arguments);
    void AddChildren(const Data& list, Blueprint& parent);
    void Apply(const Data& data, Blueprint& object, std::optional<Data> copy = {});
    void ApplyPrefab(const Data& name, Blueprint& object, std::vector<Data> arguments);
    void ApplyMember(const Data& member, Blueprint& object);
    void ApplyOverrides(const Data& overrides, Blueprint& object);

    Resolver resolve;
    std::vector<std::unique_ptr<Scope>> scopes;
    std::map<std::string, Ref<Prefab>, std::less<>> prefabs;
    int prefabDepth = 0;
    int objectCount = 0;
};

}  // namespace engine
