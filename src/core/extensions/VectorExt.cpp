/*
 * Measures angles between 2D directions, limits and jitters 2D vectors, and extends vectors with
 * component-wise maths, rotation and storage. Each 3D rotation applies the 2D one to a coordinate
 * plane and puts the remaining component back. The conversions to integer vectors share one
 * guarded floor, and saving and loading share one way of building the key for an axis.
 */
#include "core/extensions/VectorExt.h"

#include <fmt/core.h>

#include "core/storage/PreferencesStorage.h"
#include "engine/math/Random.h"
#include "engine/platform/Preferences.h"

using namespace engine;

namespace {

// 2^31 is the first float too large for an int. NaN fails the comparison too, so it also gives the
// lowest int.
int FloorOrLowest(float value) { return value < 0x1p31f ? Math::FloorToInt(value) : std::numeric_limits<int>::min(); }

template <class Function> Vector3 Each(Vector3 v, Function function) {
    return {function(v.x), function(v.y), function(v.z)};
}

std::string AxisKey(std::string_view name, int axis) { return std::string(name) + "XYZ"[axis]; }

}  // namespace

namespace vector2Ext {

float Angle_Sign(Vector2 dir1, Vector2 dir2) {
    constexpr float ShortestProduct = 1e-15f;
    if (std::sqrt(LengthSquared(dir1) * LengthSquared(dir2)) < ShortestProduct) return 0;
    return Angle(dir1, dir2) * Side_Sign(dir1, dir2);
}

float RadAngle(Vector2 dirA, Vector2 dirB) {
    const float turn = std::atan2(dirB.y, dirB.x) - std::atan2(dirA.y, dirA.x);
    // Takes the short way round. From 170 to -170 degrees, say, the difference is -340, and adding
    // a full turn gives 20.
    return std::abs(turn) < Math::Pi ? turn : turn - Math::Sign(turn) * Math::Tau;
}

float ToRadian(Vector2 vector) {
    const Vector2 direction = Normalized(vector);
    const float angle = Math::Repeat(std::atan2(direction.y, direction.x), Math::Tau);
    // For a tiny negative angle the wrapped result can round to a full turn, which would break the
    // half-open range.
    return angle < Math::Tau ? angle : 0;
}

Vector2 RangeChecked(Vector2 vector, float min, float max) {
    const float low = Math::Clamp(vector.x, min, max), high = Math::Clamp(vector.y, min, max);
    // With limits 0 and 10, the range (8, 2) has the middle 5 and becomes (5, 5), while (2, 8)
    // stays as it is.
    const float middle = (low + high) * 0.5f;
    return {Math::Min(middle, low), Math::Max(high, middle)};
}

Vector2 AddRandomRange(Vector2 v, float min, float max) {
    return v + Vector2{Random::Global().Range(min, max), Random::Global().Range(min, max)};
}

}  // namespace vector2Ext

namespace vector3Ext {

Vector3 RotX(Vector3 v, float degrees) { return Set(v, v.x, vector2Ext::Rot({v.y, v.z}, degrees)); }
// The 2D rotation scales only the two components it turns, so y is multiplied separately.
Vector3 RotY(Vector3 v, float degrees, float multi) {
    return FromXZ(vector2Ext::Rot(-XZ(v), degrees, multi), v.y * multi);
}
Vector3 RotZ(Vector3 v, float degrees, float multi) {
    return Set(v, vector2Ext::Rot(XY(v), degrees, multi), v.z * multi);
}

Vector3 Pow(Vector3 v, float power) {
    return Each(v, [power](float value) { return std::pow(value, power); });
}
Vector3 Floor(Vector3 v) { return Each(v, floorf); }
Vector3 Ceil(Vector3 v) { return Each(v, ceilf); }
Vector3 Round(Vector3 v) { return Each(v, nearbyintf); }

engine::Vector3Int Vector3Int(Vector3 v) { return {FloorOrLowest(v.x), FloorOrLowest(v.y), FloorOrLowest(v.z)}; }

void PrefsSave(Vector3 v, std::string_view name) {
    // Not through a `Storage`, which would round the numbers and register the keys.
    for (int axis = 0; axis < 3; ++axis) Preferences::Set(AxisKey(name, axis), fmt::format("{}", v[axis]));
}

Vector3 PrefsLoad(std::string_view name) {
    VelmoraCore::Persistence::PreferencesStorage store("");
    return {store.GetFloat(AxisKey(name, 0)), store.GetFloat(AxisKey(name, 1)), store.GetFloat(AxisKey(name, 2))};
}

}  // namespace vector3Ext

namespace Vector2IntExt {

Vector2Int OnlyLongest(Vector2Int value) {
    // Widened to 64 bits, because the lowest int has no positive counterpart in 32.
    const auto width = std::llabs(value.x), height = std::llabs(value.y);
    // (-7, 3) keeps only the -7 and becomes (-1, 0). Both comparisons are strict, so a tie keeps
    // neither.
    return Normalized({width > height ? value.x : 0, height > width ? value.y : 0});
}

Vector2Int Vector2IntFloor(Vector2 value) { return {FloorOrLowest(value.x), FloorOrLowest(value.y)}; }

}  // namespace Vector2IntExt
