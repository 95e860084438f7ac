#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

class Harness;

/// A frame as the player would see it. Positions are screen points: pixels from the bottom left.
struct Picture {
    int width = 0, height = 0;
    std::vector<engine::Color32> pixels;

    engine::Color At(int x, int y) const;
    /// Where the main camera shows that point of the world.
    engine::Color AtWorld(engine::Vector3 point) const;
    engine::Color Mean(const engine::Rect& area) const;
    engine::Color Mean() const;
    /// How many pixels differ from those of `other` by more than `tolerance` in some channel.
    int CountDifferences(const Picture& other, float tolerance = 0.02f) const;

    /// Writes a PNG file.
    void Save(const std::string& path) const;
};

/// Runs one frame and draws it.
Picture Capture(Harness& harness);

void ResizeWindow(int width, int height);

/// From 0 for black to 1 for white.
inline float Luminance(engine::Color color) { return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b; }
