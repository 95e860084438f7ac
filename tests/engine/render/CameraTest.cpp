#include <gmock/gmock.h>

#include "engine/render/Camera.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

class CameraTest : public EngineTest {
protected:
    Camera& Show(std::string_view camera) {
        LoadSceneText(
            fmt::format(R"([{{"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10], "Camera": {}}}])", camera));
        return Find<Camera>("Eye");
    }
};

/// Where the projection puts a point of the world, from -1 to 1 across the window.
Vector3 ClipPlace(const Camera& camera, Vector3 point) {
    const Vector4 clip = camera.Projection() * camera.WorldToView() * WithW(point, 1);
    return {clip.x / clip.w, clip.y / clip.w, 0};
}

}  // namespace

// At 90 degrees a 16:9 window sees 10 up and 10 * 16 / 9 to the side of a point 10 in front. A narrower window keeps
// that width and sees more height; a wider one keeps the height.
TEST_F(CameraTest, AWindowNarrowerThanSixteenByNineKeepsItsWidthOfViewAndAWiderOneItsHeight) {
    struct Row {
        int width, height;
        Vector2 halfView;
    };
    const float wide = 10.0f * 16 / 9;
    for (const Row& row : {Row{360, 640, {wide, wide * 16 / 9}}, Row{480, 360, {wide, wide * 3 / 4}},
                           Row{640, 360, {wide, 10}}, Row{840, 360, {10.0f * 21 / 9, 10}}}) {
        ResizeWindow(row.width, row.height);
        const Camera& camera = Show(R"({"fieldOfView": 90})");
        const std::string aspect = fmt::format("{} by {}", row.width, row.height);
        const Vector3 corner{row.halfView.x, row.halfView.y, 0};

        EXPECT_TRUE(IsNear(camera.ViewportToWorldPoint({1, 1, 10}), corner)) << aspect;
        EXPECT_TRUE(IsNear(camera.WorldToViewportPoint(corner), {1, 1, 10})) << aspect;
        EXPECT_TRUE(IsNear(ClipPlace(camera, corner), {1, 1, 0})) << aspect << ": as it is drawn";
        const Ray ray = camera.ScreenPointToRay({float(row.width), float(row.height)});
        EXPECT_TRUE(IsNear(ray.direction, Normalized(corner - Vector3{0, 0, -10}))) << aspect << ": as it is picked";
        EXPECT_NEAR(camera.VerticalFieldOfView(), 2 * std::atan(row.halfView.y / 10) * Math::RadToDeg, 1e-3f);

        Camera& flat = Show(R"({"orthographic": true, "orthographicSize": 10})");
        EXPECT_TRUE(IsNear(flat.ViewportToWorldPoint({1, 1, 10}), corner)) << aspect << ", orthographic";
        EXPECT_TRUE(IsNear(ClipPlace(flat, corner), {1, 1, 0})) << aspect << ", orthographic";
    }
}
