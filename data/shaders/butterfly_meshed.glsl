// For butterflies that the CPU has already posed; each vertex has its butterfly's random number in green.

#include "butterfly_wings.glsl"

#ifdef VERTEX

void main() {
    vec3 position = ToWorld(inPosition);
    color = WingColor(inColor.r, inColor.g, position, inNormal);
    gl_Position = WorldToClip(position);
}

#endif
