#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

/// A field or property of an object, chosen by name. Reading and writing plain values allocates nothing.
/// In data: "Lamp#Light.intensity", "#Light.intensity" on this object, "Door#active" on an object itself,
/// or "values/gate_open#Value" on an asset.
class MemberBinding {
public:
    MemberBinding() = default;
    /// Throws `ArgumentError` if the object has no such member.
    MemberBinding(Object& object, std::string_view member);

    static void Describe(TypeBuilder<MemberBinding>& type);

    /// False when unbound or once the object is destroyed.
    explicit operator bool() const { return static_cast<bool>(target); }
    const Type& ValueType() const;
    Value Get() const;
    void Set(const Value& value) const;

private:
    Ref<Object> target;
    const FieldInfo* field = nullptr;
    const PropertyInfo* property = nullptr;
};

/// One call or assignment chosen in data, and checked when that loads:
///
///     "Door#Gate.Slam"
///     { "call": "Door#SetActive", "args": [true] }
///     { "set": "Lamp#Light.intensity", "value": 2 }
///     "SavingAndLoading.GameLoad"                      (no '#': a static method)
///
/// A method of one parameter that is given no "args" receives the argument of the event.
class BoundCall {
public:
    static void Describe(TypeBuilder<BoundCall>& type);

    /// Does nothing once the target is destroyed.
    void Invoke(const Value& eventArgument = {}) const;

private:
    static void Read(const Data& data, BoundCall& call);

    Ref<Object> target;
    const MethodInfo* method = nullptr;
    MemberBinding assigned;
    std::vector<Value> arguments;
};

/// A scene event: the calls that data has bound to it, in order. In data: a list of `BoundCall`, or just one.
struct BoundEvent {
    std::vector<BoundCall> calls;

    static void Describe(TypeBuilder<BoundEvent>& type);

    void Invoke(const Value& argument = {}) const;
};

}  // namespace engine
