// A lit body that dissolves as _MaskClip goes from 0 to 1.

#pragma default _MaskClip 0
#pragma default _DissolveColor 1 0.75 0.35 1
#define DISSOLVES
#include "surface.glsl"
