#pragma once

#include "engine/assets/Asset.h"

namespace engine {

/// A binary glTF file: its meshes and clips by name, and its nodes as a prefab. See docs/models.md.
class Model : public Asset {
public:
    /// Throws if the bytes are not a model that the game can use.
    void Load(std::string_view bytes);

    Asset* FindPart(const Type& wanted, std::string_view part) override;

private:
    std::vector<Ref<Asset>> parts;
};

}  // namespace engine
