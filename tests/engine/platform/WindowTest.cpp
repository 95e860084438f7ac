/*
 * Checks the size a window opens at for the room it has.
 */
#include <gtest/gtest.h>

#include "engine/platform/Window.h"

using namespace engine;

TEST(WindowSize, IsItsOwnWhereThatFitsAndElseTheLargestOfItsShapeThatDoes) {
    // In 1366 by 600 the height decides: 600 * 16 / 9 is 1066, rounded down. No room still gives 1
    // by 1.
    const std::pair<Vector2Int, Vector2Int> cases[] = {
        {{1920, 1080}, {1280, 720}}, {{1280, 720}, {1280, 720}},  {{640, 480}, {640, 360}},
        {{1366, 600}, {1066, 600}},  {{1279, 2000}, {1279, 719}}, {{0, 0}, {1, 1}},
    };
    for (const auto& [room, size] : cases) {
        const Vector2Int opening = Window::OpeningSize(room);
        EXPECT_EQ(opening, size) << "in " << room.x << "x" << room.y << ": " << opening.x << "x" << opening.y;
    }
}
