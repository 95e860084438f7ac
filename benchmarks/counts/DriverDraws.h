#pragma once

#include <cstdint>

namespace bench::counts {

/// Draws and their triangles. An instanced draw counts once for each of its instances: as the draws it merges.
struct DrawCount {
    std::int64_t draws = 0, triangles = 0;

    DrawCount& operator+=(const DrawCount& other) {
        draws += other.draws, triangles += other.triangles;
        return *this;
    }
};

/// What the driver was given to draw into the picture and its passes, and into targets of depth alone: the shadow
/// map and its cache.
struct Issued {
    DrawCount picture, shadows;
};

/// Counts the draws that this process gives the graphics driver, at the driver's own entry points, which this program
/// stands in front of. It counts what the driver receives, whichever part of the engine sent it.
namespace DriverDraws {

/// Counts from now until `Stop`, from zero.
void Start();
/// What was given since `Start`; nothing more is counted.
Issued Stop();

}  // namespace DriverDraws

}  // namespace bench::counts
