// Loads one scene without playing it, and writes what the game needs worked out ahead of time.
//
//     bake SCENE OUTPUT_FOLDER DEPFILE [EXTRA_DATA_FOLDER]

#include "DataDependencies.h"
#include "engine/Engine.h"
#include "engine/assets/Scenes.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/platform/Application.h"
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

void Bake(const std::string& scene, const std::string& outputFolder, const std::string& depfile) {
    const tools::DataDependencies inputs;
    Application::SetPlaying(false);
    const Engine host({.headless = true, .seed = 0});
    game::RegisterTypes();
    if (!Scenes::LoadFile(scene)) throw Error("it does not load");

    std::vector<std::string> outputs;
    for (const Product& product : Products) {
        outputs.push_back(outputFolder + "/" + product.pathFor(Scenes::ActiveName()));
        tools::WriteFile(outputs.back(), product.bake());
    }
    inputs.WriteRule(depfile, outputs);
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
