// Keeps what is brighter than the threshold, at a quarter of the size.

#include "engine/post.glsl"

#ifdef FRAGMENT

uniform float Threshold;

vec3 Bright(vec2 at) {
    vec3 color = Scene(at);
    float peak = max(max(color.r, color.g), max(color.b, 1e-3));
    return color * (max(peak - Threshold, 0.0) / peak);
}

void main() {
    vec2 at = uv * Area.xy, reach = Texel * Area.xy, across = vec2(reach.x, -reach.y);
    outColor = vec4(0.25 * (Bright(at - reach) + Bright(at + reach) + Bright(at - across) + Bright(at + across)), 1.0);
}

#endif
