// A glowing ring across a quad, in the colour and the alpha of its vertices. It shows through whatever is in front.
// _Shape 1 crosses it with a bar, as a sign that something is barred; _Shape 2 is a soft glow that fills it instead.
#pragma blend Alpha
#pragma cull Off
#pragma depthTest Off
#pragma queue 3100
#pragma default _Intensity 1.4
#pragma default _Shape 0
#include "common.glsl"

uniform float _Intensity;
uniform float _Shape;
VARYING vec4 color;
VARYING vec2 fromCenter;

#ifdef VERTEX
void main() {
    color = inColor;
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
