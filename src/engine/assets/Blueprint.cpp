/*
 * Turns the JSON of a scene or prefab into a tree of blueprints, without creating objects. Each
 * use of a file enters a `Scope`, which supplies its parameters, and `Apply` then works in an
 * object's prefab, its own members and its copy's members, in that order, so that the later ones
 * win. Component and asset data is not read here but kept as `Data` that points into the scopes.
 * The limits on depth and number count over everything that one reader reads.
 */
#include "engine/assets/Blueprint.h"

#include <fmt/core.h>

#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

// These turn data that would expand for ever into an error.
constexpr int MaxPrefabDepth = 24;
constexpr int MaxObjects = 200'000;

void ApplyComponent(const Data& data, Blueprint& object) {
    const std::string& key = data.Key();
    // Null takes away a component that an earlier layer gave. If a later layer names it again, it
    // starts without the old layers.
    if (data.Raw().IsNull()) {
        std::erase_if(object.parts, [&](const Blueprint::Part& part) { return part.key == key; });
        return;
    }
    if (!object.FindPart(key)) {
        // "StateMachine:alarm" gives the type "StateMachine". The whole key tells parts apart, so
        // an object may have several components of one type.
        const std::string_view typeName = std::string_view(key).substr(0, key.find(':'));
        const Type* type = TypeRegistry::Find(typeName, TypeOf<Component>());
        // A type that cannot be created is refused, and so is the transform, whose values come
        // from "position", "rotation" and "scale".
        if (!type || !type->GetTraits().create || type == &TypeOf<Transform>()) {
            data.Fail(fmt::format("no component is called \"{}\"", typeName));
        }
        object.parts.push_back({key, type});
    }
    // A prefab's "Light" and its user's "Light" make one part with two layers, and the user's is
    // read second.
    object.FindPart(key)->layers.push_back(data);
}

void AddAssets(const Data& assets, Blueprint& object) {
    // A later asset of the same name replaces the earlier one whole; the two are not merged.
    for (const Data& asset : assets.Members())
        object.assets.insert_or_assign(asset.Key(), Blueprint::LocalAsset{asset});
}

}  // namespace

Blueprint::Part* Blueprint::FindPart(std::string_view key) {
    for (Part& part : parts) {
        if (part.key == key) return &part;
    }
    return nullptr;
}

Blueprint* Blueprint::FindBelow(std::string_view path) {
    // A match that starts right below this object comes before deeper ones, which are searched
    // child by child. An empty path or "." gives the object itself.
    if (Blueprint* child = Follow(path)) return child;
    for (const auto& child : children) {
        if (Blueprint* found = child->children.empty() ? nullptr : child->FindBelow(path)) return found;
    }
    return nullptr;
}

Blueprint* Blueprint::Follow(std::string_view path) {
    if (path.empty()) return this;
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    if (step == ".") return Follow(rest);
    if (step == "..") return parent ? parent->Follow(rest) : nullptr;
    for (const auto& child : children) {
        // Siblings may share a name. For "Leg/Foot" with two legs of which only the second has a
        // foot, the first try fails and the loop goes on to the second.
        if (Blueprint* found = child->name == step ? child->Follow(rest) : nullptr) return found;
    }
    return nullptr;
}

/// One use of one file, with the values that this use gives its parameters.
class BlueprintReader::Scope : public Data::Context {
public:
    Scope(const std::string& fileName, const Json& json, std::vector<Data> given, const Resolver& resolver)
        : file(fileName), root(json), arguments(std::move(given)), resolve(resolver) {
        // An argument that the file does not declare under "parameters" is an error, so a misspelt
        // name does not go unnoticed.
        for (const Data& list : arguments) {
            for (const Data& argument : list.Members()) {
                if (!Default(argument.Key())) argument.Fail(fmt::format("{} has no such parameter", file));
            }
        }
    }

    const std::string& File() const override { return file; }
    const Json& Root() const override { return root; }
    Object* Resolve(const Data& reference, const Type& wanted) const override { return resolve(reference, wanted); }

    std::optional<Data> Parameter(std::string_view name) const override {
        // A copy's values come before those of the object it is made from, and the file's default
        // is last.
        for (const Data& list : arguments) {
            if (const auto given = list.Find(name)) return given;
        }
        const Json* fallback = Default(name);
        if (!fallback) throw DataError(fmt::format("no parameter is called \"{}\"", name));
        // Searches the default's JSON text for a string that begins with "$", however deeply
        // nested, so a default cannot lead on to another parameter.
        if (fallback->Dump().find("\"$") != std::string::npos) throw DataError("a default cannot use a parameter");
        return Data(*fallback, *this);
    }

private:
    const Json* Default(std::string_view name) const {
        const Json* parameters = root.Find("parameters");
        return parameters ? parameters->Find(name) : nullptr;
    }

    const std::string& file;
    const Json& root;
    std::vector<Data> arguments;  ///< The first that names a parameter holds.
    const Resolver& resolve;
};

BlueprintReader::BlueprintReader(Resolver resolver) : resolve(std::move(resolver)) {}
// Defined here because destroying `scopes` needs the complete `Scope`, which the header only
// declares.
BlueprintReader::~BlueprintReader() = default;

Data BlueprintReader::Enter(const std::string& file, const Json& root, std::vector<Data> arguments) {
    // Scopes are held by pointer so that they keep their address as the vector grows, and are kept
    // as long as the reader, since blueprints hold data that refers to them.
    return {root, *scopes.emplace_back(std::make_unique<Scope>(file, root, std::move(arguments), resolve))};
}

void BlueprintReader::ReadScene(const Document& document, Blueprint& scene) {
    const Data top = Enter(document.File(), document.Root(), {});
    top.ExpectOnly({"parameters", "assets", "objects"});
    // The scene's own blueprint holds these, so a search upwards through the parents finds them
    // from every object.
    if (const auto assets = top.Find("assets")) AddAssets(*assets, scene);
    AddChildren(top["objects"], scene);
}

void BlueprintReader::ReadPrefab(const Prefab& prefab, Blueprint& object) {
    // Set first, so that a "name" in the prefab's data replaces it.
    object.name = prefab.Name();
    Apply(Enter(prefab.file, prefab.description, {}), object);
}

void BlueprintReader::AddChildren(const Data& list, Blueprint& parent) {
    const auto add = [&](const Data& data, std::optional<Data> copy) {
        if (++objectCount > MaxObjects) data.Fail("too many objects");
        Blueprint& child = *parent.children.emplace_back(std::make_unique<Blueprint>());
        // Set before `Apply`, as removing a child by an override goes through its parent.
        child.parent = &parent;
        Apply(data, child, copy);
    };
    for (const Data& data : list.Elements()) {
        if (data.Raw().IsNull()) continue;
        // One entry makes an object for each element of "copies", and none if the list is empty.
        if (const auto copies = data.Find("copies")) {
            for (const Data& copy : copies->Elements()) add(data, copy);
        } else {
            add(data, std::nullopt);
        }
    }
}

void BlueprintReader::Apply(const Data& data, Blueprint& object, std::optional<Data> copy) {
    std::vector<Data> arguments;
    // The copy's arguments go first because the first list that names a parameter holds.
    if (copy && copy->Find("with")) arguments.push_back((*copy)["with"]);
    if (data.Find("with")) arguments.push_back(data["with"]);
    if (const auto prefab = data.Find("prefab")) ApplyPrefab(*prefab, object, std::move(arguments));
    else if (!arguments.empty()) arguments.front().Fail("only a prefab takes parameters");

    for (const Data& member : data.Members()) ApplyMember(member, object);
    if (!copy) return;
    // A copy may be just a position: [4, 0, 2] replaces the position given so far and leaves all
    // else as it is.
    if (copy->Raw().IsArray()) return copy->Read(object.position);
    for (const Data& member : copy->Members()) ApplyMember(member, object);
}

void BlueprintReader::ApplyPrefab(const Data& name, Blueprint& object, std::vector<Data> arguments) {
    // Counts nesting, not uses, as it is taken back at the end: 24 prefabs within each other pass
    // and the next one fails.
    if (++prefabDepth > MaxPrefabDepth) name.Fail("the prefab contains itself");
    // This reference stays valid while nested prefabs add entries, as a map does not move its
    // elements.
    Ref<Prefab>& prefab = prefabs[name.Text()];
    try {
        // "Lamp" means "prefabs/Lamp" if that exists, and the plain path only if that alone does.
        // If neither exists, the error names the one in the folder.
        const std::string inFolder = "prefabs/" + name.Text();
        if (!prefab)
            prefab =
                Assets::Load<Prefab>(!Assets::Exists(inFolder) && Assets::Exists(name.Text()) ? name.Text() : inFolder);
    } catch (const DataError& error) {
        name.Fail(error.what());
    }
    object.name = prefab->Name();
    Apply(Enter(prefab->file, prefab->description, std::move(arguments)), object);
    --prefabDepth;
}

void BlueprintReader::ApplyMember(const Data& member, Blueprint& object) {
    const std::string& key = member.Key();
    // These have been used elsewhere: the first two by `Apply`, "copies" by `AddChildren` and
    // "parameters" by `Scope`.
    if (key == "prefab" || key == "with" || key == "copies" || key == "parameters") return;

    // What is none of the fixed keys but begins with a capital letter is a component. The cast is
    // there because `isupper` is undefined for negative values.
    if (key == "name") object.name = member.Text();
    else if (key == "tag") object.tag = member.Text();
    else if (key == "layer") object.layer = Layers::Read(member);
    else if (key == "active") member.Read(object.active);
    else if (key == "static") member.Read(object.isStatic);
    else if (key == "position") member.Read(object.position);
    else if (key == "rotation") member.Read(object.rotation);
    else if (key == "scale") member.Read(object.scale);
    else if (key == "assets") AddAssets(member, object);
    else if (key == "children") AddChildren(member, object);
    else if (key == "overrides") ApplyOverrides(member, object);
    else if (!key.empty() && std::isupper(static_cast<unsigned char>(key[0]))) ApplyComponent(member, object);
    else member.Fail(fmt::format("an object has no \"{}\"", key));
}

void BlueprintReader::ApplyOverrides(const Data& overrides, Blueprint& object) {
    for (const Data& change : overrides.Members()) {
        Blueprint* target = change.Key().starts_with('.') ? nullptr : object.FindBelow(change.Key());
        // An override reaches only below its object: not the object itself, nor anything by way of
        // "..".
        if (!target || target == &object || change.Key().find("..") != std::string::npos) {
            change.Fail(fmt::format("{} has no child \"{}\"", object.name, change.Key()));
        }
        // Null removes the child. It is found by address, since its siblings may have the same
        // name.
        if (!change.Raw().IsNull()) Apply(change, *target);
        else std::erase_if(target->parent->children, [&](const auto& child) { return child.get() == target; });
    }
}

}  // namespace engine
