// Rises from the fog's colour at the horizon, through a band of afterglow, to stars and a moon.

#pragma default _ZenithColor 0.03 0.04 0.14 1
#pragma default _GlowColor 0.2 0.12 0.2 1
#pragma default _MoonColor 1 0.96 0.85 1
#pragma default _MoonDirection 0.35 0.21 0.9
#pragma default _MoonSize 0.038
#pragma default _StarBrightness 1
#include "common.glsl"
#include "fullscreen.glsl"

VARYING vec3 ray;
flat VARYING vec3 moonDirection;

#ifdef VERTEX

uniform vec3 _MoonDirection;

void main() {
    vec2 corner = FullscreenCorner();
    ray = CameraForward + CameraRight * (corner.x * ViewSlopeX) + CameraUp * (corner.y * ViewSlopeY);
    moonDirection = normalize(_MoonDirection);
    gl_Position = vec4(corner, 1.0, 1.0);
}

#else

uniform vec4 _ZenithColor, _GlowColor, _MoonColor;
uniform float _MoonSize;  // Its radius, in radians.
uniform float _StarBrightness;

vec3 Hash(vec2 cell) {
    vec3 h = fract(cell.xyx * vec3(0.1371, 0.1093, 0.0917));
    h += dot(h, h.yzx + 27.31);
    return fract((h.xxy + h.yzz) * h.zyx);
}

// At most one star in each cell of a grid that is laid over the sky without changing shapes.
vec3 Stars(vec3 direction) {
    vec2 grid = direction.xz / (1.0 + abs(direction.y)) * 42.0;
    vec3 random = Hash(floor(grid));
    vec2 offset = fract(grid) - (0.15 + 0.7 * random.xy);
    float spark = max(1.0 - dot(offset, offset) * 170.0, 0.0);
    float twinkle = 0.7 + 0.6 * abs(fract(Time * 0.3 + random.x * 17.0) - 0.5);
    float rank = random.z * random.z;
    return mix(vec3(0.7, 0.8, 1.0), vec3(1.0, 0.9, 0.75), random.y) * (spark * spark * rank * rank * twinkle * 1.5);
}

// Lit from one side, with a halo.
vec4 Moon(vec3 direction) {
    vec3 offset = (direction - moonDirection) / _MoonSize;
    float squared = dot(offset, offset);
    float disc = Saturate((1.0 - squared) * 14.0);
    vec3 fromShade = offset - vec3(-0.62, 0.3, 0.24);
    float lit = 0.06 + 0.8 * Saturate((dot(fromShade, fromShade) - 0.62) * 2.5);
    float halo = 0.22 / (1.0 + squared * 0.12);
    return vec4(_MoonColor.rgb * disc * lit + mix(_MoonColor.rgb, vec3(0.4, 0.55, 1.0), 0.6) * halo, disc);
}

void main() {
    vec3 direction = normalize(ray);
    float height = max(direction.y, 0.0);
    float rise = height / (height + 0.16) * 1.16;
    float clear = Saturate(height * 7.0);
    vec3 color = mix(FogColor, _ZenithColor.rgb, rise) + _GlowColor.rgb * (4.0 * rise * (1.0 - rise) * (1.0 - rise));

    vec4 moon = Moon(direction);
    color += (moon.rgb + Stars(direction) * (_StarBrightness * rise * (1.0 - moon.a))) * clear;
    Output(vec4(color, 1.0));
}

#endif
