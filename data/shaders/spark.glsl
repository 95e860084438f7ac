// The sparks of burnt butterflies, which cool from yellow to red.

#include "ember.glsl"

#ifdef VERTEX

readonly buffer Positions { float records[]; };

void main() {
    int at = gl_InstanceID * 5;
    float rand = records[at + 3], life = records[at + 4];
    vec3 tint = mix(vec3(1.6, 1.1, 0.4), vec3(1.2, 0.25, 0.1), Saturate(life * 1.5 + rand * 0.3));
    PlaceEmber(vec3(records[at], records[at + 1], records[at + 2]), 0.6 + 0.6 * rand, vec4(tint, 1.0 - life));
}

#endif
