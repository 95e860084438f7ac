// Loads one scene without playing it, and writes what the game needs worked out ahead of time.
//
//     bake SCENE OUTPUT_FOLDER DEPFILE [EXTRA_DATA_FOLDER]

#include <set>

#include "core/text/Strings.h"
#include "engine/Engine.h"
#include "engine/assets/Scenes.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataReads.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/RegisterTypes.h"
#include "game/player/floatgrid/FloatGridManager.h"

using namespace engine;

namespace {

/// One file that is baked for every scene. A scene that has no use for it gets an empty one.
struct Product {
    std::string (*pathFor)(std::string_view sceneName);
    std::string (*bake)();
};

std::string BakeFloatGrid() {
    const auto manager = SceneObject::FindComponent<FloatGridManager>(true);
    if (!manager || manager->grid) return {};
    manager->ScanScene();
    return manager->grid->ToBytes();
}

std::string BakeNavMesh() {
    const auto surface = SceneObject::FindComponent<NavMeshSurface>(true);
    return surface && !surface->navMesh ? surface->Bake() : std::string();
}

constexpr Product Products[] = {{&FloatGrid::BakedPath, &BakeFloatGrid}, {&NavMesh::BakedPath, &BakeNavMesh}};

void Write(const std::string& path, std::string_view bytes) {
    if (!Files::Replace(path, bytes)) throw Error(path + " cannot be written");
}

std::string Escaped(std::string_view path) { return VelmoraCore::Text::ReplaceAll(path, " ", "\\ "); }

void Bake(const std::string& scene, const std::string& outputFolder, const std::string& depfile) {
    static std::set<std::string> inputs;
    Files::OnDataRead([](const std::string& path) { inputs.insert(path); });

    Application::SetPlaying(false);
    const Engine host({.headless = true, .seed = 0});
    game::RegisterTypes();
    if (!Scenes::LoadFile(scene)) throw Error("it does not load");

    std::string rule;
    for (const Product& product : Products) {
        const std::string path = outputFolder + "/" + product.pathFor(Scenes::ActiveName());
        Write(path, product.bake());
        rule += Escaped(path) + " ";
    }
    rule += ":";
    for (const std::string& input : inputs) {
        // A scene's place in the list changes nothing that is baked, and the list changes with every new scene.
        if (!input.ends_with("/build_list.json")) rule += " " + Escaped(input);
    }
    Write(depfile, rule + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        Log::Error("usage: bake SCENE OUTPUT_FOLDER DEPFILE [EXTRA_DATA_FOLDER]");
        return 2;
    }
    try {
        if (argc > 4) Files::AddDataFolder(argv[4]);
        Bake(argv[1], argv[2], argv[3]);
        return 0;
    } catch (const std::exception& error) {
        Log::Error("{}: {}", argv[1], error.what());
        return 1;
    }
}
