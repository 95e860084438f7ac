// A soft dot that faces the camera, for sparks and flashes.

#pragma blend Additive
#pragma cull Off
#include "common.glsl"

VARYING vec4 color;
VARYING vec2 offset;

#ifdef VERTEX

void PlaceEmber(vec3 center, float size, vec4 tint) {
    color = tint;
    offset = inPosition.xy * 2.0;
    gl_Position = WorldToClip(center + (CameraRight * inPosition.x + CameraUp * inPosition.y) * size);
}

#else

void main() {
    float inside = Saturate(1.0 - dot(offset, offset));
    Output(vec4(color.rgb, color.a * inside * inside));
}

#endif
