#pragma once

#include <span>

#include "modelling/Surface.h"

/// White surfaces without normals, centred on the origin unless they are given by points.
namespace modelling::Shapes {

/// How a profile is swept round the y axis.
struct Sweep {
    int sides = 8;
    float arc = 360;  ///< Degrees; what is left open faces +z.
    float pleat = 0;  ///< Every other side is drawn in by this share of the radius.
};

Surface Box(engine::Vector3 size, float bevel = 0);
/// Faces up.
Surface Grid(engine::Vector2 size, int cells = 1);
/// Each level of detail has four times the triangles of the last, from 20.
Surface Icosphere(float radius, int detail);
Surface Sphere(float radius, int rings, Sweep sweep);
/// Lies flat.
Surface Torus(float radius, float tubeRadius, int rings, Sweep sweep);
/// The profile is (radius, height) points; where it rises, the surface faces outward.
Surface Lathe(std::span<const engine::Vector2> profile, Sweep sweep);
/// Capped. Each point of the path is (x, y, z, radius).
Surface Tube(std::span<const engine::Vector4> path, int sides);
/// An outline in the xy plane that does not cross itself, given this much depth along z.
Surface Extrusion(std::vector<engine::Vector2> outline, float depth);

}  // namespace modelling::Shapes
