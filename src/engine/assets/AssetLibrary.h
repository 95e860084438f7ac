#pragma once

#include "engine/assets/Asset.h"
#include "engine/types/Data.h"

namespace engine {

/// Owns every asset. The rest of the engine and the game go through `Assets` and `Resources`.
class AssetLibrary {
public:
    static Asset& Load(std::string_view path, const Type& wanted);
    static Asset& Create(const Type& type, const Object* owner);
    /// What a reference in data names: a file, or an asset written in place, which then belongs to `owner`.
    static Asset* Resolve(const Data& reference, const Type& wanted, const Object* owner);

    static void Destroy(Asset& asset);
    /// Around the loading of a scene: the terrain and the bakes that it has not asked for are let go.
    static void BeginScene();
    static void DestroyEarlierScenesFiles();
    /// Frees the assets that were destroyed or have lost their owner.
    static void FreeOrphans();
    static void FreeAll();

private:
    static Asset& LoadFile(const std::string& file, const Type& wanted);
};

}  // namespace engine
