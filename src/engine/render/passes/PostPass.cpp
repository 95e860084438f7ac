/*
 * Run reads the effects from components on the camera, and one that is missing or disabled reaches
 * the shader as a zero strength or a neutral value. If bloom is on, DrawBloom first reduces the
 * picture through a chain of ever smaller levels, spreads them back up, and leaves the result
 * bound to a texture unit of its own. A single full-screen draw with the finish material then
 * applies everything else and writes to the caller's framebuffer.
 */
#include "engine/render/passes/PostPass.h"

#include "engine/render/Camera.h"
#include "engine/render/LazyAsset.h"
#include "engine/render/Material.h"
#include "engine/render/gl/Program.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

const LazyAsset<Material> bloomExtract("materials/engine/bloom_extract");
const LazyAsset<Material> bloomShrink("materials/engine/bloom_shrink");
const LazyAsset<Material> bloomSpread("materials/engine/bloom_spread");
const LazyAsset<Material> finish("materials/engine/finish");

const PropertyId AreaId("Area"), TexelId("Texel"), ThresholdId("Threshold"), ScaledId("Scaled");
const PropertyId BloomId("BloomIntensity"), VignetteId("VignetteIntensity"), AberrationId("Aberration");
const PropertyId AntialiasId("Antialias"), FineAntialiasId("FineAntialias");
const PropertyId SaturationId("Saturation"), GainId("Gain"), OffsetId("Offset"), GammaId("GammaExcess");

/// The tone that contrast leaves alone in grading. It is dark, as most of a night scene is.
constexpr float GradingPivot = 0.3f;

/// colour * gain + offset. Any number of linear adjustments fold into one.
struct Levels {
    // A gain of one and an offset of zero change nothing, which is what remains when there is
    // neither grading nor settings.
    Color gain = Color::White, offset = Color::Black;

    // Follows from (c * gain + offset) * scale + shift. The earlier offset is scaled too, so steps
    // take effect in the order of the calls, and swapping two can change the result.
    void Then(Color scale, Color shift = Color::Black) { *this = {gain * scale, offset * scale + shift}; }
    // The shift is the one that holds the pivot still: a factor of 1.5 about 0.3 shifts by -0.15,
    // and 0.3 * 1.5 - 0.15 is 0.3 again.
    void ThenContrast(float factor, float pivot) { Then(Color::White * factor, Color::White * (pivot * (1 - factor))); }
};

template <class T> const T* IfEnabled(const Ref<T>& component) {
    return component && component->IsEnabled() ? component.Get() : nullptr;
}

template <class Effect>
const Effect* IfEnabled(const PostProcessProfile* profile, std::optional<Effect> PostProcessProfile::*member) {
    // The result points into the profile itself, so it must not outlive the profile or the effect
    // held there.
    return profile && profile->*member && (profile->*member)->enabled ? &*(profile->*member) : nullptr;
}

void SetTones(Material& material, const ColorGrading* grading, const BrightnessContrastGamma* settings) {
    Levels levels;
    if (grading) {
        levels.Then(grading->filter * grading->exposure);
        levels.ThenContrast(grading->contrast, GradingPivot);
        // Raises black to the lift and keeps white: with a lift of 0.1, 0 becomes 0.1 and 1
        // becomes 0.9 + 0.1.
        levels.Then(Color::White - grading->lift, grading->lift);
    }
    if (settings) {
        // Both settings are percentages around zero: a brightness of 20 multiplies by 1.2, and a
        // contrast of -100 flattens everything to 0.5.
        levels.Then(Color::White * (1 + settings->brightness / 100));
        levels.ThenContrast(1 + settings->contrast / 100, 0.5f);
    }
    material.SetFloat(SaturationId, grading ? grading->saturation : 1);
    material.SetColor(GainId, levels.gain);
    material.SetColor(OffsetId, levels.offset);
    // Zero means no change: a gamma of 1 gives 0 and a gamma of 2 gives -0.5. The floor of 0.1
    // prevents a division by zero and limits the result to 9.
    material.SetFloat(GammaId, settings ? 1 / Math::Max(settings->gamma, 0.1f) - 1 : 0);
}

Vector2 TexelOf(const gl::RenderTarget& target) { return {1.0f / target.Size().x, 1.0f / target.Size().y}; }

void DrawFrom(const gl::RenderTarget& source, Material& material) {
    gl::BindTexture(gl::SourceUnit, source.ColorTexture());
    material.SetVector(TexelId, {TexelOf(source).x, TexelOf(source).y});
    if (gl::UseMaterial(material)) gl::DrawFullscreen();
}

}  // namespace

void PostPass::Run(const Camera& camera, const gl::RenderTarget& picture, Vector2Int usedSize, GLuint framebuffer) {
    const PostProcessLayer* layer = IfEnabled(camera.GetComponent<PostProcessLayer>());
    // Without an enabled layer the volume is ignored, and a null profile switches off every effect
    // that comes from it. BrightnessContrastGamma is looked up separately below, so it works
    // without a layer.
    const PostProcessVolume* volume = layer ? IfEnabled(camera.GetComponent<PostProcessVolume>()) : nullptr;
    const PostProcessProfile* profile = volume ? volume->profile.Get() : nullptr;
    const Bloom* bloom = IfEnabled(profile, &PostProcessProfile::bloom);
    const Vignette* vignette = IfEnabled(profile, &PostProcessProfile::vignette);
    const ChromaticAberration* aberration = IfEnabled(profile, &PostProcessProfile::chromaticAberration);
    const bool antialias = layer && layer->antialiasing != PostProcessLayer::Antialiasing::None;

    // The used share of the picture, and the last coordinates that blend with nothing outside it.
    const Vector2 texel = TexelOf(picture);
    const Vector2 share{usedSize.x * texel.x, usedSize.y * texel.y};
    // With 800 of 1000 columns used, a texel is 0.001, the share 0.8 and the last coordinate
    // 0.7995, the centre of the last used column.
    const Vector4 area{share.x, share.y, share.x - texel.x / 2, share.y - texel.y / 2};
    if (bloom) DrawBloom(*bloom, picture, area);

    Material& material = *finish;
    material.SetVector(AreaId, area);
    material.SetInt(ScaledId, usedSize != picture.Size());
    material.SetInt(AntialiasId, antialias);
    // The layer may be null here; antialias is true only if it is not, so it has to be tested
    // first.
    material.SetInt(FineAntialiasId, antialias && !layer->fastAntialiasing);
    material.SetFloat(BloomId, bloom ? bloom->intensity : 0);
    material.SetFloat(VignetteId, vignette ? vignette->intensity : 0);
    material.SetFloat(AberrationId, aberration ? aberration->intensity : 0);
    SetTones(material, IfEnabled(profile, &PostProcessProfile::colorGrading),
             IfEnabled(camera.GetComponent<BrightnessContrastGamma>()));

    // Must come after DrawBloom, which leaves one of its own levels bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, picture.Size().x, picture.Size().y);
    DrawFrom(picture, material);
}

void PostPass::DrawBloom(const Bloom& bloom, const gl::RenderTarget& picture, Vector4 area) {
    bloomExtract->SetVector(AreaId, area);
    bloomExtract->SetFloat(ThresholdId, bloom.threshold);
    for (int level = 0; level < CountOf(bloomLevels); ++level) {
        // A picture of 1920 by 1080 gives levels of 480x270, 240x135, 120x67 and 60x33.
        bloomLevels[level].Resize({picture.Size().x >> (level + 2), picture.Size().y >> (level + 2)});
        bloomLevels[level].Bind();
        if (level == 0) DrawFrom(picture, *bloomExtract);
        else DrawFrom(bloomLevels[level - 1], *bloomShrink);
    }

    const int finest = bloom.fastMode ? 1 : 0;
    // Goes back from the smallest level to larger ones, each drawn from the one below it. Fast
    // mode stops at level 1 and so saves the largest draw.
    for (int level = CountOf(bloomLevels) - 2; level >= finest; --level) {
        bloomLevels[level].Bind();
        DrawFrom(bloomLevels[level + 1], *bloomSpread);
    }
    gl::BindTexture(gl::BloomUnit, bloomLevels[finest].ColorTexture());
}

}  // namespace engine
