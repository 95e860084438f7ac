/*
 * Runs the engine, registering the types before the start, and turns a standard exception into
 * exit code 1.
 */
#include <exception>

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "game/RegisterTypes.h"

int main() {
    try {
        engine::Engine host({});
        game::RegisterTypes();
        host.Start(0);
        host.Run();
        return 0;
    } catch (const std::exception& error) {
        engine::Log::Error("{}", error.what());
        return 1;
    }
}
