#include "core/versioning/Metadata.h"

#include <fmt/core.h>

#include "core/reflection/ReflectionUtility.h"
#include "core/reflection/ValueText.h"
#include "core/text/DateTime.h"
#include "core/text/NumberFormat.h"
#include "core/text/Strings.h"
#include "engine/assets/Asset.h"
#include "engine/types/Serializer.h"

using namespace engine;

namespace VelmoraCore::Persistence {
namespace {

template <class... T> const Type* FindAmong(std::string_view fullName) {
    for (const Type* type : {&TypeOf<T>()...}) {
        if (type->FullName() == fullName) return type;
    }
    return nullptr;
}

/// No module registers these.
const Type* FindPrimitive(std::string_view fullName) {
    return FindAmong<bool, char, signed char, unsigned char, short, unsigned short, int, unsigned, long, unsigned long,
                     long long, unsigned long long, float, double, std::string>(fullName);
}

std::string JsonOf(const Value& object) { return Serializer::Write(*object.InstanceType(), object.Instance()).Dump(); }

bool ParseBool(std::string_view text) { return !text.empty() && !Text::EqualsIgnoringCase(Text::Trim(text), "False"); }

template <class T> T ParseNumber(std::string_view text) {
    if (const auto number = Text::NumberFormat::Current().Parse<T>(text)) return *number;
    throw Text::FormatError(fmt::format("\"{}\" is not a {}", text, TypeOf<T>().Name()));
}

/// Each read of an asset makes a new one, so two are never the same.
bool AreEqual(const Value& a, const Value& b) {
    if (a.GetType() != b.GetType() || a.GetType()->Kind() == TypeKind::Reference) return false;
    if (a.Is<std::string>()) return Text::EqualsIgnoringCase(a.Get<std::string>(), b.Get<std::string>());
    return JsonOf(a) == JsonOf(b);
}

}  // namespace

MetadataBase::Data::Data(const Value& object) {
    if (!object.Instance()) throw ArgumentError("An entry needs a value");
    type = object.InstanceType()->FullName();
    value = IsValueTypeOrPrimitive(*object.InstanceType()) ? Reflection::ValueText(object) : JsonOf(object);
}

void MetadataBase::Data::Describe(TypeBuilder<Data>& builder) {
    builder.Field("type", &Data::type);
    builder.Field("value", &Data::value);
}

MetadataBase::Data MetadataBase::Data::FromString(std::string_view text) { return Serializer::FromJson<Data>(text); }
std::string MetadataBase::Data::ToString() const { return Serializer::ToJson(*this); }

bool MetadataBase::Data::IsValueTypeOrPrimitive(const engine::Type& valueType) {
    return FindPrimitive(valueType.FullName()) == &valueType;
}

bool MetadataBase::Data::IsValidJSON(const Value& object) { return object.Instance() && JsonOf(object) != "{}"; }

const Type* MetadataBase::Data::Type() const {
    if (const auto* primitive = FindPrimitive(type)) return primitive;
    const auto* registered = TypeRegistry::Find(type);
    return registered ? registered : Reflection::ReflectionUtility::GetType(type);
}

Value MetadataBase::Data::ToObject(const engine::Type* wantedType) const {
    const auto* ownType = Type();
    if (!ownType) throw DataError(fmt::format("No type is called \"{}\"", type));
    if (IsValueTypeOrPrimitive(*ownType)) return ConvertValue(wantedType ? *wantedType : *ownType);

    const bool isAsset = ownType->IsA(TypeOf<Asset>());
    const Value object = isAsset ? Value::Of(Assets::Create(*ownType, nullptr)) : Value::Create(*ownType);
    Serializer::Read(value, *ownType, object.Instance());
    return object;
}

Value MetadataBase::Data::ConvertValue(const engine::Type& wantedType) const {
    if (&wantedType == &TypeOf<bool>()) return Value::Of(ParseBool(value));
    if (&wantedType == &TypeOf<char>() || &wantedType == &TypeOf<std::string>()) return Value::Of(value);
    if (wantedType.Kind() == TypeKind::Integer) {
        const bool isWide = wantedType.GetTraits().size > sizeof(int);
        return isWide ? Value::Of(ParseNumber<std::int64_t>(value)) : Value::Of(ParseNumber<int>(value));
    }
    if (&wantedType == &TypeOf<float>()) return Value::Of(ParseNumber<float>(value));
    if (&wantedType == &TypeOf<double>()) return Value::Of(ParseNumber<double>(value));
    if (&wantedType == &TypeOf<Text::DateTime>()) return Value::Of(Text::DateTime::Parse(value));
    throw InvalidCastError(fmt::format("The value of type \"{}\" cannot be deserialized", type));
}

const MetadataBase::Table& MetadataBase::Lookup() const {
    static const Table Untouched;
    return lookup ? *lookup : Untouched;
}

void MetadataBase::Add(std::string_view key, const Value& value) {
    const Type* type = value.InstanceType();
    if (!type) throw ArgumentError(fmt::format("The value of key \"{}\" is null", key));
    if (!Data::IsValueTypeOrPrimitive(*type) && !Data::IsValidJSON(value)) {
        throw ArgumentError(fmt::format("Failed to serialize the type of {0} for key \"{1}\"", type->FullName(), key));
    }
    Lookup()[key] = Data(value);
}

void MetadataBase::Clear() {
    for (const auto& entry : Lookup()) Storage().TryDeleteKey(entry.first);
    Lookup().Clear();
}

Value MetadataBase::GetValue(std::string_view key, const Type* type) const {
    const Data* record = Lookup().Find(key);
    return record ? record->ToObject(type) : Value();
}

bool MetadataBase::IsSubSetOf(const MetadataBase& toCompare) const {
    return std::ranges::all_of(Lookup(), [&](const auto& entry) {
        Value other;
        return toCompare.TryGetValue(entry.first, other) && AreEqual(entry.second.ToObject(), other);
    });
}

void MetadataBase::CopyFrom(const MetadataBase& source) {
    Storage().CopyFrom(source.Storage());
    Storage().Save();
    OnAfterRead();
}

std::string MetadataBase::ToString() const {
    std::string text = "\n";
    for (const auto& [key, record] : Lookup()) {
        text += fmt::format(" {0}: {1}", key, Reflection::ValueText(record.ToObject())) + '\n';
    }
    return text;
}

void MetadataBase::OnBeforeWrite() {
    if (!lookup) return;
    Storage().DeleteAll();
    for (const auto& [key, record] : *lookup) Storage().SetString(key, record.ToString());
}

void MetadataBase::OnAfterRead() {
    lookup.emplace();
    for (const std::string& key : Storage().GetKeys()) {
        if (key.empty()) continue;
        try {
            Data record = Data::FromString(Storage().GetString(key));
            Lookup()[key] = std::move(record);
        } catch (const Error&) {
            // One bad entry must not cost the others.
        }
    }
}

void Metadata::Describe(TypeBuilder<Metadata>& type) {
    type.Field("storage", &Metadata::storage);
    type.CopyWhole();
}

}  // namespace VelmoraCore::Persistence
