#pragma blend Alpha
#pragma cull Off
#define FOG_TINTS 1.0
#include "flat.glsl"
