/*
 * Draws small scenes and compares the colours of single points, or whole pictures, with what they
 * should be. Show and ShowWall load a scene with a camera, Flat writes objects of one known colour
 * for it, and Draw captures a frame as a Picture that can be read by pixel or by place in the
 * world. The rendering statistics describe the latest frame, so they are read after Draw. Where
 * two pictures are compared, nothing but the tested change may differ between them.
 */
#include <gmock/gmock.h>

#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Compute.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Rendering.h"
#include "engine/render/Texture.h"
#include "harness/Capture.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

// Alpha is not compared. The tolerance is about five steps of an 8-bit channel.
testing::AssertionResult IsColor(Color actual, Color expected) {
    return IsNear({actual.r, actual.g, actual.b}, {expected.r, expected.g, expected.b}, 0.02f);
}

/// An object that shows a shape in one flat colour.
std::string Flat(std::string_view name, std::string_view color, std::string_view placement,
                 std::string_view shader = "glow") {
    // The doubled braces are single ones in the result. The colour and the placement go in as raw
    // JSON, the placement with its keys, and a comma follows it, so it has to hold at least one
    // member.
    return fmt::format(R"({{"name": "{}", {}, "MeshRenderer": {{"mesh": "meshes/quad", "material":
                           {{"shader": "shaders/{}", "properties": {{"_Color": {}, "_Intensity": 1}}}}}}}})",
                       name, placement, shader, color);
}

class Drawing : public EngineTest {
protected:
    Drawing() { ResizeWindow(320, 200); }

    /// A camera at z = -10 that sees y from -10 to 10 at the origin, on black.
    void Show(std::string_view objects) {
        LoadSceneText(fmt::format(R"([{{"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10],
                                        "Camera": {{"fieldOfView": 90}}}}, {}])",
                                  objects));
    }

    /// A wall that a low sun lights from the camera's left, so that shadows fall as far right as their casters
    /// are in front.
    void ShowWall(std::string_view objects) {
        // With the ambient light black, a shadow is pure black and the rest of the wall has only
        // the sun's light.
        Show(fmt::format(R"({{"name": "Sun", "rotation": 45, "Light": {{"kind": "Directional", "shadows": "Hard"}},
                              "Environment": {{"ambientSky": [0, 0, 0], "ambientGround": [0, 0, 0]}}}},
                            {{"name": "Wall", "static": true, "scale": 60, "MeshRenderer": {{"mesh": "meshes/quad"}}}},
                            {})",
                         objects));
    }

    Picture Draw() { return Capture(*this); }
};

// Draws in the two hooks that come after the scene: a red line at y = 2.05 for each camera, and a
// green cube among the gizmos. The calls are counted so that a test can tell the hook ran even
// when no picture was taken.
struct Marker : Component {
    void OnAfterRender(Camera&) {
        ++calls;
        const Color32 red = Color32::From(Color::Red);
        Graphics::DrawLinesNow(std::array{LinePoint{{-5, 2.05f, 0}, red}, LinePoint{{5, 2.05f, 0}, red}},
                               Material::Create(Shader::Find("Hidden/Internal-Colored"), this));
    }
    void OnDrawGizmos() {
        Gizmos::SetColor(Color::Green);
        // The cube is drawn around the origin, so it is this matrix that puts it at y = -5.
        Gizmos::SetMatrix(Matrix4::Compose({0, -5, 0}));
        Gizmos::DrawCube({}, {2, 2, 2});
    }

    int calls = 0;
};

}  // namespace

TEST_F(Drawing, NearerSolidsHideFartherOnesAndTransparentOnesBlendFromTheBack) {
    // Within each pair the nearer object is listed first, so the right picture cannot come from
    // the order in the scene.
    Show(Flat("Front Glass", "[0, 0, 1, 0.5]", R"("position": [0, 0, -2], "scale": 2)", "transparent") + "," +
         Flat("Back Glass", "[0, 1, 0, 0.5]", R"("position": [0, 0, -1], "scale": 4)", "transparent") + "," +
         Flat("Near", "[1, 0, 0]", R"("scale": [-8, 8, 8])") + "," +
         Flat("Far", "[1, 1, 1]", R"("position": [0, 0, 1], "scale": 14)") + "," +
         Flat("Turned Away", "[1, 1, 1]", R"("position": [12, 0, 0], "rotation": 180, "scale": 3)"));
    const Picture picture = Draw();
    // Half green over red gives (0.5, 0.5, 0), and half blue over that gives (0.25, 0.25, 0.5).
    // Blended the other way round, green would be the strongest.
    EXPECT_TRUE(IsColor(picture.AtWorld({}), {0.25f, 0.25f, 0.5f}));
    EXPECT_TRUE(IsColor(picture.AtWorld({3, 0, 0}), Color::Red)) << "mirrored, and still facing the camera";
    EXPECT_TRUE(IsColor(picture.AtWorld({5, 0, 0}), Color::White));
    // Seen from behind, a quad is not drawn.
    EXPECT_TRUE(IsColor(picture.AtWorld({12, 0, 0}), Color::Black));
}

TEST_F(Drawing, EqualRenderersAreOneDrawAndUnseenOnesNone) {
    // Three copies are in view and the fourth is behind the camera at z = -10.
    Show(R"({"MeshRenderer": {"mesh": "meshes/box"}, "copies": [[-3, 0, 0], [0, 0, 0], [3, 0, 0], [0, 0, -30]]})");
    // The same mesh and material as the renderers use, so it joins their draw.
    Graphics::DrawMesh(Mesh::Of(Mesh::Shape::Box), Matrix4::Compose({0, 3, 0}), Material::Default());
    EXPECT_GT(Luminance(Draw().AtWorld({0, 3, 0})), 0.1f);
    // Three copies and the queued box, with 12 triangles each; the final pass is not in this
    // count.
    EXPECT_EQ(Rendering::LatestStatistics().triangles, 4 * 12);
    EXPECT_EQ(Rendering::LatestStatistics().drawCalls, 2) << "the boxes and the final pass";
    EXPECT_TRUE(IsColor(Draw().AtWorld({0, 3, 0}), Color::Black)) << "a queued draw lasts one frame";
}

TEST_F(Drawing, ShadowsFollowTheirCastersAndStaticOnesAreCached) {
    ShowWall(
        R"({"name": "Post", "static": true, "position": [0, 5, -3], "scale": 2, "MeshRenderer": {"mesh": "meshes/box"}},
                {"name": "Crate", "position": [0, 0, -3], "scale": 2, "MeshRenderer": {"mesh": "meshes/box"}})");
    // The sun meets the wall at 45 degrees.
    const Color lit = Color::White * Math::CosDeg(45);
    // Takes the heights that must be in shadow; the others must be lit, so a shadow left behind at
    // an old place fails too. The second number is how often the frame redrew the cached static
    // shadows.
    const auto expectShadowsAt = [&](std::initializer_list<float> heights, int cacheUpdates) {
        const Picture picture = Draw();
        for (const float y : {-5.0f, 0.0f, 5.0f}) {
            const bool shadowed = std::count(heights.begin(), heights.end(), y) > 0;
            EXPECT_TRUE(IsColor(picture.AtWorld({3.5f, y, 0}), shadowed ? Color::Black : lit)) << "at " << y;
        }
        EXPECT_EQ(Rendering::LatestStatistics().staticShadowUpdates, cacheUpdates);
    };
    // The first frame fills the cache with the post.
    expectShadowsAt({0, 5}, 1);
    Find("Crate").GetTransform().SetPosition({0, -5, -3});
    // The crate is not static, so its move leaves the cache alone.
    expectShadowsAt({-5, 5}, 0);

    // A static thing that moves after all leaves the cache for good.
    Find("Post").GetTransform().SetPosition({0, 0, -3});
    // The cache is redrawn once, without the post, whose shadow is drawn with the moving ones from
    // then on.
    expectShadowsAt({-5, 0}, 1);
    Find("Post").GetTransform().SetPosition({0, 5, -3});
    // Moving it again therefore costs no update.
    expectShadowsAt({-5, 5}, 0);

    Find<Light>("Sun").shadows = Light::Shadows::None;
    expectShadowsAt({}, 0);
}

TEST_F(Drawing, PointLightsReachTheirRangeAndFogHidesWhatIsFar) {
    Show(R"({"name": "Air", "Environment": {"ambientSky": [0, 0, 0], "ambientGround": [0, 0, 0], "fogColor": [0, 0, 1],
                                            "fogStart": 20, "fogEnd": 40}},
            {"name": "Wall", "scale": 200, "MeshRenderer": {"mesh": "meshes/quad"}},
            {"position": [0, 0, -30], "Light": {"range": 5}, "copies": [{}, {}, {}, {}, {}, {}, {}, {}, {}]},
            {"position": [0, 0, -3], "Light": {"color": [1, 0, 0], "range": 6}})");
    // The light is 3 from the wall and its range is 6, so 1 - (3 / 6) * (3 / 6) = 0.75 is squared
    // to 0.5625. The expected red comes to about 0.31.
    const float halfWayOut = Math::Square(0.75f);
    EXPECT_TRUE(IsColor(Draw().AtWorld({}), Color::Red * (halfWayOut / (1 + 1.5f * halfWayOut))))
        << "unseen lights take no place";
    // This point is 6.7 from the light, beyond its range.
    EXPECT_TRUE(IsColor(Draw().AtWorld({6, 0, 0}), Color::Black));
    Find("Wall").GetTransform().SetPosition({0, 0, 30});
    // The wall is now 40 from the camera, where the fog is complete, so only the fog's colour is
    // left.
    EXPECT_TRUE(IsColor(Draw().AtWorld({}), Color{0, 0, 1}));
}

TEST_F(Drawing, SurfacesAnswerTheirProperties) {
    Show(R"({"name": "Ball", "scale": 10, "MeshRenderer": {"mesh": "meshes/sphere"}})");
    auto& ball = Find<MeshRenderer>("Ball");
    const Picture plain = Draw();
    using Change = void (*)(Material&);
    // Each row is one change that has to show on the ball. The functions capture nothing, as they
    // are held as plain function pointers.
    const std::pair<const char*, Change> changes[] = {
        {"emission", [](Material& m) { m.SetColor("_EmissionColor", Color::Red); }},
        {"noise", [](Material& m) { m.SetFloat("_SurfaceNoiseStrength", 1); }},
        {"dent", [](Material& m) { m.SetFloat("_SurfaceNoiseSphericalDeformRadius", 12); }},
        {"wobble",
         [](Material&) {
             Shader::Globals().SetFloat("WobbleRadius", 25);
             Shader::Globals().SetVectorArray("WobbleList", std::array<Vector4, 3>{{{}, {}, {0, -5, 0, 0.8f}}});
         }},
    };
    for (const auto& [name, change] : changes) {
        // Starting again from the default material keeps one change out of the next picture. It
        // does not undo the shader globals of "wobble", so that row has to stay last.
        ball.SetMaterial(Material::Default());
        change(ball.MaterialInstance());
        EXPECT_GT(Draw().CountDifferences(plain), 500) << name;
    }

    ball.SetMaterial(Assets::Load<Material>("materials/character"));
    ball.MaterialInstance().SetFloat("_MaskClip", 1);
    // A clip value of 1 cuts away the whole surface, so nothing of the ball may be left.
    EXPECT_EQ(Draw().Mean(), Color::Black);
}

TEST_F(Drawing, ASkinnedMeshIsDrawnWhereItsBonesAre) {
    Show(R"({"name": "Figure", "position": [0, 500, 0], "SkinnedMeshRenderer": {"material": "materials/glow",
             "mesh": {"shape": "Quad"}, "bones": [".", "Bone"]}}, {"name": "Bone", "position": [6, 0, 0], "scale": 3})");
    // All four corners hang on the second bone, at x = 6 with scale 3. The quad then covers x from
    // 4.5 to 7.5, and the point tested below would be outside it at scale 1. The figure's own
    // place at y = 500 must count neither for drawing nor for deciding whether it is in view.
    Find<SkinnedMeshRenderer>("Figure").mesh->SetSkin(std::vector<BoneWeights>(4, {{1}}), std::vector<Matrix4>(2));
    EXPECT_TRUE(IsColor(Draw().AtWorld({7, 1, 0}), Color::White));
}

TEST_F(Drawing, AKernelFillsABufferThatIsReadBackAndDrawnIndirectly) {
    Show(R"({"name": "Swarm"})");
    auto& compute = Assets::CreateForTheRun<ComputeShader>();
    compute.SetSource(R"(#pragma kernel Unused 1
        #pragma kernel Spread 2
        readonly buffer Starts { float starts[]; };
        buffer Places { float places[]; };
        uniform int count;
        uniform float spacing;
        void Unused() {}
        void Spread() {
            int i = int(gl_GlobalInvocationID.x);
            if (i < count) places[i] = starts[i] + spacing * float(i);
        })");
    // Each buffer is a count and the bytes of one element. The 20 bytes of arguments are five
    // 32-bit numbers.
    ComputeBuffer starts(3, 4), places(4, 4), arguments(1, 20, ComputeBuffer::Kind::IndirectArguments);
    starts.SetData(std::array{-5.0f, -5.0f, -5.0f});
    // "Spread" is the second kernel, so a lookup that ignored the name would run the empty one.
    const int kernel = compute.FindKernel("Spread");
    compute.SetBuffer(kernel, "Starts", starts);
    EXPECT_THROW(compute.Dispatch(kernel, 2), Error) << "a buffer is not bound";
    compute.SetBuffer(kernel, "Places", places);
    compute.SetInt("count", 3);
    compute.SetFloat("spacing", 5);
    // Two groups have to cover three places, so a group runs more than one item. The test against
    // the count keeps an extra item from reading past the three starts.
    compute.Dispatch(kernel, 2);
    std::array<float, 4> read{};
    places.GetData(read);
    // The fourth place is not written and keeps its 0.
    EXPECT_THAT(read, testing::ElementsAre(-5, 0, 5, 0));

    auto& shader = Assets::CreateForTheRun<Shader>();
    shader.SetSource(R"(#include "common.glsl"
        #ifdef VERTEX
        readonly buffer Places { float places[]; };
        void main() { gl_Position = WorldToClip(inPosition + vec3(places[gl_InstanceID], 0.0, 0.0)); }
        #else
        void main() { Output(vec4(1.0)); }
        #endif)");
    Material& material = Material::Create(shader, nullptr);
    material.SetBuffer("Places", places);
    // Six indices make one quad, and two instances are drawn, so the third place, at x = 5, stays
    // black below.
    arguments.SetData(std::array{6u, 2u, 0u, 0u, 0u});
    Graphics::DrawMeshInstancedIndirect(Mesh::Of(Mesh::Shape::Quad), material, {}, arguments);
    const Picture picture = Draw();
    for (const float x : {-5.0f, 0.0f, 5.0f}) {
        EXPECT_TRUE(IsColor(picture.AtWorld({x, 0, 0}), x < 5 ? Color::White : Color::Black)) << x;
    }
}

TEST_F(Drawing, ABrokenShaderIsOneErrorWithItsLineAndTheFrameGoesOn) {
    Show(Flat("Sound", "[1, 0, 0]", R"("scale": 2)") + R"(, {"MeshRenderer": {"mesh": "meshes/box", "material":
         {"shader": {"source": "#include \"common.glsl\"\n\nvoid main() { nonsense; }"}}}})");
    Draw();
    // The fault is in the third line of the source, and the included text must not shift that
    // number.
    EXPECT_TRUE(TookError({":3(", "nonsense"}));
    // The box with the broken shader is left out, and the sound quad at the same place still
    // appears.
    EXPECT_TRUE(IsColor(Draw().AtWorld({}), Color::Red));
}

TEST_F(Drawing, EveryShippedMaterialCompilesAtLoad) {
    LoadSceneFile("scenes/lit_clearing");
    // The materials are loaded before the warm-up, so that it finds them all.
    for (const std::string& file : Files::ListData("materials")) Assets::Load<Material>(file);
    Rendering::WarmUp();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Drawing, EachEffectSwitchesByItselfAndWithTheLayer) {
    LoadSceneFile("scenes/lit_clearing");
    // The pictures are compared pixel by pixel, so whatever moves by itself is turned off first.
    // The loop over the boxes ends because Find passes over inactive objects.
    Find("Moon").SetActive(false);  // Its stars twinkle.
    while (const auto falling = SceneObject::Find("Box")) falling->SetActive(false);
    auto& layer = Find<PostProcessLayer>("Camera");
    PostProcessProfile& profile = *Find<PostProcessVolume>("Camera").profile;
    layer.SetEnabled(false);
    // The reference: the scene with the whole layer off.
    const Picture bare = Draw();
    layer.SetEnabled(true);

    profile.chromaticAberration->intensity = 1;
    // Pointers to the flags let the loops below turn each effect on alone and off again.
    const std::array switches{&profile.bloom->enabled, &profile.vignette->enabled, &profile.colorGrading->enabled,
                              &profile.chromaticAberration->enabled};
    for (bool* enabled : switches) *enabled = false;
    // The layer is on but has nothing to do, and must not change a single pixel.
    EXPECT_EQ(Draw().CountDifferences(bare, 0), 0);
    for (bool* enabled : switches) {
        *enabled = true;
        EXPECT_GT(Draw().CountDifferences(bare), 100);
        *enabled = false;
    }
    // This setting is on the layer and not in the profile, so it is tested apart, with all the
    // effects off.
    layer.antialiasing = PostProcessLayer::Antialiasing::FastApproximate;
    EXPECT_GT(Draw().CountDifferences(bare), 100);
}

TEST_F(Drawing, BrightnessContrastAndGammaShapeThePicture) {
    Show(Flat("Grey", "[0.25, 0.25, 0.25]", R"("scale": 50)"));
    auto& effect = Find("Eye").AddComponent<BrightnessContrastGamma>();
    // Each row is brightness, contrast, gamma and the grey that 0.25 turns into. Brightness 100
    // doubles it, contrast -100 flattens everything to the middle grey of 0.5, and gamma 2 takes
    // the square root.
    for (const Vector4 row : {Vector4{0, 0, 1, 0.25f}, {100, 0, 1, 0.5f}, {0, -100, 1, 0.5f}, {0, 0, 2, 0.5f}}) {
        effect.brightness = row.x, effect.contrast = row.y, effect.gamma = row.z;
        EXPECT_TRUE(IsColor(Draw().Mean(), Color::White * row.w));
    }
}

TEST_F(Drawing, ThePictureFillsTheWindowAtAnySizeAndBufferScale) {
    Show(Flat("Back", "[0, 0, 1]", R"("position": [0, 0, 1], "scale": 200)") + "," +
         Flat("Spot", "[1, 0, 0]", R"("position": [4, 4, 0], "scale": 3)"));
    const Picture full = Draw();
    Rendering::SetBufferScale(0.3f);
    // The scale is set, but it has no effect until the camera agrees to it.
    EXPECT_EQ(Draw().CountDifferences(full), 0) << "the camera does not allow it";
    Find<Camera>("Eye").allowDynamicResolution = true;
    EXPECT_GT(Draw().CountDifferences(full), 0);
    EXPECT_GT(Rendering::LatestTiming().gpuFrameTime, 0);

    // The smallest window, where a scaled buffer would round down to nothing, still has to draw.
    ResizeWindow(1, 1);
    Draw();
    // The buffer scale is still 0.3 here. The second size is taller than wide and has an odd
    // height.
    for (const Vector2Int size : {Vector2Int{320, 200}, {150, 301}}) {
        ResizeWindow(size.x, size.y);
        const Picture picture = Draw();
        EXPECT_TRUE(IsColor(picture.AtWorld({4, 4, 0}), Color::Red));
        // The last pixel of the window shows that the picture reaches the far corner.
        EXPECT_TRUE(IsColor(picture.At(size.x - 1, size.y - 1), Color{0, 0, 1}));
    }
}

TEST_F(Drawing, ALaterCameraDrawsItsLayersOverTheFirst) {
    // Clearing only the depth keeps the first camera's colours. It also lets the label appear
    // although it stands 5 behind the red quad.
    Show(R"({"position": [0, 0, -10], "Camera": {"depth": 100, "clear": "Depth", "cullingMask": ["UI"]}},)" +
         Flat("World", "[1, 0, 0]", R"("scale": 8)") + "," +
         Flat("Label", "[0, 1, 0]", R"("layer": "UI", "position": [0, 0, 5])"));
    const Picture picture = Draw();
    EXPECT_TRUE(IsColor(picture.AtWorld({}), Color::Green));
    EXPECT_TRUE(IsColor(picture.AtWorld({3, 0, 0}), Color::Red));
}

TEST_F(Drawing, LinesAreDrawnAfterTheCameraAndGizmosOnlyWhenShown) {
    Show(R"({"name": "Marker"})");
    const auto& marker = Find("Marker").AddComponent<Marker>();
    // No picture is taken in this frame.
    RunFrames(1);
    EXPECT_EQ(marker.calls, 1) << "also when the frame is not drawn";

    EXPECT_TRUE(IsColor(Draw().AtWorld({0, 2.05f, 0}), Color::Red));
    EXPECT_TRUE(IsColor(Draw().AtWorld({0, -5, 0}), Color::Black));
    Gizmos::SetShown(true);
    // Gizmos may stay off although they were asked for, so the expected colour follows what
    // IsShown reports.
    EXPECT_TRUE(IsColor(Draw().AtWorld({0, -5, 0}), Gizmos::IsShown() ? Color::Green : Color::Black));
}

TEST_F(Drawing, TheOverlayDrawsInOrderInWindowPixels) {
    auto& texture = Assets::CreateForTheRun<Texture>();
    // Keeps a hard edge between the two pixels when the image is stretched.
    texture.smooth = false;
    texture.Resize(1, 2, Color32::From(Color::Green));
    // The texture is used once, at no size, before its second pixel changes, so the change has to
    // reach a texture that has already been drawn.
    Overlay::DrawImage({}, texture);
    Draw();
    texture.SetPixels({0, 1}, {1, 1}, std::array{Color32::From(Color{0, 0, 1})});

    Overlay::DrawRect({0, 0, 100, 100}, Color::Red);
    Overlay::DrawImage({50, 0, 100, 100}, texture, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
    Overlay::SetClip(Rect{0, 0, 290, 200});
    // Radius 50 on a square of 100 makes a circle, and the width of 20 makes it a ring.
    Overlay::DrawRoundedRect({200, 0, 100, 100}, 50, Color::White, 20);
    const Picture picture = Draw();
    // At half strength, the image's green row lies over the red square and its blue row over
    // black. Black are the corner outside the ring, the hole in its middle, and x = 295, which is
    // on the ring but beyond the clip at 290.
    const std::pair<Vector2Int, Color> expected[] = {
        {{10, 10}, Color::Red},   {{60, 10}, {0.5f, 0.5f, 0}}, {{120, 90}, {0, 0, 0.5f}}, {{210, 50}, Color::White},
        {{203, 3}, Color::Black}, {{250, 50}, Color::Black},   {{295, 50}, Color::Black},
    };
    for (const auto& [at, color] : expected) EXPECT_TRUE(IsColor(picture.At(at.x, at.y), color)) << at.x;
    // What was queued for the overlay lasts one frame.
    EXPECT_EQ(Draw().Mean(), Color::Black);
}

TEST_F(Drawing, ASceneGivesBackItsGpuObjects) {
    const auto countWith = [&](std::string_view mesh) {
        Show(fmt::format(R"({{"MeshRenderer": {{"mesh": {}}}}})", mesh));
        Draw();
        return GpuName::LiveCount();
    };
    // Counted with a scene already drawn, so that objects made once and kept do not look like a
    // leak.
    const int before = countWith(R"("meshes/box")");
    // The sphere is made for this scene alone, and going back to the first scene has to free what
    // it used.
    EXPECT_GT(countWith(R"({"shape": "Sphere"})"), before);
    EXPECT_EQ(countWith(R"("meshes/box")"), before);
}
