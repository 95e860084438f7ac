#pragma blend Additive
#pragma cull Off
#define FOG_FADES
#include "flat.glsl"
