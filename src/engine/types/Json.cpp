/*
 * Parses JSON text into a tree of `Json` values and writes such a tree back as text. `Json::Parse`
 * lets nlohmann's event parser drive a `Builder`, which puts each value into the innermost open
 * container. `Dump` walks the tree with `Write`. Integers and reals stay separate kinds both ways,
 * and members are held in a plain list, which preserves their order and makes lookup linear.
 */
#include "engine/types/Json.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/types/Errors.h"

namespace engine {
namespace {

/// Keeps everything that walks a document by recursion well within the stack.
constexpr std::size_t MaxDepth = 200;

/// Builds a `Json` from the parser's events; the parser fixes the names.
class Builder {
public:
    Json root;

    bool null() { return Add({}); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(std::int64_t value) { return Add(value); }
    // Integers past the signed 64-bit range become reals and may lose digits: 9223372036854775808
    // is the first.
    bool number_unsigned(std::uint64_t value) {
        return value > INT64_MAX ? Add(static_cast<double>(value)) : Add(static_cast<std::int64_t>(value));
    }
    bool number_float(double value, const std::string&) { return Add(value); }
    bool string(std::string& value) { return Add(std::move(value)); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    // Held until the value arrives. A container is placed under its name as it opens, before its
    // own members overwrite `nextKey`.
    bool key(std::string& name) { return nextKey = std::move(name), true; }
    bool start_object(std::size_t) { return Open(Json::Object()); }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool end_object() { return open.pop_back(), true; }
    bool end_array() { return open.pop_back(), true; }

    bool parse_error(std::size_t, const std::string&, const std::exception& error) {
        const std::string_view message = error.what();
        // Cuts off the library's bracketed id. Throwing here ends the parse, so `Parse` need not
        // look at the result of `sax_parse`.
        throw DataError(std::string(message.substr(message.find("] ") + 2)));
    }

private:
    Json& Place(Json value) {
        if (open.empty()) return root = std::move(value);
        return open.back()->IsArray() ? open.back()->Append(std::move(value))
                                      : open.back()->Set(nextKey, std::move(value));
    }

    bool Add(Json value) { return Place(std::move(value)), true; }

    bool Open(Json container) {
        // 200 open containers are allowed; the next one fails.
        if (open.size() == MaxDepth) throw DataError("the JSON is nested too deeply");
        open.push_back(&Place(std::move(container)));
        return true;
    }

    // The containers being filled, outermost first. Pointers into item lists stay valid because
    // only the innermost container grows: a parent gets its next item after the child has closed
    // and been popped.
    std::vector<Json*> open;
    std::string nextKey;
};

std::string Quoted(const std::string& text) {
    // Text beyond ASCII is written as it is, and invalid UTF-8 is replaced where the library would
    // throw by default.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RealText(double value) {
    // JSON has no spelling for infinity or NaN.
    if (!std::isfinite(value)) return "0.0";
    const std::string text = fmt::format("{}", value);
    // A whole real such as 3 is written "3.0", so that it reads back as a real and not an integer.
    return text.find_first_of(".e") == std::string::npos ? text + ".0" : text;
}

/// `depth` is negative for the compact form.
void Write(const Json& json, int depth, std::string& out) {
    switch (json.GetKind()) {
        case Json::Kind::Null: out += "null"; return;
        case Json::Kind::Bool: out += json.AsBool() ? "true" : "false"; return;
        case Json::Kind::Integer: out += std::to_string(json.AsInteger()); return;
        case Json::Kind::Real: out += RealText(json.AsNumber()); return;
        case Json::Kind::Text: out += Quoted(json.AsText()); return;
        case Json::Kind::Array:
        case Json::Kind::Object: break;
    }
    const bool pretty = depth >= 0;
    out += json.IsArray() ? '[' : '{';
    for (const Json& item : json.Items()) {
        // The address tells the first item, which takes no comma ahead of it.
        if (&item != &json.Items().front()) out += ',';
        if (pretty) out.append("\n").append(4 * (depth + 1), ' ');
        if (json.IsObject()) out += Quoted(item.Key()) + (pretty ? ": " : ":");
        Write(item, pretty ? depth + 1 : depth, out);
    }
    // Empty containers stay on one line, as "[]" or "{}".
    if (pretty && !json.Items().empty()) out.append("\n").append(4 * depth, ' ');
    out += json.IsArray() ? ']' : '}';
}

}  // namespace

Json::Json(float value) : kind(Kind::Real) {
    char digits[32];
    // Goes through decimal text, so 0.1f is held as the double 0.1. A plain conversion would give
    // 0.10000000149011612 and write all those digits.
    std::from_chars(digits, std::to_chars(digits, std::end(digits), value).ptr, real);
}

Json Json::Array(std::vector<Json> items) {
    Json array;
    array.kind = Kind::Array;
    array.items = std::move(items);
    return array;
}

Json Json::Object() {
    Json object;
    object.kind = Kind::Object;
    return object;
}

Json Json::Parse(std::string_view text) {
    constexpr bool WholeText = true, AllowComments = true;
    Builder builder;
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, WholeText, AllowComments);
    // `root` is a member of a local, which `return` alone would copy.
    return std::move(builder.root);
}

bool Json::AsBool() const {
    if (!IsBool()) throw DataError("expected true or false");
    return integer != 0;
}

std::int64_t Json::AsInteger() const {
    if (kind == Kind::Integer) return integer;
    // Accepts 3.0 as 3 and refuses 2.5. Below 1e15 a double holds each whole number exactly and
    // the cast cannot overflow.
    if (kind == Kind::Real && real == std::trunc(real) && std::abs(real) < 1e15) return static_cast<std::int64_t>(real);
    throw DataError("expected a whole number");
}

double Json::AsNumber() const {
    if (!IsNumber()) throw DataError("expected a number");
    return kind == Kind::Real ? real : static_cast<double>(integer);
}

const std::string& Json::AsText() const {
    if (!IsText()) throw DataError("expected text");
    return text;
}

const Json* Json::Find(std::string_view name) const {
    // A value that is no object looks the same as a missing member; `Data::operator[]` tells the
    // two apart.
    if (!IsObject()) return nullptr;
    for (const Json& item : items) {
        if (item.key == name) return &item;
    }
    return nullptr;
}

Json& Json::Append(Json item) {
    // A null value turns into an array on its first item. The reference returned lasts until the
    // list next grows.
    if (IsNull()) kind = Kind::Array;
    if (!IsArray()) throw DataError("expected an array");
    return items.emplace_back(std::move(item));
}

Json& Json::Set(std::string_view name, Json value) {
    if (IsNull()) kind = Kind::Object;
    if (!IsObject()) throw DataError("expected an object");
    value.key = name;
    // A repeated name keeps its first position and takes the last value: {"a": 1, "b": 2, "a": 3}
    // ends as a = 3, b = 2.
    if (const Json* old = Find(value.key)) return const_cast<Json&>(*old) = std::move(value);
    return items.emplace_back(std::move(value));
}

std::string Json::Dump(bool pretty) const {
    std::string out;
    Write(*this, pretty ? 0 : -1, out);
    return out;
}

}  // namespace engine
