// A ribbon of light in the colour of its vertices: a hot core in a soft sheath. u runs across it.
#pragma blend Alpha
#pragma cull Off
#pragma depthWrite Off
#pragma queue 3050
#pragma default _Intensity 1
#include "common.glsl"

uniform float _Intensity;
VARYING vec4 color;
VARYING float across;

#ifdef VERTEX
void main() {
    color = inColor;
    across = inUv.x * 2.0 - 1.0;
    gl_Position = WorldToClip(ToWorld(inPosition));
}
#else
void main() {
    float sheath = 1.0 - across * across;
    float core = 1.0 - smoothstep(0.1, 0.5, abs(across));
    Output(vec4(color.rgb * _Intensity + 0.25 * core, color.a * sheath));
}
#endif
