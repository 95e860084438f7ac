/*
 * Turns described values into Json by walking their Type, and hands stored text to a Document to
 * be read back. Write picks the form by kind and is called again for each field and element, so
 * nesting in the value becomes nesting in the Json. Only the document's leniency is decided here.
 */
#include "engine/types/Serializer.h"

#include "engine/types/Data.h"

namespace engine::Serializer {
namespace {

class StoredDocument : public Document {
public:
    using Document::Document;

    bool IsStrict() const override { return false; }
};

// Base fields go in first, then the type's own. Properties are not written, so state reachable
// only through one is not stored.
void WriteFields(const Type& type, void* record, Json& object) {
    if (type.Base()) WriteFields(*type.Base(), record, object);
    for (const FieldInfo& field : type.Fields()) {
        if (field.serialized && !field.isStatic) object.Set(field.name, Write(*field.type, field.Address(record)));
    }
}

Json WriteContainer(const Type& type, void* container) {
    // An empty list gives [] and an empty map {}. For an empty optional or owner the visitor never
    // runs, so the null set here is the result.
    Json json = type.Kind() == TypeKind::List ? Json::Array() : type.Kind() == TypeKind::Map ? Json::Object() : Json();
    type.ForEachElement(container, [&](std::string_view key, void* element) {
        const Type& actual = type.Element()->DynamicTypeOf(element);
        Json written = Write(actual, element);
        // Names the real type only when it differs from the declared element, so that reading can
        // create the derived one. It must happen before `written` is moved away.
        if (&actual != type.Element()) written.Set("type", actual.FullName());
        if (type.Kind() == TypeKind::List) json.Append(std::move(written));
        else if (type.Kind() == TypeKind::Map) json.Set(key, std::move(written));
        else json = std::move(written);
    });
    return json;
}

}  // namespace

Json Write(const Type& type, const void* source) {
    // A type's `OnBeforeWrite` brings its stored fields up to date, which is not a change to the caller.
    void* value = const_cast<void*>(source);
    // Runs ahead of the custom writer too, so both ways of writing see the updated fields.
    if (const auto beforeWrite = type.GetTraits().beforeWrite) beforeWrite(value);
    if (const auto writer = type.Described().writer) return writer(value);
    switch (type.Kind()) {
        case TypeKind::Void:
        case TypeKind::Reference: return {};
        case TypeKind::Bool: return *static_cast<bool*>(value);
        case TypeKind::Integer:
        case TypeKind::Enum: return type.ReadInteger(value);
        case TypeKind::Real:
            return &type == &TypeOf<float>() ? Json(*static_cast<float*>(value)) : Json(*static_cast<double*>(value));
        case TypeKind::Text: return *static_cast<std::string*>(value);
        case TypeKind::List:
        case TypeKind::Map:
        case TypeKind::Optional:
        case TypeKind::Owned: return WriteContainer(type, value);
        case TypeKind::Record:
        case TypeKind::Object: break;
    }
    Json object = Json::Object();
    WriteFields(type, value, object);
    return object;
}

void Read(std::string_view text, const Type& type, void* value) {
    StoredDocument("stored " + type.Name(), text).Top().Read(type, value);
}

}  // namespace engine::Serializer
