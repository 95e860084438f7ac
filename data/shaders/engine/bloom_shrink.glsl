// Blurs one level of the bloom into the next smaller.

#include "engine/post.glsl"

#ifdef FRAGMENT
void main() { outColor = vec4(MeanOfFour(Texel), 1.0); }
#endif
