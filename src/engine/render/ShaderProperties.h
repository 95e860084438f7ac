#pragma once

#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/types/Type.h"

namespace engine {

class ComputeBuffer;
class Texture;

/// The name of a uniform, sampler or storage block. Text converts to one by a table look-up, so keep it in a
/// constant where it is used each frame.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    bool operator==(const PropertyId&) const = default;

private:
    int index;
};

/// Values for a shader by name: those of a material, those of a compute program, or the globals.
/// Numbers take the type that the shader declares. Setting a value again allocates nothing.
///
/// In data: { "_Strength": 2, "_Color": "#FFC080", "_Point": [0, 1, 0], "_MainTex": "textures/moth" }.
class ShaderProperties {
public:
    struct Entry {
        PropertyId id;
        Vector4 value;
        std::vector<Vector4> array;
        Ref<Object> resource;  ///< A texture or a buffer.
    };

    static void Describe(TypeBuilder<ShaderProperties>& type);

    void SetFloat(PropertyId id, float value) { SetVector(id, Vector4{value}); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetVector(PropertyId id, Vector4 value);
    void SetColor(PropertyId id, Color color) { SetVector(id, {color.r, color.g, color.b, color.a}); }
    void SetVectorArray(PropertyId id, std::span<const Vector4> values);
    void SetTexture(PropertyId id, const Texture& texture);
    /// The binding lapses when the buffer goes.
    void SetBuffer(PropertyId id, const ComputeBuffer& buffer);

    // What was never set reads as zero or as empty.
    bool HasProperty(PropertyId id) const { return Find(id) != nullptr; }
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    int GetInt(PropertyId id) const { return Math::RoundToInt(GetFloat(id)); }
    Vector4 GetVector(PropertyId id) const;
    Color GetColor(PropertyId id) const;
    std::span<const Vector4> GetVectorArray(PropertyId id) const;
    Ref<ComputeBuffer> GetBuffer(PropertyId id) const;

    const Entry* Find(PropertyId id) const;
    /// Takes the values of `defaults` that are not set here.
    void FillFrom(const ShaderProperties& defaults);

private:
    Entry& FindOrAdd(PropertyId id);

    std::vector<Entry> entries;
};

}  // namespace engine
