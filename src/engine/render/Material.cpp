/*
 * Builds materials, lists them and works out their render state. `OnAfterRead` completes a
 * material: it settles the shader, applies that shader's defaults and lists the material once.
 * `State` starts from the shader's state at each call and lays the material's own properties over
 * it, so changed properties show at the next call.
 */
#include "engine/render/Material.h"

#include "engine/render/LazyAsset.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

const PropertyId ColorId("_Color"), MainTexId("_MainTex");
const PropertyId SrcBlendId("_SrcBlend"), DstBlendId("_DstBlend"), CullId("_Cull");
const PropertyId ZWriteId("_ZWrite"), ZTestId("_ZTest");

std::vector<Ref<Material>> allMaterials;

void ForgetDeadMaterials() {
    std::erase_if(allMaterials, [](const Ref<Material>& material) { return !material; });
}

void ReadMaterial(const Data& data, Material& material) {
    // "properties" is not a described field, so it is named here as an exception and read
    // separately below.
    data.ReadFields(material, {"properties"});
    if (const auto properties = data.Find("properties")) properties->Read<ShaderProperties>(material);
}

template <class T> void Override(T& setting, const ShaderProperties& values, PropertyId id) {
    // An absent property leaves the shader's setting alone. Numbers are rounded before the cast,
    // so 0.9 for "_ZWrite" becomes 1 and then true.
    if (const auto* entry = values.Find(id)) setting = static_cast<T>(Math::RoundToInt(entry->value.x));
}

}  // namespace

void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("shader", &Material::shader);
    type.Field("renderQueue", &Material::renderQueue);
    type.Property("color", &Material::MainColor, &Material::SetMainColor);
    type.ReadWith<&ReadMaterial>();
    type.CopyWhole();
}

// `isListed` is not copied: a true value taken from `other` would keep a new copy out of
// `allMaterials`.
Material& Material::operator=(const Material& other) {
    ShaderProperties::operator=(other);
    shader = other.shader;
    renderQueue = other.renderQueue;
    return *this;
}

Material& Material::Default() {
    static const LazyAsset<Material> scenery("materials/scenery");
    return *scenery;
}

Material& Material::Create(const Shader& shader, const Object* owner) {
    auto& material = static_cast<Material&>(Assets::Create(TypeOf<Material>(), owner));
    material.SetName(shader.Name());
    material.shader = const_cast<Shader*>(&shader);
    // The shader must be set before this call, or the scenery shader would be taken in its place.
    material.OnAfterRead();
    return material;
}

std::span<const Ref<Material>> Material::All() {
    ForgetDeadMaterials();
    return allMaterials;
}

Material& Material::Copy(const Object& owner) const { return static_cast<Material&>(Assets::Clone(*this, &owner)); }

void Material::OnAfterRead() {
    if (!shader) shader = Shader::Find("shaders/scenery");
    FillFrom(shader->Defaults());
    // Running this again refreshes the defaults but adds no second entry.
    if (std::exchange(isListed, true)) return;
    // Sweeps only when the vector is about to grow, so dead entries make room without a sweep for
    // each new material.
    if (allMaterials.size() == allMaterials.capacity()) ForgetDeadMaterials();
    allMaterials.emplace_back(this);
}

Color Material::MainColor() const { return GetColor(ColorId); }
void Material::SetMainColor(Color color) { SetColor(ColorId, color); }
void Material::SetMainTexture(const Texture& texture) { SetTexture(MainTexId, texture); }

int Material::RenderQueue() const {
    return renderQueue.value_or(shader ? shader->DefaultState().queue : RenderState::OpaqueQueue);
}

RenderState Material::State() const {
    RenderState state = shader ? shader->DefaultState() : RenderState();
    Override(state.srcBlend, *this, SrcBlendId);
    Override(state.dstBlend, *this, DstBlendId);
    Override(state.cull, *this, CullId);
    Override(state.depthWrite, *this, ZWriteId);
    Override(state.depthTest, *this, ZTestId);
    // The queue is not among the properties above, so it comes from the material's own setting,
    // then the shader's.
    state.queue = RenderQueue();
    return state;
}

}  // namespace engine
