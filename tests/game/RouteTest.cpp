#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "harness/Capture.h"
#include "harness/Devices.h"
#include "harness/Route.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class Routes : public GameTest, public testing::WithParamInterface<std::string> {
protected:
    Route::Hooks PictureHooks() {
        const char* folder = std::getenv("ROUTE_PICTURES");
        if (!folder) return {};
        std::filesystem::create_directories(folder);
        return {.runFrame = {}, .runLastFrame = [this, folder](int line) {
                    Capture(*this).Save(fmt::format("{}/{}-{:03}.png", folder, GetParam(), line));
                }};
    }

    VirtualPad pad;
};

TEST_P(Routes, PlaysToItsEnd) {
    Route::LoadScene(*this, GetParam());
    Route::Of(GetParam()).Play(*this, pad, PictureHooks());
}

INSTANTIATE_TEST_SUITE_P(, Routes, testing::ValuesIn(Route::SceneNames()),
                         [](const auto& scene) { return Route::TestName(scene.param); });

TEST_F(Routes, AFailureNamesTheLineAndWhereThePlayerIs) {
    Route::LoadScene(*this, "playground");
    for (const auto& [line, problem] : {std::pair{"go 0 900 timeout 1", "timed out"},
                                        {"expect not grounded", "does not hold"},
                                        {"expect is \"PLAYER#PlayerController.CurrentGroundY\" > 5", "does not hold"},
                                        {"go \"Nowhere\"", "Nowhere"},
                                        {"pipe \"Ledge\"", "not the mouth of a pipe"},
                                        {"wait 1 2", "unexpected"},
                                        {"dance", "unknown command"}}) {
        const Route route("broken.route", std::string("# First, settle.\nwait 0.5\n") + line);
        using testing::HasSubstr;
        EXPECT_THAT([&] { route.Play(*this, pad); },
                    testing::ThrowsMessage<Error>(
                        AllOf(HasSubstr("broken.route:3: "), HasSubstr(problem), HasSubstr("the player is at ("))));
    }
}

}  // namespace
