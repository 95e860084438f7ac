/*
 * Turns text in data files into links to fields, properties and methods, and uses those links at
 * run time. ReadMember splits a name into its owner and member, MemberBinding gets and sets one
 * value, and BoundCall either assigns through such a binding or invokes a method. BoundEvent runs
 * a list of calls, passing each the same event argument. Bad names fail while reading, whereas
 * targets left empty produce links that do nothing when invoked.
 */
#include "engine/scene/Binding.h"

#include <fmt/core.h>

#include "engine/types/Data.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

/// What "Door#Gate.Slam" or "SavingAndLoading.GameLoad" names.
struct Member {
    // Stays null for a static member named through its type.
    Object* instance = nullptr;
    const Type* type = nullptr;  ///< Null where the target is a prefab parameter that was left empty.
    std::string name;
};

Member ReadMember(const Data& data) {
    const std::string& text = data.Text();
    // Splits at the last separator, so "Door#Gate.Slam" gives the member "Slam", and "Door#Show"
    // gives "Show".
    const std::size_t last = text.find_last_of(".#");
    if (last == std::string::npos) data.Fail("expected \"Object#Component.member\"");

    Member member{.name = text.substr(last + 1)};
    // Without a '#', what precedes the member has to be a type, and only static members can be
    // reached.
    if (text.find('#') == std::string::npos) {
        member.type = TypeRegistry::Find(std::string_view(text).substr(0, last));
        if (!member.type) data.Fail(fmt::format("no type is called \"{}\"", text.substr(0, last)));
    } else if ((member.instance = data.GetContext().Resolve(data, TypeOf<Object>()))) {
        member.type = &member.instance->GetType();
    }
    return member;
}

}  // namespace

Ref<SceneObject> MemberBinding::TargetObject() const {
    // A component leads to the object it sits on; a target that is neither a component nor a scene
    // object gives null.
    if (const Ref<Component> component = target.As<Component>()) return component->Owner();
    return target.As<SceneObject>();
}

MemberBinding::MemberBinding(Object& object, std::string_view member)
    : MemberBinding(&object, object.GetType(), member) {}

MemberBinding::MemberBinding(Object* object, const Type& type, std::string_view member)
    : target(object), field(type.FindField(member)), property(type.FindProperty(member)) {
    if (!field && !property) throw ArgumentError(fmt::format("{} has no member \"{}\"", type.Name(), member));
    // If the type has both a property and a field of this name, the property wins, here as in
    // ValueType, Get and Set.
    isStatic = property ? property->isStatic : field->isStatic;
    if (!object && !isStatic) throw ArgumentError(fmt::format("{}.{} is not static", type.Name(), member));
}

void MemberBinding::Describe(TypeBuilder<MemberBinding>& type) {
    type.Field("target", &MemberBinding::target);
    type.ReadWith<Read>();
}

void MemberBinding::Read(const Data& data, MemberBinding& binding) {
    const Member member = data.Raw().IsNull() ? Member() : ReadMember(data);
    // Both null data and an empty target end up as a default binding, which replaces whatever the
    // binding held.
    binding = member.type ? MemberBinding(member.instance, *member.type, member.name) : MemberBinding();
}

void* MemberBinding::Instance() const {
    // Every access goes through this check. For a static member bound without an object, the
    // returned pointer is null.
    if (!*this) throw MissingObjectError("a member of a missing object was used");
    return target.Get();
}

const Type& MemberBinding::ValueType() const {
    // Called only for its check, which throws before an empty binding could dereference a null
    // field.
    Instance();
    return property ? *property->type : *field->type;
}

Value MemberBinding::Get() const {
    void* instance = Instance();
    return property ? property->Get(instance) : field->Get(instance);
}

void MemberBinding::Set(const Value& value) const {
    void* instance = Instance();
    if (property) property->Set(instance, value);
    else field->Set(instance, value);
}

void BoundCall::Describe(TypeBuilder<BoundCall>& type) {
    type.Field("target", &BoundCall::target);
    type.Field("assigned", &BoundCall::assigned);
    type.ReadWith<Read>();
    type.CopyWhole();
}

void BoundCall::Read(const Data& data, BoundCall& call) {
    // Starts afresh, so nothing from an earlier read survives, and null data means a call that
    // does nothing.
    call = {};
    if (data.Raw().IsNull()) return;
    if (const auto set = data.Find("set")) {
        data.ExpectOnly({"set", "value"});
        set->Read(call.assigned);
        const auto value = data.Find("value");
        // The value is read as the type of the member it goes to. Without one, arguments stays
        // empty and Invoke assigns the event's argument.
        if (call.assigned && value) call.arguments.push_back(value->ReadValue(call.assigned.ValueType()));
        return;
    }
    if (!data.Raw().IsText()) data.ExpectOnly({"call", "args"});
    const Member member = ReadMember(data.Raw().IsText() ? data : data["call"]);
    if (!member.type) return;

    const auto args = data.Find("args");
    const std::vector<Data> given = args ? args->Elements() : std::vector<Data>();
    call.target = member.instance;
    call.method = member.type->FindMethod(member.name, given.size());
    // With no "args" at all, a method without parameters is preferred, then one with a single
    // parameter, which receives the event's argument. An explicit empty list rules out this second
    // try.
    if (!call.method && !args) call.method = member.type->FindMethod(member.name, 1);
    // An instance method named through its type is refused as well, since there is nothing to call
    // it on.
    if (!call.method || (!member.instance && !call.method->isStatic)) {
        data.Fail(fmt::format("{} has no method {} of {} arguments", member.type->Name(), member.name, given.size()));
    }
    for (std::size_t i = 0; i < given.size(); ++i) {
        call.arguments.push_back(given[i].ReadValue(*call.method->parameters[i]));
    }
}

void BoundCall::Invoke(const Value& eventArgument) const {
    if (assigned) {
        assigned.Set(arguments.empty() ? eventArgument : arguments.front());
    } else if (method && (target || method->isStatic)) {
        const bool passEvent = arguments.size() < method->parameters.size();
        // The event's argument replaces the whole list and is not added to it, which fits the
        // one-parameter fallback in Read.
        method->Invoke(target.Get(), passEvent ? std::span(&eventArgument, 1) : std::span(arguments));
    }
}

void BoundEvent::Describe(TypeBuilder<BoundEvent>& type) {
    type.Field("calls", &BoundEvent::calls);
    type.ReadWith<Read>();
}

void BoundEvent::Read(const Data& data, BoundEvent& event) {
    event.calls.clear();
    if (data.Raw().IsNull()) return;
    // A single call may stand without a list around it.
    if (!data.Raw().IsArray()) return event.calls.push_back(data.As<BoundCall>());
    // Nested lists let a prefab put an instance's calls among its own.
    for (const Data& element : data.Elements()) {
        // Each element is read as an event in its own right, so [a, [b, c]] becomes a, b, c in
        // that order, and a null element adds nothing.
        for (BoundCall& call : element.As<BoundEvent>().calls) event.calls.push_back(std::move(call));
    }
}

void BoundEvent::Invoke(const Value& argument) const {
    // Calls run in the order they were read, and an exception from one keeps the rest from
    // running.
    for (const BoundCall& call : calls) call.Invoke(argument);
}

}  // namespace engine
