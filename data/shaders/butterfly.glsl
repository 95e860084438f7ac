// Places, flaps, banks and fades each butterfly from its record.

#include "butterfly_wings.glsl"

#ifdef VERTEX

readonly buffer Particles { float records[]; };

void main() {
    int at = gl_InstanceID * 13;
    vec3 place = vec3(records[at], records[at + 1], records[at + 2]);
    vec4 turn = vec4(records[at + 3], records[at + 4], records[at + 5], records[at + 6]);
    float lean = records[at + 7], rand = records[at + 8], time = records[at + 10];
    float flapRange = records[at + 11], visibility = records[at + 12];

    float side = inColor.b > 0.5 ? 1.0 : -1.0;
    float delay = inColor.g * inColor.g * inColor.g * 8.0;
    float spread = 1.1208 - 0.9 * (0.7 + 0.25 * rand) * (1.0 - flapRange);
    float bank = clamp(lean * 0.12, -0.9, 0.9) * (0.5 + 0.5 * rand);
    float swing = bank + side * (spread + flapRange * sin(rand * 1000.0 + time * 20.0 - delay));
    vec2 wing = vec2(sin(swing), cos(swing));

    float size = (0.39 + 0.03 * rand) * 1.4 * visibility;
    vec3 position = place + Rotate(turn, vec3(wing * abs(inPosition.x), inPosition.z)) * size;
    color = WingColor(inColor.r, rand, position, Rotate(turn, vec3(wing.y, -wing.x, 0.0)));
    gl_Position = WorldToClip(position);
}

#endif
