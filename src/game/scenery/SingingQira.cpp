/*
 * Gives each butterfly two places to be, a vertex of the animated figure and a point on a turning
 * spiral, with a looseness from 0 to 1 between them. Init checks and copies the mesh data once,
 * and UpdateSwarmies relies on it each time it bakes the figure's current pose. Both meshes are
 * read by the same vertex index.
 */
#include "game/scenery/SingingQira.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/types/TypeBuilder.h"
#include "game/scenery/SetUp.h"

using namespace engine;

namespace {

constexpr int HomeJoint = 2;

constexpr float Cube(float value) { return value * value * value; }

}  // namespace

void SingingQira::Describe(TypeBuilder<SingingQira>& type) {
    type.Base<ButterflyShape>();
    type.Field("smr", &SingingQira::smr);
    type.Field("spine", &SingingQira::spine);
    type.Field("spiralMesh", &SingingQira::spiralMesh);
    type.Field("freedom", &SingingQira::freedom).Range(0, 1);
    type.Field("topFreedom", &SingingQira::topFreedom).Range(0, 1);
    type.Field("bottomFreedom", &SingingQira::bottomFreedom).Range(0, 1);
    type.Field("away", &SingingQira::away).Range(0, 1);
    type.Field("justStayWithIt", &SingingQira::justStayWithIt);
}

int SingingQira::Init() {
    Need(smr && smr->mesh, "a skinned figure");
    Need(CountOf(spine) > HomeJoint && spine[HomeJoint], "three spine joints");
    Need(bool(spiralMesh), "a spiral mesh");
    const int count = smr->mesh->VertexCount();
    if (Application::IsDevBuild()) Log::Info("{} = {} ? ", count, spiralMesh->VertexCount());

    map = smr->mesh->Colors();
    spiralPositions = spiralMesh->Vertices();
    spiralNormals = spiralMesh->Normals();
    Need(CountOf(map) == count, "vertex colours on the figure");
    // A larger spiral is accepted, and its surplus vertices go unused.
    Need(CountOf(spiralPositions) >= count && CountOf(spiralNormals) >= count,
         "a spiral with a vertex and a normal for each vertex of the figure");
    readMesh = Assets::Create<Mesh>(*this);
    return count;
}

void SingingQira::UpdateSwarmies() {
    time += Time::Delta();
    smr->BakeMesh(*readMesh);
    const std::vector<Vector3>& readPositions = readMesh->Vertices();
    const Matrix4 toWorld = smr->GetTransform().LocalToWorld();
    const Vector3 home = At(spine, HomeJoint)->Position();
    // The power holds the start back: a freedom of 0.5 counts as about 0.33.
    const float overall = std::pow(Math::Clamp01(freedom), 1.6f);

    for (int i = 0; i < Count(); ++i) {
        const float index = static_cast<float>(i), height = map[i].r;
        const float shimmer = Math::Square(std::sin(map[i].a * 5.5f - time * 1.275f));
        // Even when she is to keep them all, the stray term below can still loosen a butterfly by
        // up to 0.22.
        const float loosened = justStayWithIt ? 0 : FreedomAt(height, overall) + 0.011f * shimmer;
        // The sixth power makes strays rare: noise of 0.5 gives about 0.016, and 0.9 gives about
        // 0.53.
        const float stray = Math::Square(Cube(Math::PerlinNoise(index * 4442.13f + time * 0.1f, 0.1f)));
        const Vector3 spiralFinal = toWorld.TransformPoint(SpiralPoint(i));
        const Vector3 bob = Vector3::Up * std::sin(index * 0.25f + height * 3 + time);
        Swarmies[i].SingUpdate(toWorld.TransformPoint(At(readPositions, i)), home,
                               Math::Clamp01(loosened + 0.22f * stray), 1 + 0.25f * shimmer, spiralFinal + bob, first);
        posRotRands[i] = Swarmies[i].PosRotRand();
    }
    // Cleared after the loop, so that each butterfly is told of the first update.
    first = false;
}

Vector3 SingingQira::SpiralPoint(int i) const {
    const Vector3 point = spiralPositions[i] - spiralNormals[i] * (Math::Clamp01(away) * 100);
    const float radius = Length(point);
    const Vector3 lift = Vector3::Up * (4 + 1.15f * Cube(0.0175f * radius));
    // The twist grows with the radius, which winds the points into arms, while the time term turns
    // them all at one rate.
    return Quaternion::AngleAxis(radius * 0.1f - time * 13.5f, Vector3::Up) * (point + lift);
}

// Multiplies what each freedom still holds back, so that they add up without passing 1. With
// overall at 0 and bottomFreedom at 1, height 0 is wholly free, but height 0.5 only by 0.125.
float SingingQira::FreedomAt(float height, float overall) const {
    return 1 - (1 - overall) * (1 - Cube(1 - height) * Math::Clamp01(bottomFreedom)) *
                   (1 - Cube(height) * Math::Clamp01(topFreedom));
}
