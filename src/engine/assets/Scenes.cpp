/*
 * Replaces the running scene with one built from a JSON document. Load only notes a build index;
 * LoadRequested takes it up later and goes through LoadFile, which, like LoadText, ends in
 * Replace. Replace builds the new scene first, then destroys the old one, sets the shared index,
 * name and owner, commits the builder and calls the listeners.
 */
#include "engine/assets/Scenes.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Memory.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/World.h"

namespace engine::Scenes {
namespace {

std::optional<int> requested;
int activeIndex = -1;
std::string activeName;
Ref<Asset> activeOwner;  ///< Owns the running scene's own assets.
std::vector<std::function<void(int)>> listeners;

std::string WithExtension(std::string_view path) {
    return std::string(path) + (path.ends_with(".json") ? "" : ".json");
}

// Without a slash, rfind gives npos and adding 1 wraps to 0, so nothing is cut off.
// "scenes/002-HUB 1.json" becomes "002-HUB 1".
std::string Stem(std::string_view file) {
    file.remove_prefix(file.rfind('/') + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

// The list is read on the first call and kept. If reading throws, the static stays uninitialised
// and the next call tries again.
const std::vector<std::string>& BuildList() {
    static const auto files = [] {
        const Document list("build_list.json", Files::ReadData("build_list.json"));
        std::vector<std::string> read;
        for (const Data& entry : list.Top().Elements()) read.push_back(WithExtension(entry.Text()));
        return read;
    }();
    return files;
}

/// The old scene goes only once the new one has been built without a fault.
void Replace(const Document& document, std::string name, int buildIndex) {
    AssetLibrary::BeginScene();
    Asset& owner = Assets::CreateForTheRun<Asset>();
    ObjectBuilder builder;
    try {
        builder.BuildScene(document, owner);
    } catch (...) {
        // Nothing of the running scene has been touched yet, so dropping the new owner is enough
        // before the fault goes on to the caller.
        DestroyImmediately(owner);
        throw;
    }
    Lifecycle::DestroyScene(false);
    DestroyImmediately(std::exchange(activeOwner, owner));
    AssetLibrary::DestroyEarlierScenesFiles();
    World::FinishDestruction();
    Memory::ReturnFreed();

    // Set before Commit, so that whatever it runs already sees the new index, name and start time.
    activeIndex = buildIndex;
    activeName = std::move(name);
    Time::state.sceneStart = Time::state.now;
    Log::Info("Loaded scene {}: {}", activeIndex, activeName);
    builder.Commit(nullptr);
    // Works on a copy: a listener may add another without upsetting the loop, and the added one is
    // first called at the next load.
    for (const auto& listener : std::vector(listeners)) World::Guarded(nullptr, [&] { listener(buildIndex); });
}

}  // namespace

void Load(int buildIndex) {
    if (buildIndex >= 0 && buildIndex < Count()) requested = buildIndex;
    else Log::Error("no scene has the build index {}", buildIndex);
}

void Load(std::string_view name) {
    for (int index = 0; index < Count(); ++index) {
        if (NameOf(index) == name || PathOf(index) == WithExtension(name)) return Load(index);
    }
    Log::Error("no scene in the build list is called \"{}\"", name);
}

int Count() { return CountOf(BuildList()); }
std::string PathOf(int buildIndex) { return buildIndex >= 0 && buildIndex < Count() ? BuildList()[buildIndex] : ""; }
std::string NameOf(int buildIndex) { return Stem(PathOf(buildIndex)); }

int ActiveIndex() { return activeIndex; }
const std::string& ActiveName() { return activeName; }

void OnLoaded(std::function<void(int)> listener) { listeners.push_back(std::move(listener)); }

bool LoadRequested() {
    // Cleared before loading, so a failed request is not repeated and one made during the load
    // waits for the next call.
    const auto index = std::exchange(requested, std::nullopt);
    return index && LoadFile(PathOf(*index));
}

bool LoadFile(std::string_view path) {
    return World::Guarded(nullptr, [&] {
        const std::string file = WithExtension(path);
        // Searches from the end, and a file that is not in the list leaves the index at -1.
        int index = Count() - 1;
        while (index >= 0 && BuildList()[index] != file) --index;
        Replace(Document(file, Files::ReadData(file)), Stem(file), index);
    });
}

bool LoadText(std::string_view json, std::string_view name, int buildIndex) {
    return World::Guarded(nullptr, [&] { Replace(Document(std::string(name), json), std::string(name), buildIndex); });
}

}  // namespace engine::Scenes
