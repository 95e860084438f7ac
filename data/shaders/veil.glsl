// The curtain of light in a closed gate: rising threads that thin out toward the top of a quad. A veil that stands
// across a way she passes sets `_FadeBeforeHer`: wherever it lies nearer the camera than she does it fades out, and
// it is gone at half her distance, so that once she is through it neither hides her nor washes out the picture.

#pragma blend Additive
#pragma cull Off
#pragma default _Color 0.55 0.4 1 1
#pragma default _FadeBeforeHer 0
#pragma feature FADE_BEFORE_HER _FadeBeforeHer
#include "common.glsl"

VARYING vec3 place;  // Along the gate in world units, up it from 0 to 1, and how clear of fog it is.
#ifdef FADE_BEFORE_HER
VARYING vec3 world;
#endif

#ifdef VERTEX

void main() {
    vec3 position = ToWorld(inPosition);
    place = vec3(position.x + position.z, inPosition.y + 0.5, 1.0 - FogAmount(position));
#ifdef FADE_BEFORE_HER
    world = position;
#endif
    gl_Position = WorldToClip(position);
}

#else

uniform vec4 _Color;
#ifdef FADE_BEFORE_HER
uniform vec4 SubjectPosition;  // Where she is, with a w of 1; all 0 where nobody tells.
#endif

void main() {
    float sway = abs(fract(place.y * 1.5 - Time * 0.25 + place.x * 0.07) - 0.5);
    float thread = abs(fract(place.x * 0.3 + sway * 0.5) * 2.0 - 1.0);
    thread *= thread;
    float fade = 1.0 - place.y;
#ifdef FADE_BEFORE_HER
    float her = distance(SubjectPosition.xyz, CameraPosition);
    fade *= mix(1.0, smoothstep(0.5 * her, her, distance(world, CameraPosition)), SubjectPosition.w);
#endif
    Output(vec4(_Color.rgb, (0.3 + thread * thread * 0.9) * fade * place.z * _Color.a));
}

#endif
