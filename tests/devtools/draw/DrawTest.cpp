/*
 * Checks the debug drawing by rendering real frames and measuring the brightness of the pictures,
 * and by reading the points and chains of the shapes directly. Shapes last for the current frame
 * unless held, so Sketch hands the drawing code to a Sketcher component, which runs it inside the
 * frame that is captured. Ink then turns a square in world units into pixels and measures it. Show
 * must come first, since it loads the camera and the object that switches drawing on or off. The
 * triangulator is tested by itself on the same L-shaped outline that the picture test fills.
 */
#include "devtools/draw/DRAW.h"
#include "devtools/draw/Triangulator.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

using Shape = DRAW::Shape;

// Runs its function in the next frame and never again, so a shape seen in a later frame was held
// and not drawn anew.
struct Sketcher : Component {
    std::function<void()> sketch;

    void OnFrame() {
        // The member is emptied before the call, and the temporary keeps the function alive while
        // it runs.
        if (sketch) std::exchange(sketch, {})();
    }
};

/// Looks at a plane of 64 by 36 units, twenty pixels to the unit.
struct DebugDrawing : GameTest {
    // The orthographic size of 18 is half the height, which gives the 36 units. Braces are doubled
    // because fmt reads the text as a format.
    void Show(bool enable = true) {
        LoadSceneText(fmt::format(R"([
            {{"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "Camera": {{"orthographic": true, "orthographicSize": 18, "clear": "Color", "nearClip": 0.3}}}},
            {{"EnableDRAW": {{"enable": {}}}}}])",
                                  enable));
    }

    Picture Sketch(std::function<void()> sketch) {
        SceneObject::Create("Sketcher").AddComponent<Sketcher>().sketch = std::move(sketch);
        return Capture(*this);
    }

    // Gives the mean red, green and blue added up, so black is 0 and full white is 3. At twenty
    // pixels to the unit, half of a square of the given size is size * 10 pixels.
    static float Ink(const Picture& picture, Vector3 center, float size) {
        const Vector3 pixel = Camera::Main()->WorldToScreenPoint(center);
        const Color mean = picture.Mean({pixel.x - size * 10, pixel.y - size * 10, size * 20, size * 20});
        return mean.r + mean.g + mean.b;
    }

    // Figures made of separate strokes are linked through SubShape; this counts the head and all
    // that hang from it.
    static int ChainLength(const Shape& head) { return 1 + (head.SubShape() ? ChainLength(*head.SubShape()) : 0); }
};

// Six corners, counter-clockwise, with the first repeated to close the line. Users that want the
// bare outline pass a count of 6.
const std::vector<Vector3> LShape{{-3, -3, 0}, {3, -3, 0}, {3, -1, 0}, {-1, -1, 0},
                                  {-1, 3, 0},  {-3, 3, 0}, {-3, -3, 0}};

}  // namespace

TEST_F(DebugDrawing, EveryBuilderBothFillsAndBothTextsShowForOneFrame) {
    Show();
    // Starting at half the length backwards centres each arrow or vector on its cell.
    const Vector3 across{6, 5, 0}, back = across / -2;
    const auto pixel = [](Vector3 at) { return XY(Camera::Main()->WorldToScreenPoint(at)); };
    // The position in this list decides the cell. The checks further down look at 3 (the filled
    // circle) and 16 (the filled L), so a figure inserted earlier would shift them.
    const std::function<void(Vector3)> figures[] = {
        [&](Vector3 at) { DRAW::Vector(at + back, across).SetColor(Color::Red); },
        [&](Vector3 at) { DRAW::GapVector(at + back, across, 3); },
        [&](Vector3 at) { DRAW::DotVector(at + back, across, 1, 0.5f); },
        [&](Vector3 at) { DRAW::Circle(at, 3).SetColor(Color::Cyan).Fill(); },
        [&](Vector3 at) { DRAW::MultiCircle(at, 3, 3, 0.8f); },
        [&](Vector3 at) { DRAW::ZappCircle(at, 3, 1); },
        [&](Vector3 at) { DRAW::Arc(at, 3, 0.7f); },
        [&](Vector3 at) { DRAW::Zapp(at + back, across, 11, 0.6f, 8); },
        [&](Vector3 at) { DRAW::Arrow(at + back, across, 2).Fill(); },
        [&](Vector3 at) { DRAW::ZappArrow(at + back, across, 2, 9, 0.5f, 6, true); },
        [&](Vector3 at) { DRAW::TwoWayArrow(at + back, across, 2); },
        [&](Vector3 at) {
            DRAW::Rectangle(at, {5, 3}, 20).SetColor({1, 0.9f, 0}).Fill(0.6f, true);
        },
        [&](Vector3 at) {
            DRAW::GapRectangle(at, {6, 4}, 2);
        },
        [&](Vector3 at) {
            DRAW::ZappRectangle(at, {6, 5}, 9, 0.4f, 5);
        },
        [&](Vector3 at) {
            DRAW::Triangle(XY(at + back), XY(at - back), XY(at) + Vector2{2, -3});
        },
        [&](Vector3 at) { DRAW::Box(at + back, at - back + Vector3::Forward); },
        [&](Vector3 at) { DRAW::Line(7, [&](int i) { return at + LShape[i]; }).SetColor(Color::Green).TriFill(); },
        [&](Vector3 at) {
            Transform& place = SceneObject::Create("Place").GetTransform();
            place.SetLocalPose(at, Quaternion::Euler(20, 30, 0), Vector3::One * 4);
            DRAW::Polygons(Mesh::Of(Mesh::Shape::Box), &place);
        },
        [&](Vector3 at) { DRAW::ScreenPoint(pixel(at), 2, 20); },
        [&](Vector3 at) {
            DRAW::ScreenRect(pixel(at), {100, 60});
        },
        [&](Vector3 at) {
            DRAW::Circle({pixel(at).x, pixel(at).y, 0}, 50, 24).ToScreen().Fill();
        },
        [&](Vector3 at) { DRAW::Text("Text", at, Color::Clear, 2.5f); },
        [&](Vector3 at) { DRAW::GUI_Text("GUI", at, Color::Magenta, 2.5f); },
        [&](Vector3 at) {
            DRAW::Ray(at + Vector3{3, 0, 0}, at + Vector3{3, 0.001f, 0});
        },
    };
    // Eight columns, 8 units apart, and rows 11 units apart. The row uses integer division: figure
    // 9 gets 9 % 8 * 8 - 28 = -20 and 11 - 9 / 8 * 11 = 0.
    const auto cell = [](int i) { return Vector3{i % 8 * 8 - 28.0f, 11.0f - i / 8 * 11, 0}; };
    const Picture drawn = Sketch([&] {
        for (int i = 0; i < CountOf(figures); ++i) figures[i](cell(i));
    });
    // Setting the variable to a file path keeps the picture for a look by eye.
    if (const char* path = std::getenv("DRAW_PICTURE")) drawn.Save(path);

    // The square of 7 units stays inside a cell 8 units wide, so a neighbour cannot supply the
    // ink. The threshold is low because thin lines cover few pixels. The text asked for in
    // Color::Clear must show as well.
    for (int i = 0; i < CountOf(figures); ++i) EXPECT_GT(Ink(drawn, cell(i), 7), 0.002f) << "figure " << i;
    // The default fill has an opacity of 0.3. Cyan lights two channels and gives 0.6; the green of
    // the L lights one and gives 0.3.
    EXPECT_NEAR(Ink(drawn, cell(3), 1), 2 * 0.3f, 0.05f);
    EXPECT_NEAR(Ink(drawn, cell(16) + Vector3{-2, 1, 0}, 1), 0.3f, 0.05f);
    EXPECT_EQ(Ink(drawn, cell(16) + Vector3{0, 0, 0}, 1), 0) << "the notch of the L is not filled";
    // Nothing was drawn in this next frame, so the full height of the view has to be black again.
    EXPECT_EQ(Ink(Capture(*this), {}, 36), 0);

    RunSeconds(5.1f);
    EXPECT_FALSE(SceneObject::Find("DRAW_TextCam"));
}

TEST_F(DebugDrawing, OfOverlappingTextsTheOneOfGreaterDepthLiesInFront) {
    Show();
    struct Row {
        float redZ, greenZ;
        bool redFirst, redInFront;
    };
    // At one depth the later text is in front.
    for (const Row& row : {Row{2, 5, true, false}, {-5, 2, false, true}, {3, 3, true, false}, {3, 3, false, true}}) {
        // Two full block characters make a solid patch, so the pixel in the middle belongs wholly
        // to one text or the other.
        const auto red = [&] { DRAW::Text("\u2588\u2588", {}, Color::Red, 3, row.redZ); };
        const auto green = [&] { DRAW::Text("\u2588\u2588", {}, Color::Green, 3, row.greenZ); };
        const Color middle = Sketch([&] { row.redFirst ? (red(), green()) : (green(), red()); }).AtWorld({});
        // With both limits, a blend of red and green fails one of the two checks, whichever text
        // is expected in front.
        EXPECT_EQ(middle.r > 0.9f && middle.g < 0.1f, row.redInFront) << row.redZ << " and " << row.greenZ;
        EXPECT_EQ(middle.g > 0.9f && middle.r < 0.1f, !row.redInFront) << row.redZ << " and " << row.greenZ;
    }
}

TEST_F(DebugDrawing, AHeldScreenShapeStaysInPlaceForItsFrames) {
    Show();
    // A frame lasts 0.04 seconds, so a hold of 0.1 seconds covers two and a half frames: the shape
    // is still there in the second capture and gone one frame later.
    Application::SetTargetFrameRate(25);
    Sketch([] { DRAW::Rectangle({640, 360, 0}, {80, 80}).Fill(1).ToScreen().HoldFor(0.1f); });
    // After the move, the middle of the screen shows world x = 20. The shape was placed in pixels
    // and must be found there, opaque and white, which gives an ink of 3.
    Find("Camera").GetTransform().SetPosition({20, 0, -10});
    RunFrames(1);
    EXPECT_NEAR(Ink(Capture(*this), {20, 0, 0}, 2), 3, 0.05f);
    RunFrames(1);
    EXPECT_FALSE(DRAW::SomethingToDRAW());
}

TEST_F(DebugDrawing, FiguresHaveTheirPointsAndChains) {
    Show();
    // Each row has the shape, the points of its head and the length of its chain. A circle gets
    // more points as it grows, 8 for radius 1 and 16 for radius 2. A box is a chain of its 12
    // edges. The rows hold references to shapes of the current frame, so no frame may run before
    // the checks.
    const std::tuple<const Shape&, int, int> figures[] = {
        {DRAW::Circle({}, 1), 8, 1},
        {DRAW::Circle({}, 2), 16, 1},
        {DRAW::Arc({}, 1, -0.5f), 8, 1},
        {DRAW::ZappCircle({}, 1, 1, 10), 11, 1},
        {DRAW::GapVector({}, Vector3::Up, 2), 2, 3},
        {DRAW::TwoWayArrow({}, Vector3::Up, 1), 4, 3},
        {DRAW::Box({}, Vector3::One).SetColor(Color::Red), 2, 12},
    };
    for (const auto& [shape, points, chain] : figures) {
        EXPECT_EQ(shape.PointCount(), points);
        EXPECT_EQ(ChainLength(shape), chain);
    }
    EXPECT_TRUE(IsNear(std::get<0>(figures[2])[0], Vector3::Down));
    // Two gaps leave three dashes, which makes five parts of 0.2. The head of the chain is the
    // last dash, from 0.8 to 1.
    EXPECT_TRUE(IsNear(std::get<0>(figures[4])[0], {0, 0.8f, 0}));
    // The colour was set on the head and must have reached the rest of the chain.
    EXPECT_EQ(std::get<0>(figures[6]).SubShape()->GetColor(), Color::Red);
    // Point 4 of 9 is the middle one: 8 * 4 / 8 = 4, with no sideways offset there.
    EXPECT_TRUE(IsNear(DRAW::Zapp({}, {8, 0, 0}, 9, 1, 8)[4], {4, 0, 0}));
}

TEST_F(DebugDrawing, WithoutAShapeToGiveItGivesOneThatIgnoresEverything) {
    Show(false);
    // With drawing off, callers still get a shape, so their chained calls need no check. All of
    // them return the same shared object, which must not take on the red colour, or it would carry
    // it to later users.
    EXPECT_EQ(&DRAW::Vector({}, Vector3::Up).SetColor(Color::Red).Fill().HoldFor(1), &Shape::NullShape);
    EXPECT_EQ(Shape::NullShape.GetColor(), Color::White);

    Show();
    // Asking for more points than a shape can have gives the same null shape.
    EXPECT_EQ(&Shape::Get(1001), &Shape::NullShape);
    // One frame can supply exactly this many vectors. The next request gets the null shape and is
    // logged, and after a frame the shapes are free again.
    for (int i = 0; i < 100'000; ++i) DRAW::Vector({}, Vector3::Up);
    EXPECT_FALSE(Logged("No Shape"));
    EXPECT_EQ(&DRAW::Vector({}, Vector3::Up), &Shape::NullShape);
    EXPECT_TRUE(Logged("No Shape in vectors! - PointCount: 2"));
    RunFrames(1);
    EXPECT_NE(&DRAW::Vector({}, Vector3::Up), &Shape::NullShape);
}

TEST(Triangulator, CoversASimpleOutlineAndGivesUpOnOthers) {
    const std::vector<int> indices = Triangulator::Fill(LShape, 6);
    float area = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // Half the length of the cross product is a triangle's area. The sum must equal the L: 6 *
        // 2 for the foot and 2 * 4 for the upright, 20 in all. Overlapping or missing triangles
        // would change it.
        area +=
            Length(Cross(LShape[indices[i + 1]] - LShape[indices[i]], LShape[indices[i + 2]] - LShape[indices[i]])) / 2;
    }
    // Six corners make four triangles, 6 - 2, with three indices each.
    EXPECT_EQ(indices.size(), 12u);
    EXPECT_FLOAT_EQ(area, 20);
    // The outline runs counter-clockwise, but the triangles come back clockwise.
    EXPECT_EQ(Triangulator::Fill(LShape, 3), (std::vector{0, 2, 1}));

    const std::vector<Vector3> clockwise{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // An empty result means that there is no fill: here for an outline in the wrong direction,
    // then for too few and for too many points.
    EXPECT_TRUE(Triangulator::Fill(clockwise, 4).empty());
    EXPECT_TRUE(Triangulator::Fill(clockwise, 2).empty());
    EXPECT_TRUE(Triangulator::Fill(std::vector<Vector3>(1001), 1001).empty());
}
