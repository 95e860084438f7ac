// Lit scenery with bands of light running over it, to draw the eye.

#define SHINES
#pragma default _GlowColor 0 0 0 1
#include "surface.glsl"
