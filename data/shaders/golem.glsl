// A body that shimmers while it lives, and is pale stone once its surface noise stops.

#define PETRIFIES
#include "surface.glsl"
