// Plain blended colour that shows through everything.

#include "unlit.glsl"
#pragma depthTest Off
#pragma queue 4000
