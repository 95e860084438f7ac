/*
 * Describes the picture-effect settings to the type system, giving each field its data name and,
 * for many numbers, its limits. The effect structs nest inside a profile, which a volume refers
 * to; the code here only declares them and applies no effect.
 */
#include "engine/render/PostProcess.h"

namespace engine {

void Bloom::Describe(TypeBuilder<Bloom>& type) {
    type.Field("enabled", &Bloom::enabled);
    type.Field("fastMode", &Bloom::fastMode);
    // The range runs past 1, so the glow can be kept for colours brighter than plain white.
    type.Field("threshold", &Bloom::threshold).Range(0, 2);
    type.Field("intensity", &Bloom::intensity).AtLeast(0);
}

void Vignette::Describe(TypeBuilder<Vignette>& type) {
    type.Field("enabled", &Vignette::enabled);
    type.Field("intensity", &Vignette::intensity).Range(0, 1);
}

void ColorGrading::Describe(TypeBuilder<ColorGrading>& type) {
    type.Field("enabled", &ColorGrading::enabled);
    // These three are factors with 1 as neutral, so they stop at 0 but have no upper limit.
    type.Field("exposure", &ColorGrading::exposure).AtLeast(0);
    type.Field("contrast", &ColorGrading::contrast).AtLeast(0);
    type.Field("saturation", &ColorGrading::saturation).AtLeast(0);
    type.Field("filter", &ColorGrading::filter);
    type.Field("lift", &ColorGrading::lift);
}

void ChromaticAberration::Describe(TypeBuilder<ChromaticAberration>& type) {
    type.Field("enabled", &ChromaticAberration::enabled);
    type.Field("intensity", &ChromaticAberration::intensity).Range(0, 1);
}

// Each effect is an optional, so a profile can tell an effect that is absent from one that is
// present with `enabled` off.
void PostProcessProfile::Describe(TypeBuilder<PostProcessProfile>& type) {
    type.Field("bloom", &PostProcessProfile::bloom);
    type.Field("vignette", &PostProcessProfile::vignette);
    type.Field("colorGrading", &PostProcessProfile::colorGrading);
    type.Field("chromaticAberration", &PostProcessProfile::chromaticAberration);
}

void PostProcessVolume::Describe(TypeBuilder<PostProcessVolume>& type) {
    type.Field("profile", &PostProcessVolume::profile);
}

void PostProcessLayer::Describe(TypeBuilder<PostProcessLayer>& type) {
    type.Field("antialiasing", &PostProcessLayer::antialiasing);
    type.Field("fastAntialiasing", &PostProcessLayer::fastAntialiasing);
}

// These names are the ones data uses, so renaming one breaks data that holds it.
void Describe(TypeBuilder<PostProcessLayer::Antialiasing>& type) {
    using enum PostProcessLayer::Antialiasing;
    type.Values({{"None", None}, {"FastApproximate", FastApproximate}});
}

void BrightnessContrastGamma::Describe(TypeBuilder<BrightnessContrastGamma>& type) {
    type.Field("brightness", &BrightnessContrastGamma::brightness).Range(-100, 100);
    type.Field("contrast", &BrightnessContrastGamma::contrast).Range(-100, 100);
    // Unlike its two neighbours, gamma is neutral at 1, and its lower limit stays above zero.
    type.Field("gamma", &BrightnessContrastGamma::gamma).Range(0.1, 10);
}

}  // namespace engine
