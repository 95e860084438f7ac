// The colouring of butterflies, shared by both ways of drawing them. Each is somewhere between two hues.

#pragma cull Off
#pragma default _WarmColor 1 0.5 0.12 1
#pragma default _CoolColor 1 0.3 0.62 1
#pragma default _RareColor 0.25 0.75 1 1
#pragma default _Intensity 1.25
#include "common.glsl"

VARYING vec3 color;

#ifdef VERTEX

uniform vec4 _WarmColor, _CoolColor, _RareColor;
uniform float _Intensity;

// Pale at the body and deep at the edge. A wing is brightest when it is turned to the sky.
vec3 WingColor(float edge, float rand, vec3 position, vec3 normal) {
    vec3 hue = rand > 0.85 ? _RareColor.rgb : mix(_WarmColor.rgb, _CoolColor.rgb, rand * rand * 1.4);
    vec3 wing = mix(vec3(1.0, 0.92, 0.7), hue, Saturate(edge * 1.5)) * (_Intensity * (0.75 + 0.25 * abs(normal.y)));
    return mix(wing, FogColor, FogAmount(position) * 0.6);
}

#else

void main() { Output(vec4(color, 1.0)); }

#endif
