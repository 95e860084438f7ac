// The lit surface of scenery and characters. The including file may define WOBBLES, DISSOLVES, PETRIFIES or SHINES.

#pragma default _Color 1 1 1 1
#pragma default _EmissionColor 0 0 0 1
#pragma default _RimStrength 0.35
#pragma default _SurfaceNoiseStrength 0
#pragma default _SurfaceNoiseSpeed 1
#pragma default _SurfaceNoiseScale 0.5
#pragma default _SurfaceNoiseSphericalDeformRadius 0
#pragma feature NOISE _SurfaceNoiseStrength
#pragma feature DENTED _SurfaceNoiseSphericalDeformRadius
#include "common.glsl"

VARYING vec3 worldPosition;
VARYING vec3 worldNormal;
VARYING vec3 albedo;
VARYING vec3 shadowCoordinates;
VARYING float sheen;
#ifdef DISSOLVES
VARYING vec3 restPosition;
#endif

#ifdef VERTEX

uniform vec4 _Color;
uniform float _SurfaceNoiseStrength, _SurfaceNoiseSpeed, _SurfaceNoiseScale;
uniform vec3 _SurfaceNoiseSphericalDeformPoint;
uniform float _SurfaceNoiseSphericalDeformRadius;
uniform vec4 WobbleList[3];  // Where each snap was, and how much of it is left.
uniform float WobbleRadius;

// Every displacement depends on position alone, so that facets stay joined.

vec3 SurfaceNoise(vec3 position) {
    vec3 phase = position * _SurfaceNoiseScale + Time * _SurfaceNoiseSpeed * vec3(1.0, 1.3, 0.8);
    return sin(phase.yzx + 1.7 * sin(phase.zxy)) * _SurfaceNoiseStrength;
}

vec3 Dent(vec3 position) {
    vec3 away = position - _SurfaceNoiseSphericalDeformPoint;
    float inside = Saturate(1.0 - length(away) / _SurfaceNoiseSphericalDeformRadius);
    return away * inside * inside;
}

// A ring that runs outward as the snap dies away: xyz moves the vertex and w lights it.
vec4 Wobble(vec3 position, vec4 snap) {
    vec3 away = position - snap.xyz;
    float share = length(away) / max(WobbleRadius, 1e-3);
    float strength = snap.w * Saturate(1.0 - share * share);
    float wave = sin((share + snap.w * 1.5) * 9.0);
    return vec4(vec3(away.x * 0.05, 0.6, away.z * 0.05) * wave, 0.9 + 0.7 * wave) * strength;
}

void main() {
    vec3 position = ToWorld(inPosition);
    worldNormal = NormalToWorld(inNormal);
    shadowCoordinates = ShadowCoordinates(position, worldNormal);
    albedo = inColor.rgb * _Color.rgb;
    sheen = 0.0;
#ifdef PETRIFIES
    // Life is the noise: without it only pale stone is left.
    float life = Saturate(_SurfaceNoiseStrength * 8.0);
    albedo = mix(vec3(0.62, 0.6, 0.55) + 0.3 * albedo.g, albedo, life);
    sheen = life * (0.25 + SurfaceNoise(position).y);
#endif

    // Shadows are cast and looked up by the shape at rest, so that cached ones stay true.
#ifndef SHADOW_PASS
#ifdef NOISE
    position += SurfaceNoise(position);
#endif
#ifdef DENTED
    position += Dent(position);
#endif
#ifdef WOBBLES
    vec4 wobble = Wobble(position, WobbleList[0]) + Wobble(position, WobbleList[1]) + Wobble(position, WobbleList[2]);
    position += wobble.xyz;
    sheen = wobble.w * 0.5;
#endif
#endif

#ifdef DISSOLVES
    restPosition = inPosition;
#endif
    worldPosition = position;
    gl_Position = WorldToClip(position);
}

#else

uniform vec4 _EmissionColor;
uniform float _RimStrength;
#ifdef SHINES
uniform vec4 _GlowColor;
#endif

// The rim is for outlines, so ground seen at a low angle gets none.
float Rim(vec3 toCamera) {
    float edge = 1.0 - abs(dot(worldNormal, toCamera));
    return edge * edge * _RimStrength * (1.0 - worldNormal.y * worldNormal.y);
}

#ifdef DISSOLVES
uniform float _MaskClip;
uniform vec4 _DissolveColor;

// Cuts flakes out of the surface, all of it when _MaskClip is 1, and gives the glow of their edges.
vec3 Dissolve() {
    vec3 waves = abs(fract(restPosition * 0.55 + abs(fract(restPosition.yzx * 0.37) - 0.5) * 1.6) - 0.5);
    float left = (waves.x + waves.y + waves.z) / 1.5 - (_MaskClip * 1.15 - 0.14);
    if (left < 0.0) discard;
    return _DissolveColor.rgb * (2.0 * Saturate(1.0 - left / 0.14));
}
#endif

void main() {
    float away = distance(worldPosition, CameraPosition);
    vec3 light = AmbientLight(worldNormal) + SunLight(worldNormal) * Sunniness(shadowCoordinates, away);
    // Under a lamp a surface gives up some of its own hue, so that lamplight is warm on green and blue too.
    vec3 lamplit = mix(albedo, vec3(max(albedo.r, max(albedo.g, albedo.b))), 0.45);
    vec3 color = albedo * light + lamplit * PointLights(worldPosition, worldNormal) + _EmissionColor.rgb;
    color += (sheen + Rim((CameraPosition - worldPosition) / away)) * (AmbientSky.rgb + 0.15);
#ifdef DISSOLVES
    color += Dissolve();
#endif
#ifdef SHINES
    color += _GlowColor.rgb * (0.6 + 0.4 * sin(dot(worldPosition, vec3(0.25)) - Time * 3.0));
#endif
    Output(vec4(mix(color, FogColor, FogAtDistance(away)), 1.0));
}

#endif
