#pragma once

#include "core/reflection/Members.h"
#include "core/storage/MemoryStorage.h"
#include "core/text/Unicode.h"

namespace VelmoraCore::Persistence {

/// Typed values by key, in any letter case. Changes reach its storage only when it is serialized.
/// Primitive values are kept as text in the current culture, and the others as JSON; those must be of a registered
/// type to be read back.
class MetadataBase {
public:
    struct Data {
        std::string type;  ///< With its namespaces.
        std::string value;

        Data() = default;
        explicit Data(const engine::Value& object);

        static void Describe(engine::TypeBuilder<Data>& builder);
        static Data FromString(std::string_view text);
        static bool IsValueTypeOrPrimitive(const engine::Type& valueType);
        static bool IsValidJSON(const engine::Value& object);

        /// Null if no type has that name.
        const engine::Type* Type() const;
        /// A primitive is converted to the kind of `wantedType`, or of its own type; any integer of up to 32 bits
        /// comes back as an int. Throws `InvalidCastError`, `FormatError` or `DataError`.
        engine::Value ToObject(const engine::Type* wantedType = nullptr) const;
        std::string ToString() const;

    private:
        engine::Value ConvertValue(const engine::Type& wantedType) const;
    };

    struct SameKey {
        bool operator()(std::string_view a, std::string_view b) const { return Text::EqualsIgnoringCase(a, b); }
    };
    using Table = OrderedTable<Data, SameKey>;

    virtual ~MetadataBase() = default;

    Table& Lookup() { return lookup ? *lookup : lookup.emplace(); }
    const Table& Lookup() const;

    /// Throws `ArgumentError` for no value, or one that has nothing to serialize.
    void Add(std::string_view key, const engine::Value& value);
    template <class T> void Add(std::string_view key, const T& value) { Add(key, engine::Value::Of(value)); }
    engine::Value Item(std::string_view key) const { return GetValue(key, nullptr); }
    void SetItem(std::string_view key, const engine::Value& value) { Add(key, value); }

    bool ContainsKey(std::string_view key) const { return Lookup().Find(key) != nullptr; }
    bool HasKey(std::optional<std::string_view> key) const { return key && ContainsKey(*key); }
    bool Remove(std::string_view key) { return Lookup().Remove(key); }
    /// Takes its keys out of the storage too.
    void Clear();

    /// No value for a missing key.
    engine::Value GetValue(std::string_view key, const engine::Type* type) const;
    template <class T> T GetValue(std::string_view key) const {
        return Reflection::Cast<T>(GetValue(key, &engine::TypeOf<T>()));
    }
    template <class T> T GetValue(std::string_view key, std::type_identity_t<T> defaultValue) const {
        return HasKey(key) ? GetValue<T>(key) : defaultValue;
    }
    /// Unlike `GetValue` this does not convert: the entry must be a `T`.
    template <class T> bool TryGetValue(std::string_view key, T& value) const {
        value = T{};
        try {
            value = Reflection::Unbox<T>(Item(key));
            return ContainsKey(key);
        } catch (const engine::InvalidCastError&) {
            return false;
        }
    }

    /// Texts are compared in any letter case.
    bool IsSubSetOf(const MetadataBase& toCompare) const;
    /// Merges the source's storage into this one's and loads from that, so what was not saved in either is left out.
    void CopyFrom(const MetadataBase& source);

    virtual std::string ToString() const;
    virtual void OnBeforeWrite();
    /// Skips the entries that it cannot read.
    virtual void OnAfterRead();

protected:
    virtual Persistence::Storage& Storage() const = 0;

private:
    std::optional<Table> lookup;  ///< While there is none, saving leaves the storage as it is.
};

/// A map that can be a field of an asset.
class Metadata final : public MetadataBase {
public:
    Metadata() = default;
    /// The map stays empty until it next loads.
    explicit Metadata(SerializableStorage entries) : storage(std::move(entries)) {}
    /// Copies as `CopyFrom` does.
    explicit Metadata(const Metadata& other) : Metadata() { CopyFrom(other); }
    Metadata& operator=(const Metadata&) = default;

    static void Describe(engine::TypeBuilder<Metadata>& type);

protected:
    Persistence::Storage& Storage() const override { return storage; }

private:
    mutable SerializableStorage storage;
};

}  // namespace VelmoraCore::Persistence
