/*
 * Compares a frame of the game's flock with a bare compute pass over as many boids. The plain side
 * uploads its records, dispatches the kernel and maps the buffer to read the sums back, so its
 * time covers the full round trip. Both sides run in one process and are timed by turns.
 */
#include <cstring>

#include "Bench.h"
#include "engine/math/Random.h"
#include "game/scenery/flocks/Flocks.h"
#include "plain/PlainGl.h"

using namespace engine;
namespace plain = bench::plain;

namespace {

// Has to equal the `count` given to the flock in the scene below, or the two sides would do
// different amounts of work.
constexpr int Count = 256;

/// The neighbour kernel of a flock in plain GL: the same records go up, every boid looks at every other, and the
/// sums come back.
class PlainNeighbourSum {
public:
    PlainNeighbourSum() {
        plain::RequireContext();
        program = plain::Link({{GL_COMPUTE_SHADER, Kernel}});
        // A fixed seed scatters the boids alike in every run, within the radius of 20 that the
        // scene's flock has.
        Random random(1);
        for (BoidData& record : records) record.position = random.InsideUnitSphere() * 20;
    }

    void Run() {
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer.Id());
        glBufferData(GL_SHADER_STORAGE_BUFFER, sizeof(records), records.data(), GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, buffer.Id());
        glUseProgram(program.Id());
        glUniform1i(0, Count);
        // Rounds up so that a partly filled group is still dispatched: 256 boids in groups of 32
        // make 8. The divisor has to agree with the kernel's `local_size_x`.
        glDispatchCompute((Count + FlockDriver::threadGroupSize - 1) / FlockDriver::threadGroupSize, 1, 1);
        // Makes the shader's writes visible to the mapping that follows.
        glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
        const void* sums = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, sizeof(records), GL_MAP_READ_BIT);
        if (!sums) throw Error("the plain kernel's sums could not be read");
        // The sums go up again with the next run, but the kernel reads only positions and
        // directions and writes neither, so every run does the same work.
        std::memcpy(records.data(), sums, sizeof(records));
        glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
        glUseProgram(0);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, 0);
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    }

private:
    // `Boid` has to match `BoidData` field for field, as raw bytes are copied both ways. A
    // neighbour 2 units off adds a push of length 0.5; one at the same point adds none, which
    // avoids dividing by zero.
    static constexpr const char* Kernel = R"(
layout(local_size_x = 32) in;
struct Boid { float px, py, pz, dx, dy, dz, sums[9]; int mates; };
layout(std430, binding = 0) buffer Boids { Boid flock[]; };
layout(location = 0) uniform int count;
const float View = 9.0, Avoid = 3.5;
void main() {
    int self = int(gl_GlobalInvocationID.x);
    if (self >= count) return;
    vec3 position = vec3(flock[self].px, flock[self].py, flock[self].pz);
    vec3 heading = vec3(0), centre = vec3(0), away = vec3(0);
    int mates = 0;
    for (int other = 0; other < count; ++other) {
        vec3 there = vec3(flock[other].px, flock[other].py, flock[other].pz);
        vec3 offset = position - there;
        float squared = dot(offset, offset);
        if (other == self || squared >= View * View) continue;
        ++mates;
        heading += vec3(flock[other].dx, flock[other].dy, flock[other].dz);
        centre += there;
        if (squared > 0.0 && squared < Avoid * Avoid) away += offset / squared;
    }
    flock[self].sums = float[9](heading.x, heading.y, heading.z, centre.x, centre.y, centre.z, away.x, away.y, away.z);
    flock[self].mates = mates;
}
)";

    GpuName program, buffer{GpuName::Kind::Buffer};
    std::array<BoidData, Count> records{};
};

}  // namespace

BENCH_GROUP(Flocks) {
    Harness harness(Harness::Scope::Game);
    harness.LoadSceneText(R"([
        { "prefab": "flock", "position": [0, 25, 0], "with": { "count": 256, "radius": 20 } },
        { "name": "Ground", "layer": "Ground", "scale": [400, 2, 400], "BoxCollider": {} }])");
    harness.RunSeconds(20);
    PlainNeighbourSum plain;
    // The kernel's round trip is most of it. Steering the boids, with a cast each for the ground, may cost half as
    // much again as the kernel.
    bench::Report("a frame of 256 boids, against their neighbour kernel in plain GL",
                  bench::InTurns([&] { harness.RunFrames(1); }, [&] { plain.Run(); }), 2.5, "x");
}
