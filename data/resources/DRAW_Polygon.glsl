// The fills of the debug drawing: blended vertex colours, seen from both sides.

#pragma blend Alpha
#pragma cull Off
#include "flat.glsl"
