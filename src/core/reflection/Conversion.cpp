/*
 * Finds and runs implicit conversions between types known only at run time. One static map leads
 * from a pair of types to a caller, or to an empty entry when the pair has no conversion. It is
 * seeded with the numeric widenings and grows as new pairs are asked for, by searching both types
 * for an operator. A value that is already assignable to the destination never reaches the map.
 */
#include "core/reflection/Conversion.h"

#include <unordered_map>

using namespace engine;

namespace VelmoraCore::Reflection::Conversion {
namespace {

struct ConversionMethod {};

/// The built-in conversions.
struct Widenings {
    template <class To, class From> static To Widen(From value) { return static_cast<To>(value); }

    // Registers one instance of Widen for each source type, all under the same name, so only the
    // parameter type tells them apart.
    template <class To, class... From> static void Add(TypeBuilder<Widenings>& type, std::string_view name) {
        (type.Method(name, &Widen<To, From>).Private().Mark(ConversionMethod()), ...);
    }

    static void Describe(TypeBuilder<Widenings>& type) {
        using std::int16_t, std::int32_t, std::int64_t, std::int8_t, std::uint16_t, std::uint32_t, std::uint8_t;
        Add<int64_t, uint32_t, int32_t, uint16_t, int16_t, uint8_t, int8_t>(type, "ToInt64");
        Add<int32_t, uint16_t, int16_t, uint8_t, int8_t>(type, "ToInt32");
        Add<double, float, uint32_t, int32_t, uint16_t, int16_t, uint8_t, int8_t>(type, "ToDouble");
        // Large integers may be rounded here: 16777217 becomes 16777216, since a float holds 24
        // significant bits.
        Add<float, uint32_t, int32_t, uint16_t, int16_t, uint8_t, int8_t>(type, "ToSingle");
    }
};

struct TypeMapping {
    const Type* Origin;
    const Type* Destination;

    bool operator==(const TypeMapping&) const = default;

    // The exclusive or is symmetric, so a pair and its reverse share a hash, and the equality
    // above tells them apart.
    struct Hash {
        std::size_t operator()(const TypeMapping& mapping) const {
            return static_cast<std::uint32_t>(HashOf(*mapping.Origin) ^ HashOf(*mapping.Destination));
        }
    };
};

struct SingleParameterFunctionCaller {
    const MethodInfo* Function;

    Value Invoke(void* obj, const Value& parameter) const { return Function->Invoke(obj, {&parameter, 1}); }
    Value InvokeStatic(const Value& parameter) const { return Invoke(nullptr, parameter); }
};

using Caller = std::optional<SingleParameterFunctionCaller>;
using Callers = std::unordered_map<TypeMapping, Caller, TypeMapping::Hash>;

void AddClassConversionMethods(Callers& mappingToCaller) {
    for (const MethodInfo& method : TypeOf<Widenings>().Methods()) {
        if (!method.FindMark<ConversionMethod>()) continue;
        mappingToCaller.try_emplace({method.parameters.front(), method.returnType},
                                    SingleParameterFunctionCaller{&method});
    }
}

Callers& MappingToCaller() {
    static Callers MAPPING_TO_CALLER;
    // The widenings go in before any other entry, so a pair they cover is never searched for an
    // operator.
    if (MAPPING_TO_CALLER.empty()) AddClassConversionMethods(MAPPING_TO_CALLER);
    return MAPPING_TO_CALLER;
}

Caller CreateImplicitConversionCaller(const Type& origin, const Type& destination) {
    const MethodInfo* method = GetImplicitConversionMethod(origin, destination);
    return method ? Caller(SingleParameterFunctionCaller{method}) : std::nullopt;
}

Caller GetImplicitConversionCaller(const Type& origin, const Type& destination) {
    // A new pair starts with an empty caller. It stays empty if the search finds nothing, so a
    // failed search is not repeated either.
    const auto [entry, isNew] = MappingToCaller().try_emplace({&origin, &destination});
    if (isNew) entry->second = CreateImplicitConversionCaller(origin, destination);
    return entry->second;
}

}  // namespace

bool CanConvert(const Type& origin, const Type& destination) {
    return &origin == &destination || GetImplicitConversionCaller(origin, destination);
}

const MethodInfo* GetImplicitConversionMethod(const Type& originType, const Type& destinationType) {
    for (const Type* declarer : {&destinationType, &originType}) {
        for (const MethodInfo* method : GetMethods(*declarer, BindingFlags::Public | BindingFlags::Static)) {
            // A parameter of a base type is accepted too, since the origin can be passed to it
            // unconverted.
            const bool takesOrigin = method->parameters.size() == 1 && IsAssignable(originType, *method->parameters[0]);
            if (method->name == "op_Implicit" && takesOrigin && method->returnType == &destinationType) return method;
        }
    }
    return nullptr;
}

Value Convert(const Value& value, const Type& destination) {
    const Type* origin = value.InstanceType();
    if (!origin) return {};
    // This has to come before the lookup, which would throw for a fitting value whose types have
    // no operator.
    if (IsAssignable(*origin, destination)) return value;
    const Caller caller = GetImplicitConversionCaller(*origin, destination);
    if (!caller) throw InvalidCastError("Can not convert value");
    return caller->InvokeStatic(value);
}

}  // namespace VelmoraCore::Reflection::Conversion
