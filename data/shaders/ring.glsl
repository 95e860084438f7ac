// A glowing ring across a quad, in the colour and the alpha of its vertices. It shows through whatever is in front.
// _Shape 1 crosses it with a bar, as a sign that something is barred; _Shape 2 is a soft glow that fills it instead.
// _Arc is the share of the ring that is drawn, from its top clockwise as it is seen, ending at the top: a clock of the
// time left. _Color tints it.
#pragma blend Alpha
#pragma cull Off
#pragma depthTest Off
#pragma queue 3100
#pragma default _Intensity 1.4
#pragma default _Shape 0
#pragma default _Arc 1
#pragma default _Color 1 1 1 1
#include "common.glsl"

uniform float _Intensity;
uniform float _Shape;
uniform float _Arc;
uniform vec4 _Color;
VARYING vec4 color;
VARYING vec2 fromCenter;

#ifdef VERTEX
void main() {
    color = inColor * _Color;
    fromCenter = inUv * 2.0 - 1.0;
    gl_Position = WorldToClip(ToWorld(inPosition));
}
#else
// How much of a line of this half width, with a soft edge, lies at this distance from it.
float Line(float away, float halfWidth) { return 1.0 - smoothstep(halfWidth, halfWidth + 0.07, away); }

void main() {
    float fromMiddle = length(fromCenter);
    if (_Shape > 1.5) {
        float glow = 1.0 - smoothstep(0.0, 0.95, fromMiddle);
        Output(vec4(color.rgb * _Intensity * glow, color.a * glow * glow));
        return;
    }
    float offRing = abs(fromMiddle - 0.7);
    float line = Line(offRing, 0.08);
    if (_Arc < 1.0) {
        // Clockwise from the top, from 0 to 1: x runs leftward across the quad as it is seen.
        float around = fract(atan(-fromCenter.x, fromCenter.y) / 6.2831853 + 1.0);
        line *= step(1.0 - _Arc, around);
    }
    // A dark rim keeps it readable against bright things.
    float rim = 0.55 * (1.0 - smoothstep(0.18, 0.29, offRing));
    if (_Shape > 0.5) {
        // From the top left to the bottom right as it is seen: x runs leftward across the quad.
        float offBar = abs(fromCenter.x - fromCenter.y) * 0.7071;
        float bar = Line(offBar, 0.09) * (1.0 - step(0.7, fromMiddle));
        line = max(line, bar);
        rim = max(rim, 0.55 * (1.0 - smoothstep(0.19, 0.3, offBar)) * (1.0 - step(0.78, fromMiddle)));
    }
    Output(vec4(color.rgb * _Intensity * line, color.a * max(line, rim)));
}
#endif
