// Lit scenery, which a snap sets wobbling.

#define WOBBLES
#include "surface.glsl"
