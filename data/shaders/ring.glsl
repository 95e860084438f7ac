// A glowing ring across a quad, in the colour and the alpha of its vertices. It shows through whatever is in front.
#pragma blend Alpha
#pragma cull Off
#pragma depthTest Off
#pragma queue 3100
#pragma default _Intensity 1.4
#pragma default _Grow 0
#include "common.glsl"

uniform float _Intensity;
uniform float _Grow;  // How far each side of the quad is moved outward.
VARYING vec4 color;
VARYING vec2 fromCenter;

#ifdef VERTEX
void main() {
    color = inColor;
    fromCenter = inUv * 2.0 - 1.0;
    gl_Position = WorldToClip(ToWorld(inPosition) + (CameraUp * fromCenter.y - CameraRight * fromCenter.x) * _Grow);
}
#else
void main() {
    float offRing = abs(length(fromCenter) - 0.7);
    float line = 1.0 - smoothstep(0.08, 0.15, offRing);
    // A dark rim keeps it readable against bright things.
    float rim = 0.55 * (1.0 - smoothstep(0.18, 0.29, offRing));
    Output(vec4(color.rgb * _Intensity * line, color.a * max(line, rim)));
}
#endif
