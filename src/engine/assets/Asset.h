#pragma once

#include "engine/types/Type.h"

namespace engine {

/// Shared data. One that is loaded from a file is loaded once and stays for the run.
/// A JSON asset is an object with a "type" and that type's fields; "base" may name another JSON asset whose
/// fields are read first. Set up derived state in `OnAfterRead`, and release it in the destructor.
class Asset : public Object {
public:
    using RootType = Asset;

    static void Describe(TypeBuilder<Asset>& type);

    /// For a file, its name without folder or extension.
    const std::string& Name() const override { return assetName; }
    void SetName(std::string name) { assetName = std::move(name); }
    /// The path it was loaded by, with its extension; empty if it was made at run time.
    const std::string& SourcePath() const { return sourcePath; }

    /// For a file that holds several assets: what "path#part" names, or null. It is also asked, with an empty
    /// `part`, when a reference wants another type than this asset is.
    virtual Asset* FindPart(const Type& wanted, std::string_view part);

private:
    friend class AssetLibrary;

    std::string assetName, sourcePath;
};

/// The bytes of a .txt, .ini or .bytes file.
class TextAsset : public Asset {
public:
    std::string text;

    static void Describe(TypeBuilder<TextAsset>& type);
};

/// Paths are relative to the data folder. The extension may be left out.
namespace Assets {

/// Throws `DataError` if the file is missing, wrong or of another type.
Asset& Load(std::string_view path, const Type& wanted);
bool Exists(std::string_view path);
/// Lives as long as `owner`, or for the run if that is null.
Asset& Create(const Type& type, const Object* owner);
/// A new asset with the described fields of `original`.
Asset& Clone(const Asset& original, const Object* owner);

template <class T> T& Load(std::string_view path) { return static_cast<T&>(Load(path, TypeOf<T>())); }
template <class T> T& Create(const Object& owner) { return static_cast<T&>(Create(TypeOf<T>(), &owner)); }
template <class T> T& CreateForTheRun() { return static_cast<T&>(Create(TypeOf<T>(), nullptr)); }

/// Fills a new asset from a file's bytes. Whatever it throws is reported with the file's name.
using Loader = void (*)(Asset& asset, std::string bytes);
/// Files ending in `extension` (".glb") load as a `type`.
void AddLoader(std::string_view extension, const Type& type, Loader loader);

}  // namespace Assets

/// The assets in data/resources, which code asks for by name.
namespace Resources {

/// Null if there is none of that name, and after logging an error if it is broken.
Asset* Load(std::string_view name, const Type& wanted);
/// Every JSON resource of that type, in order of path.
std::vector<Asset*> LoadAll(const Type& wanted);

template <class T> Ref<T> Load(std::string_view name) { return static_cast<T*>(Load(name, TypeOf<T>())); }

template <class T> std::vector<Ref<T>> LoadAll() {
    std::vector<Ref<T>> found;
    for (Asset* asset : LoadAll(TypeOf<T>())) found.push_back(static_cast<T*>(asset));
    return found;
}

}  // namespace Resources
}  // namespace engine
