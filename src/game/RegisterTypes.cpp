#include "game/RegisterTypes.h"

#include "devtools/RegisterTypes.h"
#include "engine/types/TypeRegistry.h"

namespace game {

void RegisterTypes() {
    devtools::RegisterTypes();
    engine::TypeRegistry registry("Game");
}

}  // namespace game
