/*
 * Bakes a single sloping triangle, then reads the resulting bytes whole, cut short and with one
 * bit flipped.
 */
#include "engine/navigation/NavMesh.h"
#include "support/Fixtures.h"

using namespace engine;

using NavMeshFile = EngineTest;

TEST_F(NavMeshFile, HoldsOnlyGentleGroundAndIsRefusedWhenDamaged) {
    const auto bakeRamp = [](float rise) {
        // The triangle rises over 100 units of z, so 100 makes 45 degrees and 20 about 11.
        const Vector3 corners[] = {{-50, 0, -50}, {0, rise, 50}, {50, 0, -50}};
        return NavMesh::Bake(corners, Bounds::Around({}, {100, 300, 100}), {});
    };
    EXPECT_TRUE(bakeRamp(100).empty());

    std::string bytes = bakeRamp(20);
    NavMesh mesh;
    mesh.Read(bytes);
    EXPECT_TRUE(mesh.Polygons());
    EXPECT_THROW(mesh.Read(bytes.substr(0, 10)), DataError);
    bytes[bytes.size() / 2] ^= 1;
    EXPECT_THROW(mesh.Read(bytes), DataError);
}
