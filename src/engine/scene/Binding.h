#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {

/// A field or property of an object, chosen by name. Reading and writing plain values allocates nothing.
/// In data: "Lamp#Light.intensity", "#Light.intensity" on this object, "Door#active" on an object itself,
/// "values/gate_open#Value" on an asset, or "PlayerController.isSwarm" for a static member.
class MemberBinding {
public:
    MemberBinding() = default;
    /// Throws `ArgumentError` if the object has no such member.
    MemberBinding(Object& object, std::string_view member);

    static void Describe(TypeBuilder<MemberBinding>& type);

    /// False when unbound or once the object is destroyed.
    explicit operator bool() const { return isStatic || target; }
    /// Whose member it is: an object, a component or an asset; empty for a static one.
    const Ref<Object>& Target() const { return target; }
    const Type& ValueType() const;
    Value Get() const;
    void Set(const Value& value) const;

private:
    MemberBinding(Object* object, const Type& type, std::string_view member);

    static void Read(const Data& data, MemberBinding& binding);
    void* Instance() const;

    Ref<Object> target;
    const FieldInfo* field = nullptr;
    const PropertyInfo* property = nullptr;
    bool isStatic = false;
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

private:
    static void Read(const Data& data, BoundEvent& event);
};

}  // namespace engine
