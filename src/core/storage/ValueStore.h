#pragma once

#include <functional>

#include "core/events/SafeAction.h"
#include "core/reflection/ValueText.h"
#include "core/storage/Storage.h"
#include "engine/types/Type.h"

namespace VelmoraCore::Persistence {

struct ValueStoreOptions {
    bool AutoSave = false;       ///< Save after every change.
    bool WriteDefaults = false;  ///< Write a value that equals its default, instead of removing its key.
    Persistence::Storage* Storage = nullptr;
};

/// A `ValueStore` of any type.
class IValueStore {
public:
    virtual ~IValueStore() = default;

    virtual bool DiffersFromDefaultValue() const = 0;
    /// Whether it is dirty. It also is from a save that failed until one succeeds.
    virtual bool DiffersFromSavedValue() const = 0;
    virtual const engine::Type& GetTypeOfValue() const = 0;
    /// The value as it would be shown, not as it is stored.
    virtual std::string GetValueAsString() const = 0;
    virtual engine::Value GetValueAsObject() const = 0;
    /// False if `object` is of another type, or if a handler throws.
    virtual bool SetValueAsObject(const engine::Value& object) = 0;
    virtual Utility::SafeAction<>& OnValueChangedOrSaved() = 0;
    virtual void ResetToDefaultValue(bool save) = 0;
    virtual void ResetToSavedValue() = 0;
    /// Writes and flushes, dirty or not. If the storage refuses, the result is false and no event is raised.
    virtual bool Save() = 0;
};

/// How a value of each type is kept in a storage: a bool as 0 or 1, a float cut to two decimals, an enumeration by
/// name, and a record as JSON.
namespace StoredForm {

bool Write(Storage& storage, std::string_view key, const engine::Type& type, const void* value);
/// False if there is no usable text; `value` may then be partly overwritten.
bool Read(Storage& storage, std::string_view key, const engine::Type& type, void* value);
/// True if the key is gone, or was never there.
bool Remove(Storage& storage, std::string_view key);
/// One line about a setting, for logs.
std::string Summary(std::string_view key, const engine::Type& type, const void* value, const void* defaultValue);

}  // namespace StoredForm

/// One named setting. It reads itself from its storage when it is made, and is written back only when asked.
/// The storage must outlive it. A record type needs a `Describe`, and either `operator==` or a comparer.
template <class T> class ValueStore final : public IValueStore {
public:
    using Comparer = std::function<bool(const T&, const T&)>;

    ValueStore(std::string key, T initial, const ValueStoreOptions& options, Comparer comparer = std::equal_to<T>())
        : equalityComparer(std::move(comparer)),
          name(std::move(key)),
          storage(options.Storage),
          writeDefaults(options.WriteDefaults),
          autoSave(options.AutoSave),
          defaultValue(std::move(initial)) {
        if (!storage) throw engine::ArgumentError("The value \"" + name + "\" has no storage");
        cachedSavedValue = value = ValueFromStorage();
    }
    ValueStore(std::string key, const ValueStoreOptions& options) : ValueStore(std::move(key), T{}, options) {}
    ValueStore(std::string key, Storage& store, Comparer comparer = std::equal_to<T>())
        : ValueStore(std::move(key), T{}, store, std::move(comparer)) {}
    ValueStore(std::string key, T initial, Storage& store, Comparer comparer = std::equal_to<T>())
        : ValueStore(std::move(key), std::move(initial), {.Storage = &store}, std::move(comparer)) {}
    ValueStore(std::string key, T initial, Storage& store, std::same_as<bool> auto alsoDefaults)
        : ValueStore(std::move(key), std::move(initial), {.WriteDefaults = alsoDefaults, .Storage = &store}) {}

    const T& Value() const { return value; }
    operator const T&() const { return value; }

    void SetValue(T newValue) {
        if (equalityComparer(newValue, value)) return;
        value = std::move(newValue);
        onValueChanged.Invoke(value);
        onValueChangedOrSaved.Invoke();
        if (autoSave) SaveIfDirty();
    }

    const T& DefaultValue() const { return defaultValue; }
    void SetDefaultValue(T newDefault) { defaultValue = std::move(newDefault); }

    bool DiffersFromDefaultValue() const override { return !equalityComparer(value, defaultValue); }
    bool DiffersFromSavedValue() const override { return lastSaveFailed || !equalityComparer(value, cachedSavedValue); }

    void ResetToDefaultValue(bool save) override {
        SetValue(defaultValue);
        if (save) Save();
    }
    void ResetToSavedValue() override { SetValue(cachedSavedValue); }

    bool Save() override {
        const bool stored =
            writeDefaults || DiffersFromDefaultValue() ? SaveValue() : StoredForm::Remove(*storage, name);
        const bool flushed = storage->Save();
        lastSaveFailed = !stored || !flushed;
        if (lastSaveFailed) return false;

        cachedSavedValue = value;
        onValueSaved.Invoke(value);
        onValueChangedOrSaved.Invoke();
        return true;
    }
    bool Save(T newValue) {
        SetValue(std::move(newValue));
        return Save();
    }
    bool SaveIfDirty() { return !DiffersFromSavedValue() || Save(); }

    bool HasSavedValue() const {
        T ignored{};
        return TryGetSavedValue(ignored);
    }
    /// Reads the storage again.
    bool TryGetSavedValue(T& result) const {
        T read{};
        const bool usable = StoredForm::Read(*storage, name, GetTypeOfValue(), &read);
        result = usable ? std::move(read) : T{};
        return usable;
    }

    const engine::Type& GetTypeOfValue() const override { return engine::TypeOf<T>(); }
    std::string GetValueAsString() const override { return Reflection::ValueText(GetTypeOfValue(), &value); }
    engine::Value GetValueAsObject() const override { return engine::Value::Of(value); }
    bool SetValueAsObject(const engine::Value& object) override {
        try {
            SetValue(object.Get<T>());
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    std::string ToString() const { return StoredForm::Summary(name, GetTypeOfValue(), &value, &defaultValue); }

    Utility::SafeAction<>& OnValueChangedOrSaved() override { return onValueChangedOrSaved; }
    Utility::SafeAction<T>& OnValueChanged() { return onValueChanged; }
    Utility::SafeAction<T>& OnValueSaved() { return onValueSaved; }

private:
    bool SaveValue() { return StoredForm::Write(*storage, name, GetTypeOfValue(), &value); }

    T ValueFromStorage() const {
        T saved{};
        return TryGetSavedValue(saved) ? saved : defaultValue;
    }

    Comparer equalityComparer;
    std::string name;
    Storage* storage;
    bool writeDefaults, autoSave;
    /// The storage may then hold either value, so even going back to the saved one needs another save.
    bool lastSaveFailed = false;
    T cachedSavedValue{}, value{}, defaultValue;
    Utility::SafeAction<> onValueChangedOrSaved;
    Utility::SafeAction<T> onValueChanged, onValueSaved;
};

}  // namespace VelmoraCore::Persistence
