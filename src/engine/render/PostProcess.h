#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

struct Bloom {
    bool enabled = true;
    bool fastMode = false;   ///< Leaves out the finest level of the halo.
    float threshold = 0.8f;  ///< What is brighter than this glows.
    float intensity = 1;

    static void Describe(TypeBuilder<Bloom>& type);
};

struct Vignette {
    bool enabled = true;
    float intensity = 0.35f;  ///< How much darker the corners are.

    static void Describe(TypeBuilder<Vignette>& type);
};

struct ColorGrading {
    bool enabled = true;
    float exposure = 1, contrast = 1, saturation = 1;  ///< Factors.
    Color filter = Color::White;                       ///< Multiplies the picture.
    Color lift = Color::Black;                         ///< What black becomes.

    static void Describe(TypeBuilder<ColorGrading>& type);
};

struct ChromaticAberration {
    bool enabled = true;
    float intensity = 0.2f;  ///< At 1, red and blue part by a hundredth of the picture at its edge.

    static void Describe(TypeBuilder<ChromaticAberration>& type);
};

/// A set of effects. One that it does not name is missing, which is not the same as switched off.
class PostProcessProfile : public Asset {
public:
    std::optional<Bloom> bloom;
    std::optional<Vignette> vignette;
    std::optional<ColorGrading> colorGrading;
    std::optional<ChromaticAberration> chromaticAberration;

    static void Describe(TypeBuilder<PostProcessProfile>& type);
};

// All three components go on the camera's object.

/// Holds the effects that the camera's `PostProcessLayer` applies.
class PostProcessVolume : public Component {
public:
    Ref<PostProcessProfile> profile;

    static void Describe(TypeBuilder<PostProcessVolume>& type);
};

/// While it is enabled, the camera's picture gets its volume's effects and anti-aliasing.
class PostProcessLayer : public Component {
public:
    enum class Antialiasing { None, FastApproximate };

    Antialiasing antialiasing = Antialiasing::None;
    bool fastAntialiasing = false;  ///< Two samples along an edge in place of four.

    static void Describe(TypeBuilder<PostProcessLayer>& type);
};

void Describe(TypeBuilder<PostProcessLayer::Antialiasing>& type);

/// The player's picture settings, applied last and whether or not there is a layer.
class BrightnessContrastGamma : public Component {
public:
    float brightness = 0;  ///< -100 to 100: from black to twice as bright.
    float contrast = 0;    ///< -100 to 100: from flat grey to twice the contrast.
    float gamma = 1;       ///< Above 1 lightens the dark tones.

    static void Describe(TypeBuilder<BrightnessContrastGamma>& type);
};

}  // namespace engine
