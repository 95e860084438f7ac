#pragma once

#include <string_view>

#include "engine/math/Vector.h"

// Angles are degrees unless a name says otherwise. Nothing here changes its arguments.

namespace f {

using FloatCompare = bool (*)(float valueA, float valueB);

/// Equal to about six significant digits.
inline FloatCompare Same = engine::Math::Approximately;

}  // namespace f

namespace vector2Ext {

using engine::Cross, engine::Max, engine::Min;
using engine::Vector2;

/// Negative when the second vector lies counter-clockwise of the first.
constexpr float Side_Sign(Vector2 vector1, Vector2 vector2) { return Cross(vector1, vector2) > 0 ? -1.0f : 1.0f; }
/// In -180..180, with the sign of `Side_Sign`; zero when the product of the two lengths is below 1e-15, where the
/// directions are too short to have an angle.
float Angle_Sign(Vector2 dir1, Vector2 dir2);
/// The counter-clockwise turn from one direction to the other. Half a turn counts against its own direction.
float RadAngle(Vector2 dirA, Vector2 dirB);
/// In [0, 2π).
float ToRadian(Vector2 vector);
inline Vector2 ToRadDir(float radian) { return {std::cos(radian), std::sin(radian)}; }

constexpr Vector2 Rot90(Vector2 v, bool counterClockwise = true, float scale = 1) {
    return (counterClockwise ? Vector2{-v.y, v.x} : Vector2{v.y, -v.x}) * scale;
}
/// Turns counter-clockwise by the angle with this sine and cosine.
constexpr Vector2 SinCos(Vector2 v, float s, float c) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
inline Vector2 RotRad(Vector2 v, float radians) { return SinCos(v, std::sin(radians), std::cos(radians)); }
inline Vector2 Rot(Vector2 v, float degrees, float scale = 1) {
    return RotRad(v * scale, degrees * engine::Math::DegToRad);
}

constexpr engine::Vector3 V3(Vector2 v, float z = 0) { return {v.x, v.y, z}; }
constexpr Vector2 Cross(Vector2 a, float s) { return Rot90(a, false, s); }
constexpr Vector2 Cross(float s, Vector2 a) { return Rot90(a, true, s); }

/// Treats the vector as the range x..y and keeps it within the limits. A reversed range shrinks to its middle.
Vector2 RangeChecked(Vector2 vector, float min, float max);

/// The zero vector stays zero.
inline Vector2 SetLength(Vector2 a, float length) { return a * engine::Math::Ratio(length, Length(a)); }
/// The point that far from `a` toward `b`.
inline Vector2 AimPos(Vector2 a, Vector2 b, float distance) { return a + SetLength(b - a, distance); }

constexpr bool Same(Vector2 a, Vector2 b) { return DistanceSquared(a, b) < 1e-6f; }
inline bool IsNaN(Vector2 vector) { return std::isnan(vector.x) || std::isnan(vector.y); }

Vector2 AddRandomRange(Vector2 v, float min, float max);
inline Vector2 AddRandomRange(Vector2 v, float range) { return AddRandomRange(v, -range / 2, range / 2); }

}  // namespace vector2Ext

namespace vector3Ext {

using engine::Max, engine::Min;
using engine::Vector2, engine::Vector3;

constexpr Vector3 SetX(Vector3 v, float value) { return {value, v.y, v.z}; }
constexpr Vector3 SetY(Vector3 v, float value) { return {v.x, value, v.z}; }
constexpr Vector3 SetZ(Vector3 v, float value) { return {v.x, v.y, value}; }
constexpr Vector3 AddX(Vector3 v, float value) { return SetX(v, v.x + value); }
constexpr Vector3 AddY(Vector3 v, float value) { return SetY(v, v.y + value); }
constexpr Vector3 AddZ(Vector3 v, float value) { return SetZ(v, v.z + value); }
constexpr Vector3 FlipX(Vector3 v) { return SetX(v, -v.x); }
constexpr Vector3 FlipY(Vector3 v) { return SetY(v, -v.y); }
constexpr Vector3 FlipZ(Vector3 v) { return SetZ(v, -v.z); }
constexpr Vector3 Set(Vector3, Vector2 xy, float z) { return {xy.x, xy.y, z}; }
constexpr Vector3 Set(Vector3, float x, Vector2 yz) { return {x, yz.x, yz.y}; }

constexpr Vector3 Multiply(Vector3 v, Vector3 other) { return Scaled(v, other); }
constexpr Vector3 MultiBy(Vector3 v, Vector3 other) { return Scaled(v, other); }
/// A component that is divided by zero becomes zero.
constexpr Vector3 Divide(Vector3 v, Vector3 other) { return Unscaled(v, other); }
constexpr Vector3 Scale(Vector3 v, float x, float y, float z) { return Scaled(v, {x, y, z}); }
constexpr Vector3 MultiX(Vector3 v, float multi) { return Scale(v, multi, 1, 1); }
constexpr Vector3 MultiplyY(Vector3 v, float multi) { return Scale(v, 1, multi, 1); }
constexpr Vector3 MultiZ(Vector3 v, float multi) { return Scale(v, 1, 1, multi); }
constexpr Vector3 MultiXY(Vector3 v, float multi) { return Scale(v, multi, multi, 1); }
constexpr Vector3 MultiXZ(Vector3 v, float multi) { return Scale(v, multi, 1, multi); }
constexpr Vector3 MultiYZ(Vector3 v, float multi) { return Scale(v, 1, multi, multi); }

constexpr Vector2 V2(Vector3 v) { return XY(v); }
constexpr Vector2 V2UseZ(Vector3 v) { return XZ(v); }
constexpr Vector3 V3YToZ(Vector2 v) { return FromXZ(v); }

/// In the x-y plane: positive when `B` lies clockwise of `A`.
constexpr float LeftOrRight(Vector3 A, Vector3 B) { return Cross(XY(B), XY(A)); }
/// Less than a tenth of a unit apart.
constexpr bool Closeish(Vector3 a, Vector3 b) { return DistanceSquared(a, b) < 0.01f; }
inline bool IsNaN(Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

Vector3 RotX(Vector3 v, float degrees);
/// Beware that this adds half a turn: by zero degrees it negates x and z.
Vector3 RotY(Vector3 v, float degrees, float multi = 1);
Vector3 RotZ(Vector3 v, float degrees, float multi = 1);

Vector3 Pow(Vector3 v, float power);
Vector3 Floor(Vector3 v);
Vector3 Ceil(Vector3 v);
/// Halves go to the even neighbour.
Vector3 Round(Vector3 v);
/// The floors. One that does not fit gives the lowest int.
engine::Vector3Int Vector3Int(Vector3 v);

/// In the preference store, under the name followed by "X", "Y" and "Z".
void PrefsSave(Vector3 v, std::string_view name);
Vector3 PrefsLoad(std::string_view name);

}  // namespace vector3Ext

namespace vector4Ext {

using engine::Vector2, engine::Vector3, engine::Vector4;

constexpr Vector4 Set(Vector4, Vector2 xy, float z, float w) { return {xy.x, xy.y, z, w}; }
constexpr Vector4 Set(Vector4, float x, Vector2 yz, float w) { return {x, yz.x, yz.y, w}; }
constexpr Vector4 Set(Vector4, float x, float y, Vector2 zw) { return {x, y, zw.x, zw.y}; }
constexpr Vector4 Set(Vector4, Vector3 xyz, float w) { return WithW(xyz, w); }
constexpr Vector4 Set(Vector4, float x, Vector3 yzw) { return {x, yzw.x, yzw.y, yzw.z}; }

}  // namespace vector4Ext

namespace vectorComponentAccessExt {

using engine::XYZ;

constexpr engine::Vector2 XY(engine::Vector4 v) { return {v.x, v.y}; }
constexpr engine::Vector2 ZW(engine::Vector4 v) { return {v.z, v.w}; }

}  // namespace vectorComponentAccessExt

namespace Vector2IntExt {

using engine::Vector2Int;

constexpr Vector2Int Add(Vector2Int value, int x, int y) { return value + Vector2Int{x, y}; }
constexpr Vector2Int Reverse(Vector2Int value) { return {-value.x, -value.y}; }
constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
/// From above only.
constexpr Vector2Int Clamp(Vector2Int value, int max) { return Min(value, {max, max}); }
/// The sign of each component: -1, 0 or 1.
constexpr Vector2Int Normalized(Vector2Int value) { return Max(Min(value, {1, 1}), {-1, -1}); }
/// One step along the longer axis; none if they are equally long.
Vector2Int OnlyLongest(Vector2Int value);
/// A floor that does not fit gives the lowest int.
Vector2Int Vector2IntFloor(engine::Vector2 value);

}  // namespace Vector2IntExt
