/*
 * Makes real objects from blueprints in three passes over the tree: `Create` makes objects and
 * components, `ReadFields` fills them, and `FinishReading` completes them. While fields are read,
 * the reader's contexts call back into `Resolve`, which looks for names outward from `current`,
 * the blueprint whose data is in hand. New objects stay dormant in `roots` until `Commit`, and if
 * an error comes first the destructor discards them.
 */
#include "engine/assets/ObjectBuilder.h"

#include <fmt/core.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/scene/Lifecycle.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

Component* FindComponent(Blueprint& blueprint, std::string_view key) {
    // Keys from the data come first, as in "StateMachine:alarm". The type's name then finds
    // components that the data does not list, such as those added because another requires them.
    if (const Blueprint::Part* part = blueprint.FindPart(key)) return part->built;
    const Type* type = TypeRegistry::Find(key, TypeOf<Component>());
    return type ? blueprint.built->GetComponent(*type).Get() : nullptr;
}

/// The object itself or the component of it that a reference means; `detail` is what follows its '#'.
Object* Select(Blueprint& blueprint, std::string_view detail, const Type& wanted) {
    if (&wanted == &TypeOf<SceneObject>()) return blueprint.built;
    if (&wanted != &TypeOf<Object>()) {
        // Without a detail this is the object's component of the wanted type. One named by the
        // detail may be of another type, which `Resolve` checks.
        return detail.empty() ? blueprint.built->GetComponent(wanted).Get() : FindComponent(blueprint, detail);
    }
    // A binding, whose detail ends in a member: "Light.intensity", or just "active" for the object itself.
    const std::size_t dot = detail.rfind('.');
    // "Light.intensity" gives the component "Light". "active" has no dot and names no component,
    // so the object itself is meant, while an unknown name before a dot gives null.
    Component* component = FindComponent(blueprint, detail.substr(0, dot));
    return component || dot != std::string_view::npos ? static_cast<Object*>(component) : blueprint.built;
}

}  // namespace

ObjectBuilder::ObjectBuilder()
    : reader([this](const Data& reference, const Type& wanted) { return Resolve(reference, wanted); }) {}

ObjectBuilder::~ObjectBuilder() {
    if (!roots.empty()) Lifecycle::Discard(roots);
}

void ObjectBuilder::BuildScene(const Document& document, const Object& sceneOwner) {
    // Set before building, because assets held by `top`, which has no object, get this owner.
    topOwner = &sceneOwner;
    reader.ReadScene(document, top);
    Build();
}

SceneObject& ObjectBuilder::BuildPrefab(const Prefab& prefab) {
    Blueprint& instance = *top.children.emplace_back(std::make_unique<Blueprint>());
    instance.parent = &top;
    reader.ReadPrefab(prefab, instance);
    Build();
    return *instance.built;
}

// `roots` is emptied as it is handed over, which leaves the destructor nothing to discard.
void ObjectBuilder::Commit(Transform* parent) { Lifecycle::Commit(std::exchange(roots, {}), parent); }

void ObjectBuilder::Build() {
    for (const auto& root : top.children) Create(*root, nullptr);
    ReadFields(top);
    FinishReading(top);
}

void ObjectBuilder::Create(Blueprint& blueprint, SceneObject* parent) {
    SceneObject& object = Lifecycle::CreateDormant(blueprint.name, parent);
    // Listed at once, so that the object is discarded if a later step throws.
    if (!parent) roots.push_back(&object);
    blueprint.built = &object;
    object.SetTag(blueprint.tag);
    // What the data leaves out comes from the parent: under a parent on layer 3 a child without a
    // layer gets 3, and a root gets 0.
    object.SetLayer(blueprint.layer.value_or(parent ? parent->Layer() : 0));
    object.SetStatic(blueprint.isStatic.value_or(parent && parent->IsStatic()));
    object.SetActive(blueprint.active);
    object.GetTransform().SetLocalPose(blueprint.position, Normalized(blueprint.rotation), blueprint.scale);

    for (Blueprint::Part& part : blueprint.parts) part.built = &Lifecycle::Attach(object, *part.type);
    // A loop of its own, so that all components the data lists are there before the required ones
    // are added.
    for (const Blueprint::Part& part : blueprint.parts) Lifecycle::AddRequiredComponents(object, *part.type);
    for (const auto& child : blueprint.children) Create(*child, &object);
}

void ObjectBuilder::ReadFields(Blueprint& blueprint) {
    // The object's own parts are read before the recursion moves `current` on to the children.
    current = &blueprint;
    for (const Blueprint::Part& part : blueprint.parts) {
        for (const Data& layer : part.layers) layer.ReadLayer(*part.type, part.built);
    }
    for (const auto& child : blueprint.children) ReadFields(*child);
}

void ObjectBuilder::FinishReading(Blueprint& blueprint) {
    // Those that nothing refers to are checked all the same.
    for (auto& [name, asset] : blueprint.assets) BuildLocalAsset(blueprint, asset, TypeOf<Asset>());
    // A part has at least one layer, since `ApplyComponent` adds one whenever it adds a part.
    for (const Blueprint::Part& part : blueprint.parts) part.layers.back().FinishReading(*part.type, part.built);
    for (const auto& child : blueprint.children) FinishReading(*child);
}

Object* ObjectBuilder::Resolve(const Data& reference, const Type& wanted) {
    // What is not text is an asset written in place, and belongs to the object whose data is being
    // read.
    if (!reference.Raw().IsText()) return AssetLibrary::Resolve(reference, wanted, OwnerOf(*current));

    const std::string_view text = reference.Text();
    const std::size_t hash = text.find('#');
    const std::string_view detail = hash == std::string_view::npos ? "" : text.substr(hash + 1);
    std::string_view path = text.substr(0, hash);
    // With "lamp" given as "Hall/Lamp", "$lamp#Light" becomes the path "Hall/Lamp" with the detail
    // "Light". A parameter that is null makes the reference null, without an error.
    if (path.starts_with('$')) {
        const Data argument = reference.GetContext().Parameter(path.substr(1)).value_or(reference);
        if (argument.Raw().IsNull()) return nullptr;
        path = argument.Text();
    }

    Object* found = nullptr;
    const bool wantsAsset = wanted.IsA(TypeOf<Asset>());
    if (path.starts_with('@')) {
        found = FindLocalAsset(path.substr(1), wanted);
    } else if (Blueprint* blueprint = wantsAsset ? nullptr : FindNearest(path)) {
        found = Select(*blueprint, detail, wanted);
    } else if (wantsAsset || (&wanted == &TypeOf<Object>() && Assets::Exists(path))) {
        // The reference's own text is the parameter's name here, so the path it stands for is
        // loaded directly.
        if (text.starts_with('$')) return &Assets::Load(path, wanted);
        return AssetLibrary::Resolve(reference, wanted, nullptr);
    }
    if (!found || !wanted.GetTraits().accepts(found)) {
        reference.Fail(fmt::format("\"{}\" names no {} near {}", text, wanted.Name(), current->name));
    }
    return found;
}

Blueprint* ObjectBuilder::FindNearest(std::string_view path) const {
    Blueprint* found = nullptr;
    if (path.empty() || path.starts_with('.')) {
        found = current->Follow(path);
    } else {
        for (Blueprint* scope = current; scope && !found; scope = scope->parent) {
            // Goes outward, at each level trying the object itself and then all below it, so the
            // nearest match wins. `top` is left out because it is no object, yet has the default
            // name "Object".
            found = scope != &top && scope->name == path ? scope : scope->FindBelow(path);
        }
    }
    // ".." from a root leads to `top`, for which no object is built.
    return found == &top ? nullptr : found;
}

Asset* ObjectBuilder::FindLocalAsset(std::string_view name, const Type& wanted) {
    // An inner object's asset hides one of the same name further out.
    for (Blueprint* holder = current; holder; holder = holder->parent) {
        const auto found = holder->assets.find(name);
        if (found != holder->assets.end()) return &BuildLocalAsset(*holder, found->second, wanted);
    }
    return nullptr;
}

Asset& ObjectBuilder::BuildLocalAsset(Blueprint& holder, Blueprint::LocalAsset& asset, const Type& wanted) {
    if (asset.built) return *asset.built;
    // `building` stays set, but a finished asset has returned above. Arriving here a second time
    // therefore means that the asset is needed for its own making, as when two assets name each
    // other.
    if (std::exchange(asset.building, true)) asset.data.Fail("the asset refers to itself");
    // References inside the asset are looked up from the object that declares it, which also
    // becomes its owner, and not from the one that happens to use it first.
    Blueprint* const user = std::exchange(current, &holder);
    asset.built = dynamic_cast<Asset*>(Resolve(asset.data, wanted));
    current = user;
    if (!asset.built) asset.data.Fail("expected an asset");
    return *asset.built;
}

const Object* ObjectBuilder::OwnerOf(const Blueprint& blueprint) const {
    return blueprint.built ? blueprint.built : topOwner;
}

SceneObject& Instantiate(const Prefab& prefab, Ref<Transform> parent) {
    ObjectBuilder builder;
    SceneObject& instance = builder.BuildPrefab(prefab);
    // Only now does the instance leave the builder; had building thrown, it would have been
    // discarded.
    builder.Commit(parent.Get());
    return instance;
}

}  // namespace engine
