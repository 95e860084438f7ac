// Plain blended colour that takes no fog, for lines and markers.

#pragma blend Alpha
#pragma cull Off
#include "flat.glsl"
