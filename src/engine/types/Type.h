#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/types/Value.h"

namespace engine {

class Data;
class Json;
class TypeBuilderBase;

enum class TypeKind {
    Void,
    Bool,
    Integer,
    Real,
    Text,
    Enum,
    Record,     ///< Any other plain type, or a namespace of static members.
    Object,     ///< Derives from `Object`.
    Reference,  ///< `Ref<Element>`.
    List,       ///< std::vector or std::array.
    Map,        ///< std::map from std::string.
    Optional,   ///< std::optional.
    Owned,      ///< std::unique_ptr; data picks the derived type with a "type" member.
};

enum class Access { Public, Protected, Private };

/// What fields, methods and properties have in common.
struct MemberInfo {
    std::string name;
    const Type* declaringType = nullptr;
    Access access = Access::Public;
    bool isStatic = false;
    std::vector<Value> marks;

    /// The first mark of type `Mark`, or null.
    template <class Mark> const Mark* FindMark() const {
        for (const Value& mark : marks) {
            if (mark.Is<Mark>()) return &mark.Get<Mark>();
        }
        return nullptr;
    }
};

// In all of these `instance` is the address of an object of the declaring type; static members ignore it.

struct FieldInfo : MemberInfo {
    const Type* type = nullptr;
    std::ptrdiff_t offset = 0;
    void* staticAddress = nullptr;
    bool serialized = true;
    std::optional<double> min, max;

    void* Address(void* instance) const { return isStatic ? staticAddress : static_cast<char*>(instance) + offset; }
    Value Get(void* instance) const;
    void Set(void* instance, const Value& value) const;
};

struct MethodInfo : MemberInfo {
    const Type* returnType = nullptr;
    std::vector<const Type*> parameters;

    /// The described function pointer, its exact type, and what calls it with unboxed arguments.
    std::array<char, 16> function{};
    const std::type_info* functionType = nullptr;
    Value (*thunk)(const MethodInfo&, void* instance, const Value* arguments) = nullptr;

    /// Throws `ArgumentError` for a wrong count or a missing instance, `InvalidCastError` for a wrong type.
    Value Invoke(void* instance, std::span<const Value> arguments = {}) const;
};

struct PropertyInfo : MemberInfo {
    const Type* type = nullptr;
    std::optional<MethodInfo> getter, setter;

    Value Get(void* instance) const;
    void Set(void* instance, const Value& value) const;
};

struct Enumerator {
    std::string name;
    std::int64_t value = 0;
};

/// The one description of a type. It is filled in by the type's `Describe` when first asked for.
/// A type has at most one described base, which must be its first.
class Type {
public:
    /// Gets each element of a container with its key, which is empty outside maps.
    struct Visitor {
        virtual void Visit(std::string_view key, void* element) = 0;
    };

    /// What the compiler knows of a type. Functions that do not apply are null.
    struct Traits {
        const std::type_info* id = nullptr;
        TypeKind kind = TypeKind::Record;
        std::size_t size = 0;
        bool isSigned = false;
        bool isPlain = false;  ///< Trivially copyable.
        const Type* element = nullptr;
        const void* hostData = nullptr;  ///< From `T::HostData<T>()`: the callbacks of a component type.
        void (*describe)(Type&) = nullptr;
        void* (*create)() = nullptr;
        void (*destroy)(void*) = nullptr;
        void (*assign)(void* to, const void* from) = nullptr;
        void (*beforeWrite)(void*) = nullptr;
        void (*afterRead)(void*) = nullptr;
        bool (*accepts)(Object*) = nullptr;
        const std::type_info& (*dynamicId)(void*) = nullptr;
        /// Empties a container and gives it `count` default elements; false if it cannot have that many.
        bool (*reset)(void* container, std::size_t count) = nullptr;
        void* (*insert)(void* map, std::string_view key) = nullptr;
        void (*adopt)(void* owner, void* created) = nullptr;
        void (*visit)(void* container, Visitor&) = nullptr;
    };

    /// What `Describe` says.
    struct Description {
        const Type* base = nullptr;
        std::vector<FieldInfo> fields;
        std::vector<MethodInfo> methods;
        std::vector<PropertyInfo> properties;
        std::vector<Enumerator> enumerators;
        std::vector<const Type*> typeArguments;
        std::vector<const Type*> requiredComponents;
        std::vector<Value> marks;
        bool isFlags = false;
        void (*reader)(const Data&, void*) = nullptr;
        Json (*writer)(const void*) = nullptr;
    };

    /// For `TypeOf`, which makes one per type and never frees it.
    static Type& Make(const Traits& traits);
    /// The type with this identity, if `TypeOf` has been asked for it.
    static const Type* Of(const std::type_info& id);
    /// The full name that the type with this identity has or would have.
    static std::string NameOf(const std::type_info& id);

    /// "BoolVariable"; for a template, its name without the arguments.
    const std::string& Name() const { return name; }
    /// "Refactor.BoolVariable".
    const std::string& FullName() const { return fullName; }
    /// The module that registered it; empty if none has.
    const std::string& ModuleName() const { return moduleName; }
    TypeKind Kind() const { return traits.kind; }
    /// What a reference or a container holds.
    const Type* Element() const { return traits.element; }
    const Traits& GetTraits() const { return traits; }
    const Description& Described() const;

    // The members this type declares itself, in order.
    const Type* Base() const { return Described().base; }
    const std::vector<FieldInfo>& Fields() const { return Described().fields; }
    const std::vector<MethodInfo>& Methods() const { return Described().methods; }
    const std::vector<PropertyInfo>& Properties() const { return Described().properties; }
    const std::vector<Enumerator>& Enumerators() const { return Described().enumerators; }

    // These search the bases too.
    const FieldInfo* FindField(std::string_view member) const;
    const PropertyInfo* FindProperty(std::string_view member) const;
    const MethodInfo* FindMethod(std::string_view member, std::optional<std::size_t> parameterCount = {}) const;

    const Enumerator* FindEnumerator(std::string_view member) const;
    const Enumerator* FindEnumerator(std::int64_t value) const;

    /// True for this type itself and its bases.
    bool IsA(const Type& other) const;

    /// The type that the value at `address` really is, where this one is polymorphic.
    const Type& DynamicTypeOf(void* address) const;

    /// Calls `visit(key, element)` for each element of a container of this type.
    template <class Function> void ForEachElement(void* container, Function visit) const {
        struct Adapter final : Visitor {
            explicit Adapter(Function& adapted) : function(adapted) {}
            void Visit(std::string_view key, void* element) override { function(key, element); }
            Function& function;
        } adapter(visit);
        traits.visit(container, adapter);
    }

    /// A new default-constructed value, owned by the caller. Throws if the type cannot be made.
    void* Create() const;
    /// Copies a value; of a described record, its described fields.
    void Copy(void* to, const void* from) const;

    /// For bools, integers and enumerations of any width.
    std::int64_t ReadInteger(const void* address) const;
    void WriteInteger(void* address, std::int64_t value) const;

private:
    friend class TypeBuilderBase;
    friend class TypeRegistry;

    Type() = default;

    Traits traits;
    std::string name, fullName, moduleName;
    mutable Description description;
    mutable bool isDescribed = false;
};

struct Vector2;
struct Vector3;
struct Vector4;
struct Vector2Int;
struct Vector3Int;
struct Quaternion;
struct Color;
struct Color32;
struct Bounds;
struct Rect;
struct Curve;
struct Gradient;

// A type that cannot hold a static `Describe`, an enumeration for one, gets a free function beside it.
void Describe(TypeBuilder<Vector2>&);
void Describe(TypeBuilder<Vector3>&);  ///< In data: [x, y, z], or one number for all three.
void Describe(TypeBuilder<Vector4>&);
void Describe(TypeBuilder<Vector2Int>&);
void Describe(TypeBuilder<Vector3Int>&);
void Describe(TypeBuilder<Quaternion>&);  ///< In data: Euler angles [x, y, z], one number for yaw, or [x, y, z, w].
void Describe(TypeBuilder<Color>&);       ///< In data: "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a].
void Describe(TypeBuilder<Color32>&);
void Describe(TypeBuilder<Bounds>&);
void Describe(TypeBuilder<Rect>&);
void Describe(TypeBuilder<Curve>&);
void Describe(TypeBuilder<Gradient>&);

}  // namespace engine

#include "engine/types/TypeBuilder.h"
#include "engine/types/TypeTraits.inl"
