/*
 * Stores shader values under small integer ids that stand for property names. Names are numbered
 * in one table shared by the whole program, so that lookups in a set compare integers instead of
 * text. Each set is a plain list searched from the front, and its setters add an entry when the id
 * is new.
 */
#include "engine/render/ShaderProperties.h"

#include <deque>

#include "engine/render/Compute.h"
#include "engine/render/Texture.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

struct PropertyNames {
    // A deque, because the keys of the map view these strings, and adding at its end never moves
    // the ones already there.
    std::deque<std::string> names;
    std::map<std::string_view, int> indices;
};

/// Ids are made in static initialisers.
PropertyNames& AllNames() {
    static PropertyNames all;
    return all;
}

void ReadProperty(const Data& data, ShaderProperties& properties) {
    const Json& json = data.Raw();
    if (json.IsNumber()) {
        properties.SetFloat(data.Key(), data.As<float>());
    } else if (json.IsArray()) {
        // Three numbers may be a colour, which is opaque.
        Vector4 value{0, 0, 0, 1};
        data.ReadFields(value);
        properties.SetVector(data.Key(), value);
    } else if (json.IsText() && json.AsText().starts_with('#')) {
        properties.SetColor(data.Key(), data.As<Color>());
    } else {
        properties.SetTexture(data.Key(), *data.As<Ref<Texture>>());
    }
}

void ReadProperties(const Data& data, ShaderProperties& properties) {
    for (const Data& member : data.Members()) ReadProperty(member, properties);
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    auto& [names, indices] = AllNames();
    auto known = indices.find(name);
    // The key views the stored copy, not the caller's text, which may not last. The count is taken
    // before the insertion, so the first name gets 0 and the second 1.
    if (known == indices.end()) known = indices.emplace(names.emplace_back(name), CountOf(indices)).first;
    index = known->second;
}

void ShaderProperties::Describe(TypeBuilder<ShaderProperties>& type) {
    type.ReadWith<&ReadProperties>();
    type.CopyWhole();
}

const ShaderProperties::Entry* ShaderProperties::Find(PropertyId id) const {
    for (const Entry& entry : entries) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// The reference is valid only until another entry is added, which may move the list.
ShaderProperties::Entry& ShaderProperties::FindOrAdd(PropertyId id) {
    const Entry* found = Find(id);
    return found ? entries[found - entries.data()] : entries.emplace_back(Entry{id});
}

// Values already set win; only missing ids are copied, each with its whole entry.
void ShaderProperties::FillFrom(const ShaderProperties& defaults) {
    for (const Entry& entry : defaults.entries) {
        if (!HasProperty(entry.id)) entries.push_back(entry);
    }
}

// Changes the vector alone: an array or resource under the same id stays. Textures and buffers,
// however, share one slot, so setting either replaces the other.
void ShaderProperties::SetVector(PropertyId id, Vector4 value) { FindOrAdd(id).value = value; }

void ShaderProperties::SetVectorArray(PropertyId id, std::span<const Vector4> values) {
    FindOrAdd(id).array.assign(values.begin(), values.end());
}

void ShaderProperties::SetTexture(PropertyId id, const Texture& texture) {
    FindOrAdd(id).resource = const_cast<Texture*>(&texture);
}

void ShaderProperties::SetBuffer(PropertyId id, const ComputeBuffer& buffer) {
    FindOrAdd(id).resource = const_cast<ComputeBuffer*>(&buffer);
}

// An id that was never set reads as zero, just like one set to zero.
Vector4 ShaderProperties::GetVector(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->value : Vector4{};
}

Color ShaderProperties::GetColor(PropertyId id) const {
    const Vector4 value = GetVector(id);
    return {value.x, value.y, value.z, value.w};
}

// A view of the entry's own array, not a copy, so setting that array again may invalidate it.
std::span<const Vector4> ShaderProperties::GetVectorArray(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->array : std::span<const Vector4>();
}

Ref<ComputeBuffer> ShaderProperties::GetBuffer(PropertyId id) const {
    const Entry* entry = Find(id);
    return entry ? entry->resource.As<ComputeBuffer>() : nullptr;
}

}  // namespace engine
