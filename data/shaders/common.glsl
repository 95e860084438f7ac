// What every shader of the scene starts from. docs/rendering.md describes it.

const int PointLightCount = 8;

layout(std140, binding = 0) uniform View {
    mat4 WorldToClipMatrix;
    mat4 WorldToShadowMatrix;
    vec3 CameraPosition;  float Time;
    vec3 CameraRight;     float ViewSlopeX;
    vec3 CameraUp;        float ViewSlopeY;
    vec3 CameraForward;   float ShadowTexel;
    vec3 SunDirection;    float ShadowDistance;
    vec3 SunColor;        float FogStart;
    vec3 FogColor;        float FogRate;
    vec4 AmbientSky;
    vec4 AmbientGround;
    vec4 PointLightPlaces[PointLightCount];
    vec4 PointLightColors[PointLightCount];
};

float Saturate(float x) { return clamp(x, 0.0, 1.0); }

// Turns a vector by a unit quaternion.
vec3 Rotate(vec4 q, vec3 v) { return v + 2.0 * cross(q.xyz, cross(q.xyz, v) + q.w * v); }

vec4 WorldToClip(vec3 position) { return WorldToClipMatrix * vec4(position, 1.0); }

float FogAtDistance(float away) {
    float t = Saturate((away - FogStart) * FogRate);
    return t * (2.0 - t);
}
float FogAmount(vec3 position) { return FogAtDistance(distance(position, CameraPosition)); }
vec3 ApplyFog(vec3 color, vec3 position) { return mix(color, FogColor, FogAmount(position)); }

vec3 AmbientLight(vec3 normal) { return mix(AmbientGround.rgb, AmbientSky.rgb, normal.y * 0.5 + 0.5); }
vec3 SunLight(vec3 normal) { return SunColor * max(dot(normal, SunDirection), 0.0); }

// Lamplight wraps a little round a shape, so that a low lamp still makes a pool on the ground.
vec3 PointLights(vec3 position, vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < PointLightCount; ++i) {
        vec3 toLight = PointLightPlaces[i].xyz - position;
        float squared = dot(toLight, toLight) + 1e-4;
        float near = max(1.0 - squared * PointLightPlaces[i].w, 0.0);
        float facing = max(dot(toLight, normal) * inversesqrt(squared) * 0.7 + 0.3, 0.0);
        sum += PointLightColors[i].rgb * (near * near * facing);
    }
    // However many lamps meet on pale ground, it keeps its colour and stays under the bloom.
    return sum / (1.0 + 1.5 * max(sum.r, max(sum.g, sum.b)));
}

// All the light on a surface, without shadows. `normal` is of unit length.
vec3 Lighting(vec3 position, vec3 normal) {
    return AmbientLight(normal) + SunLight(normal) + PointLights(position, normal);
}

#ifdef VERTEX

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec2 inUv;

// Placement() holds the rows of the matrix from the mesh to the world.
#ifdef SKINNED
layout(location = 4) in vec4 inBones;
layout(location = 5) in vec4 inBoneWeights;
uniform vec4 Bones[64 * 3];

mat3x4 Bone(float index) {
    int row = int(index) * 3;
    return mat3x4(Bones[row], Bones[row + 1], Bones[row + 2]);
}

mat3x4 Placement() {
    return Bone(inBones.x) * inBoneWeights.x + Bone(inBones.y) * inBoneWeights.y +
           Bone(inBones.z) * inBoneWeights.z + Bone(inBones.w) * inBoneWeights.w;
}
#else
layout(location = 6) in mat3x4 inPlacement;

mat3x4 Placement() { return inPlacement; }
#endif

vec3 ToWorld(vec3 position) { return vec4(position, 1.0) * Placement(); }

vec3 NormalToWorld(vec3 normal) {
    mat3 rows = mat3(Placement());
    vec3 scaleSquared = rows[0] * rows[0] + rows[1] * rows[1] + rows[2] * rows[2];
    return normalize(normal / max(scaleSquared, 1e-8) * rows + 1e-12);
}

// Looking a little off the surface keeps it from shadowing itself.
vec3 ShadowCoordinates(vec3 position, vec3 normal) {
    return (WorldToShadowMatrix * vec4(position + normal * ShadowTexel, 1.0)).xyz;
}

#else

layout(binding = 7) uniform highp sampler2DShadow ShadowMap;
uniform float ReceivesShadows;

// How much of the sun reaches a point that is `away` from the camera.
float Sunniness(vec3 shadowCoordinates, float away) {
    float strength = ReceivesShadows * Saturate((ShadowDistance - away) * 0.03);
    return mix(1.0, textureLod(ShadowMap, shadowCoordinates, 0.0), strength);
}

#ifdef SHADOW_PASS
void Output(vec4 color) {}
#else
layout(location = 0) out vec4 outColor;

// The picture holds half of each colour, which leaves room up to 2 for what glows.
void Output(vec4 color) { outColor = vec4(color.rgb * 0.5, color.a); }
#endif

#endif
