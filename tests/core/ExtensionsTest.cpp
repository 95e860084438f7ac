/*
 * Checks the extension helpers against worked values. Vectors, colours, numbers and collections
 * need no engine and use plain tests, while preferences, keys and scene objects run on the
 * `EngineTest` fixture. Many cases sit on an edge, such as a rounding tie, an empty list, a full
 * buffer or a direction of zero length.
 */
#include <gmock/gmock.h>

#include "core/extensions/CollectionExt.h"
#include "core/extensions/ColorExt.h"
#include "core/extensions/KeyExt.h"
#include "core/extensions/Mth.h"
#include "core/extensions/NumberExt.h"
#include "core/extensions/OutputExt.h"
#include "core/extensions/RenderExt.h"
#include "core/extensions/SceneObjectExt.h"
#include "core/extensions/VectorExt.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "harness/Devices.h"
#include "support/Fixtures.h"

using namespace engine;
using testing::ElementsAre;

namespace {

TEST(VectorExtensions, AnglesAndTurnsHaveTheirHandedness) {
    using namespace vector2Ext;
    // Positive is clockwise here: from the x axis to the y axis is -90.
    const std::tuple<Vector2, Vector2, float> angles[] = {
        {{1, 0}, {0, 1}, -90},
        {{0, 1}, {1, 0}, 90},
        {{1, 0}, {-1, 0}, 180},
        {{1, 0}, {0, 0}, 0},
        // Only a product of the lengths below 1e-15 counts as no direction.
        {{1e-8f, 0}, {0, 1e-8f}, 0},
        {{1e-7f, 0}, {0, 1e-7f}, -90},
        {{1e-16f, 0}, {0, 1}, 0}};
    for (const auto& [from, to, degrees] : angles) {
        EXPECT_NEAR(Angle_Sign(from, to), degrees, 1e-3) << from.x << " to " << to.x << ", " << to.y;
    }
    EXPECT_FLOAT_EQ(RadAngle({1, 0}, {-1, 0}), -Math::Pi);
    // Counterclockwise is positive for `RadAngle`, unlike `Angle_Sign`. The turn from 135 to 225
    // degrees crosses the seam of `atan2`, where a bare difference would give -3/2 pi.
    EXPECT_FLOAT_EQ(RadAngle({-1, 1}, {-1, -1}), Math::Pi / 2);
    // Three quarters of a turn, not minus one quarter.
    EXPECT_FLOAT_EQ(ToRadian({0, -1}), 4.712389f);
    EXPECT_EQ(Rot90({1, 2}, true), (Vector2{-2, 1}));
    // The last argument scales the result, z included: the turn gives (0, 1, 1), doubled to (0, 2,
    // 2).
    EXPECT_TRUE(IsNear(vector3Ext::RotZ({1, 0, 1}, 90, 2), {0, 2, 2}));
    EXPECT_TRUE(IsNear(vector3Ext::RotX({5, 1, 0}, 90), {5, 0, 1}));
    EXPECT_TRUE(IsNear(vector3Ext::RotY({1, 5, 0}, 0), {-1, 5, 0}));
    EXPECT_TRUE(IsNear(vector3Ext::RotY({1, 5, 2}, 90), {2, 5, -1}));
}

TEST(VectorExtensions, DegenerateInputGivesPlainNumbers) {
    EXPECT_EQ(vector2Ext::SetLength({3, 4}, 10), (Vector2{6, 8}));
    EXPECT_EQ(vector2Ext::AimPos({1, 2}, {1, 2}, 10), (Vector2{1, 2}));
    // The lower end exceeds the upper, so both become their middle, (5 + 1) / 2 = 3.
    EXPECT_EQ(vector2Ext::RangeChecked({5, 1}, 0, 10), (Vector2{3, 3}));
    // Halves go to the even neighbour.
    EXPECT_EQ(vector3Ext::Round({0.5f, 1.5f, -2.5f}), (Vector3{0, 2, -2}));
    // -0.5 is floored to -1, and a number too large for an int becomes `INT_MIN`.
    EXPECT_EQ(vector3Ext::Vector3Int({-0.5f, 1e10f, 2}), (Vector3Int{-1, INT_MIN, 2}));
    // On a tie neither axis wins. Otherwise just the sign of the longer one is kept.
    EXPECT_EQ(Vector2IntExt::OnlyLongest({3, -3}), (Vector2Int{0, 0}));
    EXPECT_EQ(Vector2IntExt::OnlyLongest({-4, 2}), (Vector2Int{-1, 0}));
}

TEST(ColorExtensions, ChannelsAreRoundedAndCompared) {
    using namespace colorExt;
    EXPECT_EQ(ToHex(Color{2, 0.3f, -1}), "#FF4C00") << "76.5 goes to the even neighbour";
    EXPECT_EQ(Multi(Color32{255, 255, 255, 128}, {128, 64, 0, 255}), (Color32{128, 64, 0, 128}));

    std::vector<Color> palette;
    EXPECT_EQ(ClosestColorDist(Color::Red, palette), Math::Highest);
    // (5, 5, 5) counts as black although its channels differ by 15 in sum, while (6, 0, 0) is new.
    // So it is the largest single difference that decides.
    for (const Color32 color : {Color32{0, 0, 0}, {5, 5, 5}, {6, 0, 0}}) AddIfUniqueRGB(palette, color.ToColor());
    EXPECT_EQ(arrayExt::Log(palette), "<color=#000000>█</color><color=#060000>█</color>");
    EXPECT_EQ(ClosestColorIndex(Color::Red, palette), 1);
}

TEST(NumberExtensions, FormulasGiveTheirValues) {
    // A chord of 4 on a radius of 2 is a diameter, so its arc is half the circle, 2 pi. The damped
    // 10 comes to 10 * (1 - 1/e), about 6.32, and -3 lies before the range and stays as it is.
    // Wrapping -1e-8 is delicate: adding 360 rounds to 360 itself, which must come back as 0.
    for (auto [actual, expected] : {
             std::pair{Mth::Chord::GetArcLength(4, 2), Math::Tau},
             {Mth::Chord::GetAngle(1, 1), 60.f},
             {Mth::DampedRange(10, 0, 10), 6.321206f},
             {Mth::DampedRange(0, 10, 0), 3.678794f},
             {Mth::DampedRange(-3, 0, 10), -3.f},
             {Mth::Repeat(10, 0, -1), 9.f},
             {Mth::SmoothPP(0, 10, 0.5f), 5.f},
             {Mth::IntPow(2, 10), 1024.f},
             {Mth::IntPow(2, -1), 0.5f},
             {floatExt::RoundFrac(0.37f, 0.25f), 0.25f},
             {floatExt::Wrap(-1e-8f, 0, 360), 0.f},
         }) {
        EXPECT_NEAR(actual, expected, 1e-4);
    }
    // An arc no longer than its chord is a straight line.
    EXPECT_EQ(Mth::Chord::GetRadius(3, 3), Math::Infinity);
    // The `%` of C++ would leave -1 negative.
    for (auto [value, wrapped] : {std::pair{-1, 4}, {7, 2}, {-10, 0}}) EXPECT_EQ(intExt::Repeat(value, 5), wrapped);
    for (auto [value, power] : {std::pair{5, 8}, {8, 8}, {0, 0}, {-3, 1}})
        EXPECT_EQ(intExt::NextPowerOfTwo(value), power);
}

TEST(NumberExtensions, TheHighestDrawStaysBelowTheRangesEnd) {
    EXPECT_EQ(randomExt::DrawToRange(0, -3, 10), -3);
    EXPECT_EQ(randomExt::DrawToRange(1 << 30, 0, 10), 5);
    // In float arithmetic this draw would round up to the full range and give 10, which is outside
    // it.
    EXPECT_EQ(randomExt::DrawToRange(INT_MAX - 1, -3, 10), 9);
}

TEST(CollectionExtensions, BuffersKeepToTheirLength) {
    std::array plugged{'a', 'b', 'c', 'd'}, shifted = plugged;
    // The buffer is full, so `e` is left out and the count stays 4.
    EXPECT_EQ(arrayExt::Add(plugged, 'e', 4), 4);
    // The last counted item fills the gap, and the slot beyond the new count keeps its old `d`.
    EXPECT_EQ(arrayExt::PlugRemove(plugged, 'b', 4), 3);
    EXPECT_THAT(plugged, ElementsAre('a', 'd', 'c', 'd'));
    // `d` lies beyond the first three items, so nothing is removed.
    EXPECT_EQ(arrayExt::ShiftRemove(shifted, 'd', 3), 3);
    EXPECT_EQ(arrayExt::ShiftRemove(shifted, 'b', 4), 3);
    arrayExt::Reverse(shifted, 3);
    EXPECT_THAT(shifted, ElementsAre('d', 'c', 'a', 'd'));

    std::vector<int> order(5, -1), none;
    // The first four slots receive 0 to 3 in some order, and the fifth keeps the -1 that is then
    // taken off.
    arrayExt::RandomizeRange(order, 4);
    EXPECT_EQ(listExt::GetRemoveLast(order), -1);
    EXPECT_THAT(order, testing::UnorderedElementsAre(0, 1, 2, 3));

    EXPECT_THROW(arrayExt::Reverse(shifted, 5), IndexError);
    EXPECT_THROW(arrayExt::ShiftRemoveAt(shifted, -1, 4), IndexError);
    EXPECT_THROW(listExt::GetRemoveLast(none), IndexError);
}

TEST(CollectionExtensions, BytesComeBackAsTheyWent) {
    std::vector<std::uint8_t> bytes{1, 2, 3, 4};
    byteArrayExt::Jumble(bytes);
    EXPECT_THAT(bytes, ElementsAre(2, 3, 4, 1));
    byteArrayExt::UnJumble(bytes);
    EXPECT_THAT(bytes, ElementsAre(1, 2, 3, 4));

    VelmoraCore::Persistence::BinaryWriter writer;
    serializeExt::Write(writer, {1, -2});
    VelmoraCore::Persistence::BinaryReader reader(writer.Bytes());
    EXPECT_EQ(serializeExt::ReadVector2(reader), (Vector2{1, -2}));
}

using SceneExtensions = EngineTest;

TEST_F(SceneExtensions, AVectorComesBackFromThePreferencesExactly) {
    // Text with six significant digits would lose the end of the first number, and a few fixed
    // decimals would lose the last one entirely.
    const Vector3 position{12345678, 1.0f / 3, -1e-9f};
    vector3Ext::PrefsSave(position, "Camera");
    EXPECT_EQ(vector3Ext::PrefsLoad("Camera"), position);
}

TEST_F(SceneExtensions, KeysTuneValuesInTheFrameTheyChange) {
    Keyboard::Press(KeyCode::Alpha7);
    RunFrames(1);
    EXPECT_EQ(keycodeExt::CharString(keycodeExt::GetDownKey()), "7");
    EXPECT_TRUE(boolExt::KeySwitch(false, KeyCode::Alpha7, true));
    EXPECT_FLOAT_EQ(floatExt::KeyΔ(1, KeyCode::Alpha7, 3), 1 + 3 * frameTime);

    Keyboard::Release(KeyCode::Alpha7);
    RunFrames(1);
    EXPECT_EQ(keycodeExt::GetDownKey(), KeyCode::None);
    // With `false` the value is set although the key is no longer down.
    EXPECT_EQ(floatExt::KeySet(1, KeyCode::Alpha7, 5, false), 5);
}

TEST_F(SceneExtensions, ParentingKeepsOnePoseOrTheOther) {
    using namespace sceneobjectExt;
    Transform& parent = SetScale(SetPos(SceneObject::Create("Parent"), {10, 0, 0}), 2, 2, 2).GetTransform();
    // With `true` the local pose is kept, so the object lands on its parent.
    EXPECT_TRUE(IsNear(SetParent(SceneObject::Create("A"), parent, true).GetTransform().Position(), {10, 0, 0}));

    // With `false` the world pose is kept. Under a parent at 10 with scale 2 that takes a local x
    // of -5 and a scale of a half, which the copy must share.
    const Transform& copy = CopyAndParent(SetParent(SceneObject::Create("B"), parent, false)).GetTransform();
    EXPECT_EQ(copy.Parent().Get(), &parent);
    EXPECT_TRUE(IsNear(copy.Position(), {0, 0, 0}));
    EXPECT_TRUE(IsNear(copy.WorldScale(), {1, 1, 1}));
}

TEST_F(SceneExtensions, AMergedMeshHasAColorForEveryVertex) {
    const std::string part = R"("mesh": {"vertices": [[0, 0, 0], [0, 1, 0], [1, 0, 0]], "triangles": [0, 1, 2],
                                         "colors": ["#FF0000", "#FF0000", "#FF0000"]})";
    LoadSceneText(R"([{"name": "Root", "position": [1, 0, 0], "children": [
        {"name": "Plain", "position": [0, 2, 3], "MeshRenderer": {)" +
                  part + R"(}},
        {"name": "Main", "MeshRenderer": {)" +
                  part + "}}]}]");
    Material& material = Assets::CreateForTheRun<Material>();
    material.SetName("MainMat");
    Find<MeshRenderer>("Main").SetMaterial(material);

    const Mesh& merged = MeshExt::GetCombinedMesh(Find("Root"));
    EXPECT_TRUE(IsNear(merged.Vertices().at(0), {-1, 2, 3}));
    // The second part's indices are shifted by the three vertices of the first.
    EXPECT_THAT(merged.Triangles(), ElementsAre(0, 1, 2, 3, 4, 5));
    // Both parts bring red vertices, but just the one given `MainMat` keeps them, and the other is
    // filled with black.
    EXPECT_THAT(merged.Colors(),
                ElementsAre(Color::Black, Color::Black, Color::Black, Color::Red, Color::Red, Color::Red));
}

}  // namespace
