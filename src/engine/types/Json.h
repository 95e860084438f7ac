#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A JSON value whose members keep their order. Asking for the wrong kind throws `DataError`.
class Json {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };

    Json() = default;
    Json(bool value) : kind(Kind::Bool), integer(value) {}
    Json(int value) : kind(Kind::Integer), integer(value) {}
    Json(std::int64_t value) : kind(Kind::Integer), integer(value) {}
    Json(float value);  ///< Written with the fewest digits that read back as the same float.
    Json(double value) : kind(Kind::Real), real(value) {}
    Json(std::string value) : kind(Kind::Text), text(std::move(value)) {}
    Json(const char* value) : Json(std::string(value)) {}

    static Json Array(std::vector<Json> items = {});
    static Json Object();
    /// Comments are allowed. Throws `DataError` with the line and column of a fault.
    static Json Parse(std::string_view text);

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsArray() const { return kind == Kind::Array; }
    bool IsObject() const { return kind == Kind::Object; }

    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsText() const;

    /// The elements of an array or the members of an object; otherwise empty.
    const std::vector<Json>& Items() const { return items; }
    /// The name this value has as a member of an object.
    const std::string& Key() const { return key; }
    const Json* Find(std::string_view name) const;

    Json& Append(Json item);
    /// Adds or replaces a member and returns it.
    Json& Set(std::string_view name, Json value);

    std::string Dump(bool pretty = false) const;

private:
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    std::string key;
    std::vector<Json> items;
};

}  // namespace engine
