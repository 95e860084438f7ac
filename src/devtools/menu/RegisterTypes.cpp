/*
 * Adds DMSettings to the given registry and hands the application two DM functions, one for the
 * phase before the first scene and one for the phase after it.
 */
#include "devtools/menu/RegisterTypes.h"

#include "devtools/menu/DM.h"
#include "devtools/menu/DMSettings.h"
#include "engine/platform/Application.h"

using namespace engine;

namespace Kestrom {

void RegisterMenuTypes(TypeRegistry& registry) {
    registry.Add<DMSettings>();
    Application::AtStartup(Application::Phase::BeforeFirstScene, &DM::InitializeBeforeSceneLoad);
    Application::AtStartup(Application::Phase::AfterFirstScene, &DM::InitializeAfterSceneLoad);
}

}  // namespace Kestrom
