/*
 * Holds GLSL in pieces that the renderer joins into whole stages: defines first, then View or
 * Post, then a body. The pieces have no version line, which is added when they are compiled. Scene
 * shaders read the camera, sun and lamps from the View block and write half of each colour, which
 * Scene in the Post piece doubles again. Locations, bindings and uniform names are a contract with
 * the C++ side, and the order of the View block's fields must match the data uploaded into it.
 */
#pragma once

// The plain renderer's shaders. Each does about what the engine's shader of that kind does: the lit one takes
// ambient light, the sun through one shadow tap, eight lamps and fog; the flat one tints and may fade a quad to a
// disc; the sky has a gradient, stars and a moon; the passes over the picture take as many taps as the engine's.

namespace bench::plain::shaders {

/// What every scene shader sees, at uniform block binding 1 (the engine's is at 0).
inline constexpr const char* View = R"(
layout(std140, binding = 1) uniform PlainView {
    mat4 worldToClip;
    mat4 worldToShadow;
    vec4 eye;
    vec4 sunDirection;
    vec4 sunColor;
    vec4 fogColor;
    vec4 ambientSky;
    vec4 ambientGround;
    vec4 right;
    vec4 up;
    vec4 forward;
    vec4 lightPlaces[8];
    vec4 lightColors[8];
};
float FogAt(float away) {
    float t = clamp((away - sunDirection.w) * sunColor.w, 0.0, 1.0);
    return t * (2.0 - t);
}
)";

/// Meshes, placed by instance rows or by bones (SKINNED), or by a storage buffer's records (PLACED).
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec2 inUv;
layout(location = 4) in vec4 inRow0;
layout(location = 5) in vec4 inRow1;
layout(location = 6) in vec4 inRow2;
layout(location = 7) in vec4 inBones;
layout(location = 8) in vec4 inWeights;
uniform vec4 tint;
#ifdef SKINNED
uniform vec4 bones[192];
#endif
#ifdef PLACED
layout(std430, binding = 3) readonly buffer Records { float records[]; };
uniform int recordFloats;
#endif
out vec3 worldPosition;
out vec3 worldNormal;
out vec4 color;
out vec2 uv;
out vec3 shadowCoordinates;

void main() {
    vec4 a = inRow0, b = inRow1, c = inRow2;
#ifdef SKINNED
    a = vec4(0.0), b = a, c = a;
    for (int i = 0; i < 4; ++i) {
        int at = int(inBones[i]) * 3;
        a += bones[at] * inWeights[i], b += bones[at + 1] * inWeights[i], c += bones[at + 2] * inWeights[i];
    }
#endif
    vec4 p = vec4(inPosition, 1.0);
#ifdef PLACED
    int at = gl_InstanceID * recordFloats;
    worldPosition = vec3(records[at], records[at + 1], records[at + 2]) + inPosition * 0.6;
#else
    worldPosition = vec3(dot(p, a), dot(p, b), dot(p, c));
#endif
    worldNormal = normalize(vec3(dot(inNormal, a.xyz), dot(inNormal, b.xyz), dot(inNormal, c.xyz)) + 1e-12);
    color = inColor * tint;
    color.rgb = mix(color.rgb, fogColor.rgb, FogAt(distance(worldPosition, eye.xyz)) * 0.6);
    uv = inUv;
    shadowCoordinates = (worldToShadow * vec4(worldPosition, 1.0)).xyz;
    gl_Position = worldToClip * vec4(worldPosition, 1.0);
}
)";

// Shadows fade out before the distance in eye.w: if that is 100, they are full up to about 67, at
// 0.3 strength at 90 and gone at 100. A lamp's w sets its reach, so 0.01 ends it at 10 units, and
// at 5 units it gives 0.75 squared, about 0.56. The lamps' sum is then compressed: a peak of 2
// becomes 2 / 4 = 0.5, and no sum gets past two thirds. The small term added to the squared
// distance avoids a division by zero at the lamp itself.
inline constexpr const char* LitFragment = R"(
in vec3 worldPosition;
in vec3 worldNormal;
in vec4 color;
in vec2 uv;
in vec3 shadowCoordinates;
layout(binding = 10) uniform highp sampler2DShadow shadowMap;
layout(location = 0) out vec4 outColor;

void main() {
    vec3 normal = normalize(worldNormal);
    float away = distance(worldPosition, eye.xyz);
    float sunny = mix(1.0, texture(shadowMap, shadowCoordinates), clamp((eye.w - away) * 0.03, 0.0, 1.0));
    vec3 light = mix(ambientGround.rgb, ambientSky.rgb, normal.y * 0.5 + 0.5);
    light += sunColor.rgb * max(dot(normal, sunDirection.xyz), 0.0) * sunny;
    vec3 lamps = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        vec3 toLight = lightPlaces[i].xyz - worldPosition;
        float squared = dot(toLight, toLight) + 1e-4;
        float near = max(1.0 - squared * lightPlaces[i].w, 0.0);
        lamps += lightColors[i].rgb * (near * near * max(dot(toLight, normal) * inversesqrt(squared) * 0.7 + 0.3, 0.0));
    }
    lamps /= 1.0 + 1.5 * max(lamps.r, max(lamps.g, lamps.b));
    float edge = 1.0 - abs(dot(normal, (eye.xyz - worldPosition) / away));
    vec3 lit = color.rgb * (light + lamps) + edge * edge * 0.35 * (1.0 - normal.y * normal.y) * ambientSky.rgb;
    outColor = vec4(mix(lit, fogColor.rgb, FogAt(away)) * 0.5, 1.0);
}
)";

// A softness of 0 leaves the quad whole, because step then gives 0 and mix returns 1. Otherwise
// alpha falls to nothing at the circle that touches the quad's edges. With softness 0.5 the disc
// is solid up to a squared radius of 0.5, and at 0.75 inside is 0.5, so alpha is multiplied by
// 0.25.
inline constexpr const char* FlatFragment = R"(
in vec4 color;
in vec2 uv;
uniform float softness;
layout(location = 0) out vec4 outColor;

void main() {
    vec2 offset = uv * 2.0 - 1.0;
    float inside = clamp((1.0 - dot(offset, offset)) / max(softness, 1e-3), 0.0, 1.0);
    outColor = vec4(color.rgb * 0.5, color.a * mix(1.0, inside * inside, step(1e-3, softness)));
}
)";

// Depth is written without any help from the shader, and the shadow targets have no colour to
// fill.
inline constexpr const char* ShadowFragment = "void main() {}\n";

// Covers the view with one triangle, whose corners reach to 3 so that its long side stays outside.
// At x = 1 the ray is forward plus right, so the lengths of right and up must carry the width and
// height of the view. With z equal to w the sky lies at the far plane, behind all nearer geometry.
inline constexpr const char* SkyVertex = R"(
out vec3 ray;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    ray = forward.xyz + right.xyz * corner.x + up.xyz * corner.y;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// Rise goes from 0 at the horizon to 1 straight up, quickly at first: a height of 0.16 already
// gives 0.58. The glow added to the gradient is strongest where rise is 0.5. Each grid cell gets
// one star, whose place is hashed from the cell and kept between 0.15 and 0.85, so that its radius
// of about 0.08 is not cut off at the cell's border. The moon's disc hides the stars behind it.
inline constexpr const char* SkyFragment = R"(
in vec3 ray;
layout(location = 0) out vec4 outColor;

void main() {
    vec3 direction = normalize(ray);
    float height = max(direction.y, 0.0);
    float rise = height / (height + 0.16) * 1.16;
    vec3 color = mix(fogColor.rgb, vec3(0.03, 0.04, 0.14), rise) + vec3(0.2, 0.12, 0.2) * (4.0 * rise * (1.0 - rise));
    vec2 grid = direction.xz / (1.0 + abs(direction.y)) * 42.0;
    vec3 random = fract(floor(grid).xyx * vec3(0.1371, 0.1093, 0.0917));
    random += dot(random, random.yzx + 27.31);
    random = fract((random.xxy + random.yzz) * random.zyx);
    vec2 offset = fract(grid) - (0.15 + 0.7 * random.xy);
    float spark = max(1.0 - dot(offset, offset) * 170.0, 0.0);
    vec3 moon = (direction - vec3(0.35, 0.21, 0.9)) / 0.038;
    float squared = dot(moon, moon);
    float disc = clamp((1.0 - squared) * 14.0, 0.0, 1.0);
    color += vec3(0.9, 0.95, 1.0) * (spark * spark * random.z * rise) * (1.0 - disc);
    color += vec3(1.0, 0.96, 0.85) * disc + vec3(0.6, 0.7, 1.0) * (0.22 / (1.0 + squared * 0.12));
    outColor = vec4(color * 0.5, 1.0);
}
)";

/// One triangle over the viewport.
inline constexpr const char* FullscreenVertex = R"(
out vec2 uv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

/// What the passes over the picture share. The picture holds half of each colour.
inline constexpr const char* Post = R"(
in vec2 uv;
layout(binding = 8) uniform highp sampler2D source;
uniform vec2 texel;
uniform vec4 area;
layout(location = 0) out vec4 outColor;
vec3 Tap(vec2 at) { return textureLod(source, at, 0.0).rgb; }
vec3 Scene(vec2 at) { return 2.0 * Tap(min(at, area.zw)); }
vec3 MeanOfFour(vec2 reach) {
    vec2 across = vec2(reach.x, -reach.y);
    return 0.25 * (Tap(uv - reach) + Tap(uv + reach) + Tap(uv - across) + Tap(uv + across));
}
)";

// Keeps what exceeds 0.8 in the brightest channel and scales all three alike, so the hue stays: a
// peak of 1.6 halves the colour. The floor of 1e-3 avoids dividing by zero for black. Coordinates
// are scaled to the used part of the picture here, so the bloom levels are filled from edge to
// edge and later passes can use uv as it is.
inline constexpr const char* BloomExtract = R"(
vec3 Bright(vec2 at) {
    vec3 color = Scene(at);
    float peak = max(max(color.r, color.g), max(color.b, 1e-3));
    return color * (max(peak - 0.8, 0.0) / peak);
}
void main() {
    vec2 at = uv * area.xy, reach = texel * area.xy, across = vec2(reach.x, -reach.y);
    outColor = vec4(0.25 * (Bright(at - reach) + Bright(at + reach) + Bright(at - across) + Bright(at + across)), 1.0);
}
)";

// The target is half the source's size, so each tap falls between four texels and linear filtering
// averages them. Four taps thus cover 16 texels, and neighbouring pixels overlap, which keeps the
// result smooth.
inline constexpr const char* BloomShrink = "void main() { outColor = vec4(MeanOfFour(texel), 1.0); }\n";
// The alpha of 0.65 is the wider level's share when it is blended over the sharper one: 0.4 over
// 0.2 gives 0.26 + 0.07 = 0.33. A higher value makes the glow broader, and it works only while the
// caller has alpha blending enabled.
inline constexpr const char* BloomSpread = "void main() { outColor = vec4(MeanOfFour(texel * 0.7), 0.65); }\n";

/// With SCALED, ANTIALIAS, FINE, ABERRATION, BLOOM and GAMMA as the engine's final pass has them.
inline constexpr const char* Finish = R"(
layout(binding = 9) uniform highp sampler2D bloom;
float Luma(vec3 color) { return dot(color, vec3(0.3, 0.59, 0.11)); }

void main() {
    vec2 at = uv * area.xy, fromCenter = uv - 0.5;
    float outward = 2.0 * dot(fromCenter, fromCenter);
#if defined(ANTIALIAS)
    vec2 corner = texel * 0.5, across = vec2(corner.x, -corner.y);
    float rising = Luma(Scene(at + corner)) - Luma(Scene(at - corner));
    float falling = Luma(Scene(at + across)) - Luma(Scene(at - across));
    vec2 along = vec2(falling - rising, rising + falling) * texel / max(length(vec2(falling, rising)), 0.05);
    vec3 color = 0.5 * (Scene(at + along * 0.5) + Scene(at - along * 0.5));
#if defined(FINE)
    color = mix(color, 0.5 * (Scene(at + along * 1.5) + Scene(at - along * 1.5)), 0.4);
#endif
#elif defined(SCALED)
    vec3 color = Scene(at);
#else
    vec3 color = 2.0 * texelFetch(source, ivec2(gl_FragCoord.xy), 0).rgb;
#endif
#ifdef ABERRATION
    vec2 shift = fromCenter * area.xy * (outward * 0.004);
    color.rb = vec2(Scene(at + shift).r, Scene(at - shift).b);
#endif
#ifdef BLOOM
    color += textureLod(bloom, uv, 0.0).rgb * 3.0;
#endif
    color *= 1.0 - 0.35 * outward;
    color = mix(vec3(Luma(color)), color, 1.05) * 1.02 + 0.01;
#ifdef GAMMA
    color = pow(max(color, 1e-5), vec3(0.9));
#endif
    outColor = vec4(color, 1.0);
}
)";

}  // namespace bench::plain::shaders
