// A solid that gives off light, and so shows through fog better than what it lights.

#define FOG_TINTS 0.6
#include "flat.glsl"
#pragma default _Intensity 1.1
