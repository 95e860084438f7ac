// The curtain of light in a closed gate: rising threads that thin out toward the top of a quad.

#pragma blend Additive
#pragma cull Off
#pragma default _Color 0.55 0.4 1 1
#include "common.glsl"

VARYING vec3 place;  // Along the gate in world units, up it from 0 to 1, and how clear of fog it is.

#ifdef VERTEX

void main() {
    vec3 position = ToWorld(inPosition);
    place = vec3(position.x + position.z, inPosition.y + 0.5, 1.0 - FogAmount(position));
    gl_Position = WorldToClip(position);
}

#else

uniform vec4 _Color;

void main() {
    float sway = abs(fract(place.y * 1.5 - Time * 0.25 + place.x * 0.07) - 0.5);
    float thread = abs(fract(place.x * 0.3 + sway * 0.5) * 2.0 - 1.0);
    thread *= thread;
    float fade = 1.0 - place.y;
    Output(vec4(_Color.rgb, (0.3 + thread * thread * 0.9) * fade * place.z * _Color.a));
}

#endif
