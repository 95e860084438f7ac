#pragma once

#include "engine/render/Shader.h"

namespace engine {

/// A shader and the values it is drawn with. It starts with the shader's defaults.
///
///     { "type": "Material", "shader": "shaders/scenery", "properties": { "_Color": "#80A0FF" } }
///     { "base": "materials/glow", "properties": { "_Intensity": 2, "_Cull": 0 }, "renderQueue": 2100 }
///
/// The properties "_SrcBlend", "_DstBlend" (a `BlendFactor`), "_Cull" (a `CullMode`), "_ZWrite" and "_ZTest" (0 or 1)
/// override the shader's render state.
class Material final : public Asset, public ShaderProperties {
public:
    Material() = default;
    /// For `Assets::Clone`.
    Material& operator=(const Material& other);

    static void Describe(TypeBuilder<Material>& type);
    /// "materials/scenery", for renderers that name none.
    static Material& Default();
    /// Lives as long as `owner`, or for the run if that is null.
    static Material& Create(const Shader& shader, const Object* owner);

    /// Those that exist, in the order they were made.
    static std::span<const Ref<Material>> All();

    /// An independent copy that lives as long as `owner`.
    Material& Copy(const Object& owner) const;
    void OnAfterRead();

    Ref<Shader> GetShader() const { return shader; }

    /// "_Color".
    Color MainColor() const;
    void SetMainColor(Color color);
    /// "_MainTex".
    void SetMainTexture(const Texture& texture);

    RenderState State() const;
    int RenderQueue() const;
    void SetRenderQueue(int queue) { renderQueue = queue; }

private:
    Ref<Shader> shader;
    std::optional<int> renderQueue;
    bool isListed = false;
};

}  // namespace engine
