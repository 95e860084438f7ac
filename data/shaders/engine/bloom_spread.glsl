// Blends one level of the bloom over the next larger. The more it covers, the wider the halo.

#pragma blend Alpha
#include "engine/post.glsl"

#ifdef FRAGMENT
void main() { outColor = vec4(MeanOfFour(Texel * 0.7), 0.65); }
#endif
