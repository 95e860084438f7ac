/*
 * Turns a parsed JSON tree into C++ values by walking it alongside `Type` descriptions.
 * `Data::Read` runs `ReadLayer`, which hands the value to the type's own reader or to the helper
 * for its kind; the helpers call back into `Data` for elements and fields, and `FinishReading`
 * then runs the type's `afterRead` hook. A `Data` holds pointers only, so the tree and the context
 * must outlive it. Values are written in place, so a read that throws can leave its target partly
 * changed.
 */
#include "engine/types/Data.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

/// A fault whose message already says where it is.
struct LocatedError : DataError {
    using DataError::DataError;
};

/// Gives whatever `work` throws the place of `data`.
template <class Work> decltype(auto) Locating(const Data& data, Work work) {
    try {
        return work();
    } catch (const LocatedError&) {
        // This handler has to come first. A `LocatedError` is a `std::exception` too, so each
        // enclosing `Locating` would otherwise put another file and path in front of the message.
        throw;
    } catch (const std::exception& error) {
        data.Fail(error.what());
    }
}

/// Paths are only needed for messages, so they are searched for rather than carried along.
bool FindPath(const Json& from, const Json* wanted, std::string& path) {
    // Compares addresses, not contents, so equal values in different places keep their own paths.
    // The path is built from the back as the recursion returns: ".open", then "[3].open", then
    // ".objects[3].open".
    if (&from == wanted) return true;
    for (std::size_t i = 0; i < from.Items().size(); ++i) {
        const Json& item = from.Items()[i];
        if (!FindPath(item, wanted, path)) continue;
        path.insert(0, from.IsArray() ? fmt::format("[{}]", i) : "." + item.Key());
        return true;
    }
    return false;
}

bool NamesParameter(const Json& json) {
    // "$speed" and "$5" name parameters; a lone "$" and "$5.00" stay plain text.
    if (!json.IsText() || json.AsText().size() < 2 || json.AsText()[0] != '$') return false;
    return std::all_of(json.AsText().begin() + 1, json.AsText().end(),
                       [](unsigned char letter) { return std::isalnum(letter) || letter == '_'; });
}

bool Contains(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void ReadInteger(const Data& data, const Type& type, void* value) {
    const std::int64_t number = data.Raw().AsInteger();
    type.WriteInteger(value, number);
    // Reading the value back shows whether it was cut: 300 written to an 8-bit unsigned type comes
    // back as 44. The sign needs its own test, because -1 in an unsigned 64-bit type comes back as
    // -1.
    if (type.ReadInteger(value) != number || (number < 0 && !type.GetTraits().isSigned)) {
        data.Fail(fmt::format("{} does not fit a {}", number, type.Name()));
    }
}

void ReadReal(const Data& data, const Type& type, void* value) {
    const double number = data.Raw().AsNumber();
    if (&type == &TypeOf<double>()) *static_cast<double*>(value) = number;
    else if (std::abs(number) < 0x1.ffffffp127) *static_cast<float*>(value) = static_cast<float>(number);
    else data.Fail(fmt::format("{} does not fit a float", number));
}

std::int64_t EnumValue(const Data& data, const Type& type) {
    const bool isFlags = type.Described().isFlags;
    // An array of flags is combined with OR, each element being a name or a number; an empty array
    // gives 0.
    if (isFlags && data.Raw().IsArray()) {
        std::int64_t bits = 0;
        for (const Data& flag : data.Elements()) bits |= EnumValue(flag, type);
        return bits;
    }
    // An unknown name falls through to the message below. A number is taken unchecked for flags,
    // whose combinations need no name, and in a context that is not strict; otherwise it must
    // belong to an enumerator.
    if (data.Raw().IsText()) {
        if (const Enumerator* named = type.FindEnumerator(data.Text())) return named->value;
    } else if (isFlags || !data.GetContext().IsStrict() || type.FindEnumerator(data.Raw().AsInteger())) {
        return data.Raw().AsInteger();
    }
    std::string names;
    for (const Enumerator& entry : type.Enumerators()) names += (names.empty() ? "" : ", ") + entry.name;
    data.Fail(fmt::format("{} is not one of {}", data.Raw().Dump(), names));
}

void ReadReference(const Data& data, const Type& type, void* value) {
    // Null skips `Resolve`, so an empty reference can be read even where the context refuses
    // references.
    const Object* target = data.Raw().IsNull() ? nullptr : data.GetContext().Resolve(data, *type.Element());
    *static_cast<Handle*>(value) = Handle(target);
}

void ReadList(const Data& data, const Type& type, void* list) {
    const std::vector<Data> elements = data.Raw().IsNull() ? std::vector<Data>() : data.Elements();
    // Null counts as no elements. `next` is not checked against the end, so the visit below relies
    // on `reset` having given the list exactly as many elements as the data has.
    if (!type.GetTraits().reset(list, elements.size())) data.Fail("the list has the wrong length");
    auto next = elements.begin();
    type.ForEachElement(list, [&](std::string_view, void* element) { next++->Read(*type.Element(), element); });
}

void ReadMap(const Data& data, const Type& type, void* map) {
    // The map is not emptied first, so data can add to entries that are already there. Unlike a
    // list, a map cannot be null: `Members` fails on it.
    for (const Data& member : data.Members()) member.Read(*type.Element(), type.GetTraits().insert(map, member.Key()));
}

void ReadOptional(const Data& data, const Type& type, void* optional) {
    bool engaged = false;
    // The visit reaches an element only if the optional holds one, which is how `engaged` is found
    // out.
    type.ForEachElement(optional, [&](std::string_view, void*) { engaged = true; });
    // A value that is already present is kept and read over, so fields missing from the data
    // survive. After null the visit below finds nothing to read.
    if (data.Raw().IsNull() || !engaged) type.GetTraits().reset(optional, data.Raw().IsNull() ? 0 : 1);
    type.ForEachElement(optional, [&](std::string_view, void* element) { data.Read(*type.Element(), element); });
}

/// { "type": "Wait", ... }, or just "Wait" for one with its defaults.
void ReadOwned(const Data& data, const Type& type, void* owner) {
    // The old object goes first, so nothing of it carries over to the new one, and null leaves the
    // owner empty.
    type.GetTraits().reset(owner, 0);
    if (data.Raw().IsNull()) return;
    const Type* actual = type.Element();
    // A text is itself the type name. Without a name the declared element type is created.
    if (const auto name = data.Raw().IsText() ? std::optional(data) : data.Find("type")) {
        actual = TypeRegistry::Find(name->Text(), *type.Element());
        if (!actual) name->Fail(fmt::format("no {} is called \"{}\"", type.Element()->Name(), name->Text()));
    }
    void* created = actual->Create();
    // Handed over before its fields are read, so that the object already has an owner if one of
    // them throws.
    type.GetTraits().adopt(owner, created);
    if (!data.Raw().IsText()) data.ReadLayer(*actual, created);
    // The hook runs once, after the fields, and also for the short text form, which has none to
    // read.
    data.FinishReading(*actual, created);
}

void ReadField(const Data& data, const FieldInfo& field, void* record) {
    data.Read(*field.type, field.Address(record));
    // Limits apply to numbers in strict contexts only. The field has already been written by the
    // time a limit fails.
    if (!data.Raw().IsNumber() || !data.GetContext().IsStrict()) return;
    // As floats, so that 0.1 is within a range that was declared with 0.1f.
    const auto number = static_cast<float>(data.Raw().AsNumber());
    if (field.min && number < static_cast<float>(*field.min)) {
        data.Fail(fmt::format("{} is below the minimum of {:g}", number, *field.min));
    }
    if (field.max && number > static_cast<float>(*field.max)) {
        data.Fail(fmt::format("{} is above the maximum of {:g}", number, *field.max));
    }
}

void ReadFieldsInOrder(const Data& data, const Type& type, void* record) {
    const std::vector<Data> elements = data.Elements();
    // Fewer values than fields are accepted, and the remaining fields keep what they had.
    if (elements.size() > type.Fields().size()) data.Fail(fmt::format("too many values for a {}", type.Name()));
    for (std::size_t i = 0; i < elements.size(); ++i) ReadField(elements[i], type.Fields()[i], record);
}

/// The members that chose the type of a value, and are not fields of it.
bool IsHeader(const Type& type, std::string_view member) {
    return (member == "type" && type.GetTraits().dynamicId) || (member == "base" && type.Kind() == TypeKind::Object);
}

void ReadMember(const Data& data, const Type& type, void* record) {
    const FieldInfo* field = type.FindField(data.Key());
    // A field wins over a property of the same name. `IsHeader` is asked last, so a type may still
    // have a real field called "type".
    if (field && field->serialized && !field->isStatic) return ReadField(data, *field, record);

    const PropertyInfo* property = type.FindProperty(data.Key());
    if (property && property->setter && !property->isStatic) {
        // The value is read into a temporary of the setter's parameter type and then passed on.
        // `Locating` gives a place to whatever the setter throws. Setters run in the order of the
        // data, so members further down have not been read yet.
        Locating(data, [&] { property->Set(record, data.ReadValue(*property->setter->parameters.front())); });
    } else if (data.GetContext().IsStrict() && !IsHeader(type, data.Key())) {
        data.Fail(fmt::format("{} has no field \"{}\"", type.Name(), data.Key()));
    }
}

Json ParseFile(const std::string& file, std::string_view text) {
    try {
        // There is no tree to search for a path yet, so only the file name is added; the parser's
        // message brings the line and column.
        return Json::Parse(text);
    } catch (const DataError& error) {
        throw DataError(fmt::format("{}: {}", file, error.what()));
    }
}

}  // namespace

std::optional<Data> Data::Context::Parameter(std::string_view) const { return std::nullopt; }

Object* Data::Context::Resolve(const Data& reference, const Type&) const {
    reference.Fail("a reference cannot be used here");
}

// Swaps a "$name" for its argument. The argument's context comes with it, so faults and nested
// parameters are handled where the argument was written, while `key` stays that of the referring
// member, which `ReadMember` needs to find the field. If the context knows no such parameter, the
// text stays as it is.
Data::Data(const Json& value, const Context& source) : json(&value), context(&source), key(&value.Key()) {
    if (!NamesParameter(value)) return;
    if (const auto argument = Locating(*this, [&] { return source.Parameter(value.AsText().substr(1)); })) {
        json = argument->json;
        context = argument->context;
    }
}

std::string Data::Where() const {
    std::string path;
    // The path is empty for the root itself, and then the file name has to do. A path that starts
    // with a member loses its leading dot, one that starts with "[0]" has none.
    if (!FindPath(context->Root(), json, path) || path.empty()) return context->File();
    return context->File() + ": " + path.substr(path[0] == '.' ? 1 : 0);
}

void Data::Fail(std::string_view problem) const { throw LocatedError(fmt::format("{}: {}", Where(), problem)); }

std::optional<Data> Data::Find(std::string_view member) const {
    const Json* found = json->Find(member);
    return found ? std::optional(Data(*found, *context)) : std::nullopt;
}

Data Data::operator[](std::string_view member) const {
    if (const auto found = Find(member)) return *found;
    Fail(json->IsObject() ? fmt::format("\"{}\" is missing", member) : "expected an object");
}

std::vector<Data> Data::Items() const {
    std::vector<Data> items;
    items.reserve(json->Items().size());
    // Constructing each `Data` resolves its parameter, so callers see arguments in place of
    // "$name" elements.
    for (const Json& item : json->Items()) items.emplace_back(item, *context);
    return items;
}

std::vector<Data> Data::Elements() const {
    if (!json->IsArray()) Fail("expected an array");
    return Items();
}

std::vector<Data> Data::Members() const {
    if (!json->IsObject()) Fail("expected an object");
    return Items();
}

void Data::ExpectOnly(std::initializer_list<std::string_view> members) const {
    for (const Data& member : Members()) {
        if (!Contains(members, member.Key())) member.Fail(fmt::format("unknown member \"{}\"", member.Key()));
    }
}

const std::string& Data::Text() const {
    if (!json->IsText()) Fail("expected text");
    return json->AsText();
}

void Data::Read(const Type& type, void* value) const {
    ReadLayer(type, value);
    FinishReading(type, value);
}

Value Data::ReadValue(const Type& type) const {
    // `Create` runs outside `Read`, so it needs its own `Locating`.
    Value value = Locating(*this, [&] { return Value::Create(type); });
    Read(type, value.Address());
    return value;
}

void Data::ReadFields(const Type& type, void* value, std::initializer_list<std::string_view> skipped) const {
    // Goes straight to the fields without looking at the type's reader, so a reader can call this
    // for its own type without endless recursion. The array form ignores `skipped`, and outside
    // strict contexts an array fails in `Members`.
    if (json->IsArray() && context->IsStrict()) return ReadFieldsInOrder(*this, type, value);
    for (const Data& member : Members()) {
        if (!Contains(skipped, member.Key())) ReadMember(member, type, value);
    }
}

void Data::ReadLayer(const Type& type, void* value) const {
    Locating(*this, [&] {
        // A type's own reader replaces the handling by kind altogether. The enclosing `Locating`
        // also covers errors from `Json`, such as "expected true or false", which know no place.
        if (const auto reader = type.Described().reader) return reader(*this, value);
        switch (type.Kind()) {
            case TypeKind::Void: return;
            case TypeKind::Bool: *static_cast<bool*>(value) = json->AsBool(); return;
            case TypeKind::Integer: return ReadInteger(*this, type, value);
            case TypeKind::Real: return ReadReal(*this, type, value);
            case TypeKind::Text: *static_cast<std::string*>(value) = Text(); return;
            case TypeKind::Enum: return type.WriteInteger(value, EnumValue(*this, type));
            case TypeKind::Record:
            case TypeKind::Object: return ReadFields(type, value);
            case TypeKind::Reference: return ReadReference(*this, type, value);
            case TypeKind::List: return ReadList(*this, type, value);
            case TypeKind::Map: return ReadMap(*this, type, value);
            case TypeKind::Optional: return ReadOptional(*this, type, value);
            case TypeKind::Owned: return ReadOwned(*this, type, value);
        }
    });
}

void Data::FinishReading(const Type& type, void* value) const {
    if (const auto afterRead = type.GetTraits().afterRead) Locating(*this, [&] { afterRead(value); });
}

// `file` is declared ahead of `root` and so is initialised first. `ParseFile` must be given the
// member, since `fileName` has been moved from by then.
Document::Document(std::string fileName, std::string_view text)
    : file(std::move(fileName)), root(ParseFile(file, text)) {}

}  // namespace engine
