/*
 * Finds, makes, owns and frees assets. `Load` turns a path into a file and the file into one
 * asset, and remembers both steps; `Resolve` does the same for references in data and also makes
 * assets written in place. New assets go through `Create` into `assets`, which owns them, while
 * the maps hold only references that may go empty. `Destroy` merely expires the references to an
 * asset, and its memory goes later, in `FreeOrphans`. `BeginScene` has to come before a scene's
 * loading and `DestroyEarlierScenesFiles` after it, since the first clears the record that the
 * second goes by.
 */
#include "engine/assets/AssetLibrary.h"

#include <algorithm>
#include <set>

#include "engine/assets/Prefab.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

constexpr int MaxBaseDepth = 16;

struct FileFormat {
    std::string extension;
    const Type* type;
    Assets::Loader load;
};

// `hasOwner` tells an asset that never had an owner, which stays until it is destroyed, from one
// whose owner has gone and left `owner` empty.
struct OwnedAsset {
    std::unique_ptr<Asset> asset;
    Ref<Asset> alive;
    Ref<Object> owner;
    bool hasOwner;

    bool IsOrphan() const { return !alive || (hasOwner && !owner); }
};

/// A JSON asset's file. Assets written in place within it belong to `owner`.
class AssetFile : public Data::Context {
public:
    AssetFile(const Document& parsed, const Object* assetOwner) : document(parsed), owner(assetOwner) {}

    const std::string& File() const override { return document.File(); }
    const Json& Root() const override { return document.Root(); }
    Object* Resolve(const Data& reference, const Type& wanted) const override {
        return AssetLibrary::Resolve(reference, wanted, owner);
    }
    Data Top() const { return {Root(), *this}; }

private:
    const Document& document;
    const Object* owner;
};

std::vector<FileFormat> formats;
std::vector<OwnedAsset> assets;
std::map<std::string, Ref<Asset>, std::less<>> assetsByFile;
/// What has been asked for before, so that the disk is searched once.
std::map<std::pair<const Type*, std::string>, Ref<Asset>> answers;
// A map, because its elements stay in place: the recursion through bases still holds one document
// while it adds the next.
std::map<std::string, Document, std::less<>> baseDocuments;
/// The files of single scenes that have been asked for since the latest scene began to load.
std::set<std::string> sceneFilesInUse;

/// What the build makes for one scene is large, and of no use to the next.
bool BelongsToOneScene(std::string_view file) { return file.starts_with("terrain/") || file.starts_with("baked/"); }

// The first registered format whose extension fits is taken. The pointer goes into `formats`, so
// it holds only until another loader is added.
const FileFormat* FormatOf(std::string_view file) {
    for (const FileFormat& format : formats) {
        if (file.ends_with(format.extension)) return &format;
    }
    return nullptr;
}

/// Where files differ only in extension, the one that holds a `wanted` is meant, and otherwise the JSON one.
std::optional<std::string> FindFile(std::string_view path, const Type& wanted) {
    const std::string name(path);
    // A full file name is taken as it stands. Otherwise, if ".png" is registered for the wanted
    // type, "ui/icon" is tried as "ui/icon.png", then as "ui/icon.json", then with the extensions
    // of the other types in the order of their registration.
    if ((name.ends_with(".json") || FormatOf(name)) && Files::FindData(name)) return name;
    for (const FileFormat& format : formats) {
        if (format.type == &wanted && Files::FindData(name + format.extension)) return name + format.extension;
    }
    if (Files::FindData(name + ".json")) return name + ".json";
    for (const FileFormat& format : formats) {
        if (Files::FindData(name + format.extension)) return name + format.extension;
    }
    return std::nullopt;
}

std::string_view Stem(std::string_view file) {
    // Without a slash `rfind` gives `npos`, and adding one wraps to 0, so nothing is cut.
    // "ui/wall.old.png" becomes "wall.old".
    file.remove_prefix(file.rfind('/') + 1);
    return file.substr(0, file.rfind('.'));
}

const Document& BaseDocument(const Data& base, int depth) {
    // Depths 0 to 16 pass. A ring of bases, such as a file whose base names that file again, ends
    // here instead of recursing without end.
    if (depth > MaxBaseDepth) base.Fail("the asset is its own base");
    const std::string file = base.Text().ends_with(".json") ? base.Text() : base.Text() + ".json";
    if (!baseDocuments.contains(file)) {
        if (!Files::FindData(file)) base.Fail(file + " does not exist");
        baseDocuments.try_emplace(file, file, Files::ReadData(file));
    }
    return baseDocuments.at(file);
}

/// The type that an asset's JSON asks for, itself or through its bases.
const Type* DeclaredType(const Data& data, int depth = 0) {
    // The nearest type wins, so an asset may declare another type than its base does. The result
    // is null if neither it nor a base names one.
    if (const auto name = data.Find("type")) {
        const Type* type = TypeRegistry::Find(name->Text(), TypeOf<Asset>());
        if (!type) name->Fail(fmt::format("no asset type is called \"{}\"", name->Text()));
        return type;
    }
    const auto base = data.Find("base");
    return base ? DeclaredType(BaseDocument(*base, depth).Top(), depth + 1) : nullptr;
}

void ReadLayers(const Data& data, Asset& asset, int depth = 0) {
    // The deepest base is read first and the asset's own data last, so that nearer values replace
    // those of the base. Each base gets a context for its own file, but what is written in place
    // there still belongs to this asset.
    if (const auto base = data.Find("base")) {
        ReadLayers(AssetFile(BaseDocument(*base, depth), &asset).Top(), asset, depth + 1);
    }
    data.ReadLayer(asset.GetType(), &asset);
    // Once for the whole asset, after the last layer, and not for each base.
    if (depth == 0) data.FinishReading(asset.GetType(), &asset);
}

// These two types don't say what to make, so the data has to.
bool IsGeneral(const Type& wanted) { return &wanted == &TypeOf<Asset>() || &wanted == &TypeOf<Object>(); }

/// Makes an asset and fills it; one that fails to fill is destroyed again.
template <class Fill> Asset& CreateFilled(const Type& type, const Object* owner, Fill fill) {
    Asset& asset = AssetLibrary::Create(type, owner);
    try {
        fill(asset);
    } catch (...) {
        // This also empties the entry that `LoadFile` has made in `assetsByFile`, so the next
        // request reads the file again instead of getting a half-filled asset.
        AssetLibrary::Destroy(asset);
        throw;
    }
    return asset;
}

}  // namespace

Asset& AssetLibrary::LoadFile(const std::string& file, const Type& wanted) {
    // A file gives one asset, whatever type it is asked for as, and `Load` checks whether it fits.
    // An entry whose asset was destroyed is empty and counts as not loaded.
    if (const auto known = assetsByFile.find(file); known != assetsByFile.end() && known->second) return *known->second;

    // It is listed before it is read, so that assets may refer to each other.
    const auto list = [&](Asset& asset) {
        asset.assetName = Stem(file);
        asset.sourcePath = file;
        assetsByFile[file] = asset;
    };
    std::string bytes = Files::ReadData(file);
    if (const FileFormat* format = FormatOf(file)) {
        return CreateFilled(*format->type, nullptr, [&](Asset& asset) {
            list(asset);
            try {
                format->load(asset, std::move(bytes));
            } catch (const std::exception& error) {
                throw DataError(fmt::format("{}: {}", file, error.what()));
            }
        });
    }

    const Document document(file, bytes);
    const Type* type = DeclaredType(document.Top());
    // A file without a type becomes what the caller wants, or a prefab if the caller accepts any
    // asset.
    if (!type) type = IsGeneral(wanted) ? &TypeOf<Prefab>() : &wanted;
    return CreateFilled(*type, nullptr, [&](Asset& asset) {
        list(asset);
        if (auto* prefab = dynamic_cast<Prefab*>(&asset)) {
            // A prefab keeps its JSON, since its objects are built from it later and `document`
            // ends with this call.
            prefab->description = document.Root();
            prefab->file = file;
        } else {
            ReadLayers(AssetFile(document, &asset).Top(), asset);
        }
    });
}

Asset& AssetLibrary::Load(std::string_view path, const Type& wanted) {
    // The key holds the type and the whole path with its "#part", so one file may have several
    // answers.
    const std::pair question(&wanted, std::string(path));
    if (const auto known = answers.find(question); known != answers.end() && known->second) return *known->second;

    const std::size_t hash = path.find('#');
    const std::string_view part = hash == std::string_view::npos ? "" : path.substr(hash + 1);
    const auto file = FindFile(path.substr(0, hash), wanted);
    if (!file) throw DataError(fmt::format("{}: there is no such data file", path.substr(0, hash)));

    const auto accepts = wanted.GetTraits().accepts;
    Asset* asset = &LoadFile(*file, wanted);
    // "models/crate#Lid" asks the file's asset for its part "Lid". Without a part name the asset
    // itself is returned if it fits, and is otherwise asked for a nameless part of the wanted
    // type.
    if (!part.empty() || !accepts(asset)) asset = asset->FindPart(wanted, part);
    if (!asset || !accepts(asset)) {
        throw DataError(fmt::format("{} holds no {}{}{}", *file, wanted.Name(), part.empty() ? "" : " called ", part));
    }
    // Files of a single scene stay out of `answers`: a hit there returns early, the file would not
    // be noted as in use, and `DestroyEarlierScenesFiles` would destroy it under the new scene.
    // `assetsByFile` still prevents a second reading.
    if (BelongsToOneScene(*file)) sceneFilesInUse.insert(*file);
    else answers[question] = asset;
    return *asset;
}

Asset& AssetLibrary::Create(const Type& type, const Object* owner) {
    // The cast below relies on this check.
    if (!type.IsA(TypeOf<Asset>())) throw ArgumentError(type.Name() + " is not an asset");
    auto* asset = static_cast<Asset*>(type.Create());
    assets.push_back({std::unique_ptr<Asset>(asset), asset, const_cast<Object*>(owner), owner != nullptr});
    return *asset;
}

Asset* AssetLibrary::Resolve(const Data& reference, const Type& wanted, const Object* owner) {
    if (reference.Raw().IsObject()) {
        const Type* declared = DeclaredType(reference);
        // A declared type must be a kind of the wanted one, unless that is general. Without a
        // declared type the wanted one is made, which a general one cannot be.
        if (declared ? !declared->IsA(wanted) && !IsGeneral(wanted) : IsGeneral(wanted)) {
            reference.Fail(fmt::format("expected the \"type\" of some {}", wanted.Name()));
        }
        return &CreateFilled(declared ? *declared : wanted, owner, [&](Asset& asset) {
            asset.assetName = reference.Key();
            ReadLayers(reference, asset);
        });
    }
    std::string_view path = reference.Text();
    // Outside play, bakes are not loaded and such a reference is null.
    if (!Application::IsPlaying() && path.starts_with("baked/")) return nullptr;
    // A binding's "asset#member" asks for any object.
    if (&wanted == &TypeOf<Object>()) path = path.substr(0, path.find('#'));
    try {
        return &Load(path, wanted);
    } catch (const DataError& error) {
        reference.Fail(error.what());
    }
}

void AssetLibrary::Destroy(Asset& asset) { asset.ExpireReferences(); }

void AssetLibrary::BeginScene() { sceneFilesInUse.clear(); }

void AssetLibrary::DestroyEarlierScenesFiles() {
    // `Destroy` leaves the map's entries in place, so the loop may call it.
    for (const auto& [file, asset] : assetsByFile) {
        if (asset && BelongsToOneScene(file) && !sceneFilesInUse.contains(file)) Destroy(*asset);
    }
}

void AssetLibrary::FreeOrphans() {
    // Freeing an asset orphans those it owns. Its destructor may make or destroy others, so take it out first.
    while (std::any_of(assets.begin(), assets.end(), std::mem_fn(&OwnedAsset::IsOrphan))) {
        std::vector<std::unique_ptr<Asset>> orphans;
        for (OwnedAsset& entry : assets) {
            if (entry.IsOrphan()) orphans.push_back(std::move(entry.asset));
        }
        // The emptied entries go before `orphans` ends with this pass, so a destructor that adds
        // to `assets` disturbs no loop over it.
        std::erase_if(assets, [](const OwnedAsset& entry) { return !entry.asset; });
    }
}

void AssetLibrary::FreeAll() {
    // Newest first. Each entry is removed before its asset is freed, and whatever a destructor
    // adds is freed by a later round.
    while (!assets.empty()) {
        const std::unique_ptr<Asset> last = std::move(assets.back().asset);
        assets.pop_back();
    }
}

void Asset::Describe(TypeBuilder<Asset>& type) { type.Base<Object>(); }

Asset* Asset::FindPart(const Type&, std::string_view) { return nullptr; }

void TextAsset::Describe(TypeBuilder<TextAsset>& type) { type.Field("text", &TextAsset::text); }

Asset& Assets::Load(std::string_view path, const Type& wanted) { return AssetLibrary::Load(path, wanted); }

bool Assets::Exists(std::string_view path) {
    // Tells only that a file is there, not that it holds the named part or can be read.
    return FindFile(path.substr(0, path.find('#')), TypeOf<Asset>()).has_value();
}

Asset& Assets::Create(const Type& type, const Object* owner) { return AssetLibrary::Create(type, owner); }

Asset& Assets::Clone(const Asset& original, const Object* owner) {
    return CreateFilled(original.GetType(), owner, [&](Asset& copy) {
        copy.SetName(original.Name());
        original.GetType().Copy(&copy, &original);
        // The copied fields did not come through the reading of data, so the step that follows
        // reading is run here.
        if (const auto afterRead = original.GetType().GetTraits().afterRead) afterRead(&copy);
    });
}

void Assets::AddLoader(std::string_view extension, const Type& type, Loader loader) {
    // An extension that ends in a registered one is ignored, so the first loader stays.
    if (!FormatOf(extension)) formats.push_back({std::string(extension), &type, loader});
}

Asset* Resources::Load(std::string_view name, const Type& wanted) {
    const std::string path = fmt::format("resources/{}", name);
    try {
        // A missing resource gives null silently, a broken one null and a line in the log.
        return Assets::Exists(path) ? &Assets::Load(path, wanted) : nullptr;
    } catch (const DataError& error) {
        Log::Error("{}", error.what());
        return nullptr;
    }
}

std::vector<Asset*> Resources::LoadAll(const Type& wanted) {
    std::vector<Asset*> found;
    for (const std::string& file : Files::ListData("resources")) {
        if (!file.ends_with(".json")) continue;
        try {
            // The type is looked up before loading, so files of other types are not loaded and
            // those that declare none are passed over. A broken file is logged and the rest are
            // still tried.
            const Type* type = DeclaredType(Document(file, Files::ReadData(file)).Top());
            if (type && type->IsA(wanted)) found.push_back(&Assets::Load(file, wanted));
        } catch (const DataError& error) {
            Log::Error("{}", error.what());
        }
    }
    return found;
}

}  // namespace engine
