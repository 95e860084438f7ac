#pragma once

#include "engine/types/Json.h"
#include "engine/types/Type.h"

namespace engine {

/// A place in a JSON document that is being read. Every fault is a `DataError` naming the file and the path.
/// It is a view: do not keep it past the read.
class Data {
public:
    /// What a document is read against: where it came from, and what its references and "$parameters" mean.
    class Context {
    public:
        virtual ~Context() = default;

        virtual const std::string& File() const = 0;
        virtual const Json& Root() const = 0;
        virtual std::optional<Data> Parameter(std::string_view name) const;
        /// The object or asset that `reference` names, as a `wanted`.
        virtual Object* Resolve(const Data& reference, const Type& wanted) const;
        /// False where unknown members are skipped, as in saved values.
        virtual bool IsStrict() const { return true; }
    };

    Data(const Json& value, const Context& source);

    const Json& Raw() const { return *json; }
    const Context& GetContext() const { return *context; }
    /// The name it has as a member of an object.
    const std::string& Key() const { return *key; }
    /// "scenes/hub.json: objects[3].Gate.open".
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view problem) const;

    std::optional<Data> Find(std::string_view member) const;
    /// A member that must be there.
    Data operator[](std::string_view member) const;
    /// The elements of an array.
    std::vector<Data> Elements() const;
    /// The members of an object, in order.
    std::vector<Data> Members() const;
    /// Fails if the object has any other member.
    void ExpectOnly(std::initializer_list<std::string_view> members) const;

    const std::string& Text() const;
    template <class T> T As() const {
        T value{};
        Read(value);
        return value;
    }
    /// The member's value, or `fallback` when it is absent.
    template <class T> T Get(std::string_view member, T fallback) const {
        if (const auto found = Find(member)) found->Read(fallback);
        return fallback;
    }

    /// Reads over `value`, then calls its `OnAfterRead`. Fields that the data leaves out keep their values.
    /// A record may also be written as an array of its fields in order.
    template <class T> void Read(T& value) const { Read(TypeOf<T>(), &value); }
    void Read(const Type& type, void* value) const;
    Value ReadValue(const Type& type) const;

    /// Field by field, for a type's own reader; `skipped` are members that the caller reads itself.
    template <class T> void ReadFields(T& value, std::initializer_list<std::string_view> skipped = {}) const {
        ReadFields(TypeOf<T>(), &value, skipped);
    }
    void ReadFields(const Type& type, void* value, std::initializer_list<std::string_view> skipped = {}) const;

    /// The two halves of `Read`, for a value that is read from several places in turn.
    void ReadLayer(const Type& type, void* value) const;
    void FinishReading(const Type& type, void* value) const;

private:
    std::vector<Data> Items() const;

    const Json* json;
    const Context* context;
    const std::string* key;
};

/// A parsed document that has no parameters and no references.
class Document : public Data::Context {
public:
    /// Throws `DataError` if `text` is not JSON. `fileName` is only for messages.
    Document(std::string fileName, std::string_view text);
    Document(std::string fileName, Json parsed) : file(std::move(fileName)), root(std::move(parsed)) {}
    Document(std::string fileName, const std::string& text) : Document(std::move(fileName), std::string_view(text)) {}

    const std::string& File() const override { return file; }
    const Json& Root() const override { return root; }
    Data Top() const { return {root, *this}; }

private:
    std::string file;
    Json root;
};

}  // namespace engine
