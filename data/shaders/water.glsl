// A lake or a sea of cloud: one large quad, drawn after the land so that hidden pixels are never shaded.

#pragma queue 2200
#pragma default _Color 0.03 0.1 0.2 1
#pragma default _CrestColor 0.03 0.06 0.08 1
#pragma default _GlintColor 0.8 0.8 0.7 1
#pragma default _WaveSize 5
#include "common.glsl"

VARYING vec3 worldPosition;

#ifdef VERTEX

void main() {
    worldPosition = ToWorld(inPosition);
    gl_Position = WorldToClip(worldPosition);
}

#else

uniform vec4 _Color, _CrestColor, _GlintColor;
uniform float _WaveSize;

// A smooth wave in 0..1 that costs less than a sine.
vec2 Wave(vec2 phase) {
    vec2 t = abs(fract(phase) * 2.0 - 1.0);
    return t * t * (3.0 - 2.0 * t);
}

void main() {
    vec3 toPoint = worldPosition - CameraPosition;
    float away = length(toPoint);
    vec2 place = worldPosition.xz / _WaveSize;
    vec2 warp = Wave(place.yx * vec2(0.23, 0.11) + Time * 0.05);
    vec2 waves = Wave(vec2(place.y + place.x * 0.21, place.y * 0.63 - place.x * 0.33) * 0.6 + warp * 0.55 + Time * vec2(0.09, -0.06));
    float crest = waves.x * waves.y;

    // The moon's path runs from the camera toward the moon, which hangs a little east of north.
    float offPath = toPoint.x / away - 0.34;
    float glint = Saturate(1.0 - offPath * offPath * 60.0) * Saturate(crest * 3.0 - 1.5);
    vec3 color = _Color.rgb + _CrestColor.rgb * crest + _GlintColor.rgb * glint;
    float grazing = Saturate(1.0 + toPoint.y / away * 2.2);
    Output(vec4(mix(color, FogColor, max(FogAtDistance(away), grazing * grazing * 0.75)), 1.0));
}

#endif
