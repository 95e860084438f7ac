// The flare in which a butterfly burns up.

#include "ember.glsl"

#ifdef VERTEX

readonly buffer Flashes { float records[]; };

void main() {
    int at = gl_InstanceID * 7;
    float left = 1.0 - records[at + 3];
    PlaceEmber(vec3(records[at], records[at + 1], records[at + 2]), 1.0 + 3.0 * left, vec4(1.2, 0.4 + 0.4 * left, 0.2, left * left));
}

#endif
