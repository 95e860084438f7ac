// Vertex colour times _Color, with no lighting. The including file defines what fog does: FOG_TINTS or FOG_FADES.

#pragma default _Color 1 1 1 1
#pragma default _Intensity 1
#pragma default _Softness 0
#pragma feature TEXTURED _MainTex
#pragma feature SOFT _Softness
#include "common.glsl"

VARYING vec4 color;
VARYING vec2 uv;

#ifdef VERTEX

uniform vec4 _Color;
uniform float _Intensity;

void main() {
    vec3 position = ToWorld(inPosition);
    color = inColor * _Color;
    color.rgb *= _Intensity;
#if defined(FOG_TINTS)
    color.rgb = mix(color.rgb, FogColor, FogAmount(position) * FOG_TINTS);
#elif defined(FOG_FADES)
    color.a *= 1.0 - FogAmount(position);
#endif
    uv = inUv;
    gl_Position = WorldToClip(position);
}

#else

uniform sampler2D _MainTex;
uniform float _Softness;  // Makes a quad a disc, this share of which is its fading edge.

void main() {
    vec4 result = color;
#ifdef TEXTURED
    result *= texture(_MainTex, uv);
#endif
#ifdef SOFT
    vec2 offset = uv * 2.0 - 1.0;
    float inside = Saturate((1.0 - dot(offset, offset)) / _Softness);
    result.a *= inside * inside;
#endif
    Output(result);
}

#endif
