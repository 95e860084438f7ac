// Flat shapes in window pixels.

#pragma blend Alpha
#pragma cull Off
#pragma depthTest Off
#pragma feature TEXTURED Textured
#pragma feature ROUNDED Rounded

VARYING vec4 color;
VARYING vec2 uv;
flat VARYING vec3 edge;  // Radius, outline and softness.
flat VARYING vec2 halfSize;

#ifdef VERTEX

layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec3 inEdge;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec2 inUv;
layout(location = 6) in vec2 inHalfSize;
uniform vec2 WindowSize;

void main() {
    color = inColor;
    uv = inUv;
    edge = inEdge;
    halfSize = inHalfSize;
    gl_Position = vec4(inPosition / WindowSize * 2.0 - 1.0, 0.0, 1.0);
}

#else

uniform sampler2D _MainTex;
layout(location = 0) out vec4 outColor;

float Coverage() {
    vec2 beyond = abs(uv) - halfSize + edge.x;
    float inside = edge.x - length(max(beyond, 0.0)) - min(max(beyond.x, beyond.y), 0.0);
    return smoothstep(-0.5, 0.5, min(inside, edge.y - inside) / edge.z);
}

void main() {
    outColor = color;
#ifdef TEXTURED
    outColor *= textureLod(_MainTex, uv, 0.0);
#endif
#ifdef ROUNDED
    outColor.a *= Coverage();
#endif
}

#endif
