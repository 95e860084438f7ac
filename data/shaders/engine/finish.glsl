// Every effect that works on the full picture, in one pass.

#pragma feature SCALED Scaled
#pragma feature ANTIALIAS Antialias
#pragma feature FINE_ANTIALIAS FineAntialias
#pragma feature ABERRATION Aberration
#pragma feature BLOOM BloomIntensity
#pragma feature GAMMA GammaExcess
#include "engine/post.glsl"

#ifdef FRAGMENT

layout(binding = 6) uniform highp sampler2D Bloom;
uniform float BloomIntensity, VignetteIntensity, Aberration, Saturation, GammaExcess;
uniform vec3 Gain, Offset;

float Luma(vec3 color) { return dot(color, vec3(0.3, 0.59, 0.11)); }

// Blurs along the edge that the four corners of the pixel show, if they show one.
vec3 Antialiased(vec2 at) {
    vec2 corner = Texel * 0.5, across = vec2(corner.x, -corner.y);
    float rising = Luma(Scene(at + corner)) - Luma(Scene(at - corner));
    float falling = Luma(Scene(at + across)) - Luma(Scene(at - across));
    vec2 along = vec2(falling - rising, rising + falling);
    along *= Texel / max(length(along), 0.05);
    vec3 near = 0.5 * (Scene(at + along * 0.5) + Scene(at - along * 0.5));
#ifdef FINE_ANTIALIAS
    return mix(near, 0.5 * (Scene(at + along * 1.5) + Scene(at - along * 1.5)), 0.4);
#else
    return near;
#endif
}

void main() {
    vec2 at = uv * Area.xy, fromCenter = uv - 0.5;
    float outward = 2.0 * dot(fromCenter, fromCenter);
#if defined(ANTIALIAS)
    vec3 color = Antialiased(at);
#elif defined(SCALED)
    vec3 color = Scene(at);
#else
    vec3 color = 2.0 * texelFetch(Source, ivec2(gl_FragCoord.xy), 0).rgb;
#endif

#ifdef ABERRATION
    vec2 shift = fromCenter * Area.xy * (outward * Aberration * 0.02);
    color.rb = vec2(Scene(at + shift).r, Scene(at - shift).b);
#endif
#ifdef BLOOM
    color += textureLod(Bloom, uv, 0.0).rgb * (BloomIntensity * 3.0);
#endif

    color *= 1.0 - VignetteIntensity * outward;
    color = mix(vec3(Luma(color)), color, Saturation) * Gain + Offset;
#ifdef GAMMA
    color = pow(max(color, 1e-5), vec3(1.0 + GammaExcess));
#endif
    outColor = vec4(color, 1.0);
}

#endif
