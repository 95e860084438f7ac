/*
 * Takes model recipes all the way from JSON text through a GLB file to the engine's own meshes,
 * and checks shapes, skinning, colours and errors. `Read` parses a recipe and `Install` writes it
 * where `Assets::Load` finds it, so the tests see what a game would load. Closed shapes are judged
 * by volume, which a hole or a face turned inward would change.
 */
#include <gmock/gmock.h>

#include "ModelRecipe.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Files.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

modelling::Model Read(const std::string& text) {
    return recipe::ReadModel(Document("thing.json", text).Top(), "thing");
}

struct Models : EngineTest {
    /// Makes the recipe loadable as "models/<name>".
    void Install(const std::string& name, const std::string& recipeText) {
        modelling::WriteGlb(Read(recipeText), Files::UserFolder() + "/models/" + name + ".glb");
        Files::AddDataFolder(Files::UserFolder());
    }

    /// Right only for a closed mesh whose faces all point outward. It is measured from off the origin, so that a
    /// hole anywhere shows.
    static float VolumeOf(const Mesh& mesh) {
        float volume = 0;
        for (std::size_t i = 0; i < mesh.Triangles().size(); i += 3) {
            const auto corner = [&](int k) { return mesh.Vertices()[mesh.Triangles()[i + k]] + Vector3{3, 5, 7}; };
            // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of
            // this product. Over a closed mesh the parts that lie outside it cancel out.
            volume += Dot(corner(0), Cross(corner(1), corner(2))) / 6;
        }
        return volume;
    }
};

}  // namespace

TEST_F(Models, EveryShapeArrivesClosedAndFacingOutward) {
    int count = 0;
    // The volumes are worked out by hand. Four sides around a radius of 1 make a square of area 2,
    // so the cylinder is 2 × 3 = 6 and twice that with its mirror image, the cone 2 × 3 / 3 = 2
    // and three times that, and the tube 2 × 5 = 10. The ring of the torus is 2 × 2π × 3 = 12π. A
    // bevel of 1 on a box of 2 leaves an octahedron of 4/3, and the L has an area of 3 and a depth
    // of 2.
    for (const auto& [part, volume] : {
             std::pair{R"("box": [1, 2, 3])", 6.0f},
             {R"("box": 2, "bevel": 1)", 4 / 3.0f},
             {R"("sphere": 1, "sides": 48, "rings": 32)", 4 * Math::Pi / 3},
             {R"("icosphere": 1, "detail": 4, "jitter": 0.005)", 4 * Math::Pi / 3},
             {R"("cylinder": [1, 3], "sides": 4, "position": [4, 0, 0], "mirror": "x")", 12.0f},
             {R"("cone": [1, 3], "sides": 4, "position": [0, 0, 5], "radial": 3)", 6.0f},
             {R"("torus": [3, 1], "sides": 64, "rings": 4)", 12 * Math::Pi},
             {R"("tube": [[0, 0, 0], [0, 2, 0], [0, 5, 0]], "radius": 1, "sides": 4, "steps": 3)", 10.0f},
             {R"("extrude": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], "depth": 2)", 6.0f},
         }) {
        // Each shape gets a name of its own, so that no load can return the mesh of an earlier
        // one.
        const std::string name = "shape" + std::to_string(count++);
        // Doubled braces print as single ones, so the part ends up as an object inside the list.
        Install(name, fmt::format(R"({{"parts": [{{{}}}]}})", part));
        EXPECT_NEAR(VolumeOf(Assets::Load<Mesh>("models/" + name)), volume, volume / 100) << part;
    }
}

TEST_F(Models, ASkinnedModelKeepsItsSidesAndColoursAndFollowsItsClip) {
    Install("waver", R"({
        "nodes": [{"name": "Skin", "position": [0, 1, 0],
                   "parts": [{"box": 0.01, "position": [3, -1, 1], "bone": "Arm.R", "mirror": "x", "color": "#804020"}]},
                  {"name": "Arm.R", "position": [1, 0, 0], "mirror": true}],
        "clips": {"Lift": {"length": 1, "Arm.R": {"rotation": [0, 0, 90]}, "Arm.L": {"position": [-4, 0, 0]}}}})");
    LoadSceneText(R"([{"prefab": "models/waver",
                       "Animator": {"graph": {"model": "models/waver", "states": {"Lift": {"clip": "Lift"}}}}}])");
    // The animator needs a frame to pose the bones before the mesh is baked.
    RunFrames(1);

    Mesh& baked = Assets::CreateForTheRun<Mesh>();
    Find<SkinnedMeshRenderer>("Skin").BakeMesh(baked);
    // The box sits at (3, 0, 1) in the world, (2, 0, 1) from its bone. A quarter turn makes that
    // (0, 2, 1), so it lands at (1, 2, 1), which is (1, 1, 1) as seen from Skin at height 1. The
    // tolerance covers the box's own half size of 0.005.
    EXPECT_TRUE(IsNear(baked.Vertices().front(), {1, 1, 1}, 0.02f));
    // The mirrored box starts at x = -3, and the clip's position is added to where the bone rests,
    // which gives -7.
    EXPECT_TRUE(IsNear(baked.Vertices().back(), {-7, -1, 1}, 0.02f));
    EXPECT_EQ(Assets::Load<Mesh>("models/waver#Skin").Colors().front().ToHex(), "804020FF");
}

TEST_F(Models, AFaultyRecipeOrFileIsAnError) {
    for (const auto& [text, message] : {
             std::pair{R"({"parts": [{"box": 1, "colour": "#fff"}]})", "parts[0].colour: unknown member"},
             {R"({"parts": [{"box": 1, "bone": "Tail"}]})", "parts[0].bone: there is no node called Tail"},
             {R"({"parts": [{"sphere": 1, "sides": 0}]})", "parts[0].sides: must be from"},
             {R"({"nodes": [{"name": "A", "mirror": true}]})", "two nodes called A"},
         }) {
        // The message has to name the place of the fault in the recipe, not just say that there is
        // one.
        EXPECT_THAT([&] { Read(text); }, testing::ThrowsMessage<DataError>(testing::HasSubstr(message)));
    }

    std::string bytes = modelling::EncodeGlb(Read(R"({"parts": [{"box": 1}]})"));
    Model& model = Assets::CreateForTheRun<Model>();
    EXPECT_THROW(model.Load(bytes.substr(0, bytes.size() / 2)), DataError);
    // A box has 6 faces of 2 triangles, hence 36 indices. The new text is as long as the old, so
    // the lengths stored in the file still hold and only the count is wrong.
    bytes.replace(bytes.rfind("\"count\":36"), 10, "\"count\":99");
    EXPECT_THROW(model.Load(bytes), DataError) << "more indices than the file holds";
}
