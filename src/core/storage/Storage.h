#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VelmoraCore::Persistence {

/// Text values by key, over a backend that supplies six primitives. Numbers are stored in a form that does not
/// depend on the locale. The keys that were written are listed in one more entry of the same store.
/// Operations say whether they worked; a `TryGet` that fails gives zero or the empty text.
class Storage {
public:
    static constexpr std::string_view KEY_STORE_KEY = "__KEYS";
    /// Stands before every key in the registry.
    static constexpr std::string_view KEY_STORE_DELIMITER = "___";

    virtual ~Storage() = default;

    bool SetString(std::string_view key, std::string_view value);
    bool SetInt(std::string_view key, int value);
    /// Keeps seven significant digits.
    bool SetFloat(std::string_view key, float value);
    bool SetBool(std::string_view key, bool value) { return SetInt(key, value ? 1 : 0); }

    bool TryGetString(std::string_view key, std::string& value);
    bool TryGetInt(std::string_view key, int& value);
    bool TryGetFloat(std::string_view key, float& value);
    bool TryGetBool(std::string_view key, bool& value);

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    int GetInt(std::string_view key, int defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0);
    bool GetBool(std::string_view key, bool defaultValue = false);

    bool HasKey(std::string_view key) { return HasKeyInternal(key); }
    bool TryDeleteKey(std::string_view key) { return TryDeleteKeyInternal(key) && RemoveKeyStoreKey(key); }
    bool DeleteAll() { return DeleteAllInternal(); }
    /// Makes the earlier writes durable.
    bool Save() {
        ++saves;
        return SaveInternal();
    }
    /// How many saves every store together has made: a frame that saves writes text, and so is not one of steady
    /// play.
    static std::uint64_t Saves() { return saves; }
    /// Adds the source's registered entries, as raw text.
    void CopyFrom(Storage& source);

    /// For a backend that needs setting up to call from its constructor.
    virtual bool Initialize() { return true; }

    // A backend that can list its own keys overrides these three.
    virtual bool RemoveKeyStoreKey(std::string_view key);
    /// In the order they were first written.
    virtual std::vector<std::string> GetKeys();
    virtual bool SetKeyStoreKey(std::string_view key);

protected:
    Storage() = default;

    virtual bool SetStringInternal(std::string_view key, std::string_view value) = 0;
    virtual bool SaveInternal() = 0;
    virtual bool DeleteAllInternal() = 0;
    virtual bool TryDeleteKeyInternal(std::string_view key) = 0;
    virtual bool HasKeyInternal(std::string_view key) = 0;
    /// `value` is empty on entry.
    virtual bool TryGetStringInternal(std::string_view key, std::string& value) = 0;

private:
    static inline std::uint64_t saves = 0;
};

}  // namespace VelmoraCore::Persistence
