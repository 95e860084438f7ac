// For a shader that covers the viewport with one triangle.

#pragma cull Off
#pragma depthWrite Off

#ifdef VERTEX
// In clip space.
vec2 FullscreenCorner() { return vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0); }
#endif
