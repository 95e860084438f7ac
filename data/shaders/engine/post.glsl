// What the passes over the finished scene have in common.

#pragma depthTest Off
#include "fullscreen.glsl"

VARYING vec2 uv;

#ifdef VERTEX

void main() {
    vec2 corner = FullscreenCorner();
    uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}

#else

layout(binding = 5) uniform highp sampler2D Source;
uniform vec2 Texel;
uniform vec4 Area;  // Of the scene's picture: the share that is drawn, then the highest coordinates within that.
layout(location = 0) out vec4 outColor;

vec3 Tap(vec2 at) { return textureLod(Source, at, 0.0).rgb; }

// The scene's picture holds half of each colour.
vec3 Scene(vec2 at) { return 2.0 * Tap(min(at, Area.zw)); }

vec3 MeanOfFour(vec2 reach) {
    vec2 across = vec2(reach.x, -reach.y);
    return 0.25 * (Tap(uv - reach) + Tap(uv + reach) + Tap(uv - across) + Tap(uv + across));
}

#endif
