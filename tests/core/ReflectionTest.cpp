/*
 * Registers small structs with a TypeBuilder, then reaches their members by name and checks the
 * results against the plain C++ fields. Each struct's Describe lists what lookup can see,
 * including overloads, a base, a private property and conversion operators. The tests go on from
 * named access and its errors to methods linked in by attribute, type queries and value
 * conversion. Some assertions depend on the ones before them, because the calls change the same
 * object or the registry.
 */
#include <gmock/gmock.h>

#include "core/reflection/Conversion.h"
#include "core/reflection/ReflectionUtility.h"
#include "support/Fixtures.h"

using namespace engine;
using namespace VelmoraCore::Reflection;
using namespace VelmoraCore::Reflection::ReflectionUtility;

namespace Barn {

struct Animal {
    int legs = 4;
    int secret = 0;

    static void Describe(TypeBuilder<Animal>& type) {
        type.Field("legs", &Animal::legs);
        type.Field("secret", &Animal::secret).Private();
    }
};

struct Moth : Animal {
    static inline int population = 0;
    float span = 2;

    float DoubleSpan() const { return span * 2; }
    // Changes legs as well as returning it, so successive calls add up: 4 becomes 6 after a call
    // with 2.
    int Count(int more) { return legs += more; }
    int Count(std::string text, int times) const { return CountOf(text) * times; }
    void Rest() { legs = 0; }
    int LegsOf(const Animal& other) const { return other.legs; }

    static void Describe(TypeBuilder<Moth>& type) {
        type.Base<Animal>();
        type.Field("population", &population);
        type.Field("span", &Moth::span);
        // Shares its name with the field. It is private to Moth itself and is still found on a
        // Moth, whereas the private secret of the base Animal is not.
        type.Property("span", &Moth::DoubleSpan).Private();
        // The cast picks one overload; the bare name is ambiguous as a template argument.
        type.Method("Count", static_cast<int (Moth::*)(int)>(&Moth::Count));
        type.Method("Count", static_cast<int (Moth::*)(std::string, int) const>(&Moth::Count));
        type.Method("Rest", &Moth::Rest);
        type.Method("LegsOf", &Moth::LegsOf);
    }
};

struct Links {
    // The target comes first, then one Empty for each unfilled argument slot of RawDelegate<int>.
    // A default moth gives 4 / 2 = 2.
    static int Eyes(const Value& moth, Empty, Empty, Empty, Empty) { return moth.Get<Moth>().legs / 2; }
    // Takes no target and no slots, so it cannot fit the delegate type that LinkTo asks for.
    static int Misshapen() { return 0; }
};

struct Metres {
    float value = 0;

    static Metres FromFloat(float length) { return {length}; }
    static double ToDouble(Metres length) { return length.value; }
    static int ToInt(Metres length) { return static_cast<int>(length.value); }

    static void Describe(TypeBuilder<Metres>& type) {
        type.Method("op_Implicit", &FromFloat);
        type.Method("op_Implicit", &ToDouble);
        type.Method("op_Explicit", &ToInt);
    }
};

}  // namespace Barn

namespace {

using namespace Barn;
using Reflection = EngineTest;

DelegateLinkerAttribute LinkTo(const char* member) { return {member, TypeOf<Moth>(), TypeOf<RawDelegate<int>>()}; }

TEST_F(Reflection, MembersAreReadWrittenAndCalledByName) {
    Moth moth;
    SetValue(moth, "span", 5.0f);
    EXPECT_EQ(moth.span, 5) << "the property has no setter, so the field is written";
    EXPECT_EQ(GetValue<float>(moth, "span"), 10) << "the property wins";
    SetValue(TypeOf<Moth>(), "population", 12);
    EXPECT_EQ(Moth::population, 12);

    EXPECT_EQ(InvokeMethod<int>(moth, "Count", 2), 6);
    EXPECT_EQ(InvokeMethod<int>(moth, "Count", "abc", 3), 9);
    // Passes a Moth where the method declares an Animal. The result is the new moth's 4, not the 6
    // that the target holds by now.
    EXPECT_EQ(InvokeMethod<int>(moth, "LegsOf", Moth()), 4);
    InvokeVoid(moth, "Rest");
    EXPECT_EQ(GetValue<int>(moth, "legs"), 0);

    Moth other;
    // The value comes before the target here. Legs become 7, and the call below adds 1 to make 8.
    GetSetterDelegate<int>(TypeOf<Moth>(), "legs").Invoke(7, other);
    EXPECT_EQ((GetDelegate<int, int>(TypeOf<Moth>(), "Count").Invoke(1, other)), 8);

    const Ref<SceneObject> lamp = SceneObject::Create("Lamp");
    InvokeVoid(lamp, "SetActive", false);
    EXPECT_FALSE(lamp->IsActive());
}

TEST_F(Reflection, AWrongRequestIsAnError) {
    Moth moth;
    Metres stranger;
    EXPECT_THAT([&] { GetValue<int>(moth, "secret"); },
                testing::ThrowsMessage<MemberAccessError>("Failed to find member secret in Moth"));
    // The arguments fit Count(int), but its int result does not fit a void call, so no member
    // matches.
    EXPECT_THROW(InvokeVoid(moth, "Count", 1), MemberAccessError);
    // Member access does not widen: an int field is refused as a float, though Convert makes that
    // same step.
    EXPECT_THROW(GetValue<float>(moth, "legs"), InvalidCastError);
    EXPECT_THROW(InvokeVoid(moth, "legs"), InvalidCastError);
    EXPECT_THROW(GetValue<int>(nullptr, "legs"), ArgumentError);
    // A type as the target means static access, and legs belongs to an instance.
    EXPECT_THROW(GetValue<int>(TypeOf<Moth>(), "legs"), ArgumentError);
    // The getter can be built without a target; a target of the wrong type is refused at the call.
    EXPECT_THROW(GetGetterDelegate<int>(TypeOf<Moth>(), "legs").Invoke(stranger), InvalidCastError);
}

TEST_F(Reflection, TheScanFindsMarkedPublicMethods) {
    TypeRegistry("Barn").AddNamespace("Barn.Links", [](TypeBuilder<void>& type) {
        type.Method("Eyes", &Links::Eyes).Mark(LinkTo("eyes"));
        type.Method("Hidden", &Links::Eyes).Private().Mark(LinkTo("ears"));
    });
    Moth moth;
    EXPECT_EQ(GetValue<int>(moth, "eyes"), 2);
    EXPECT_THROW(GetValue<int>(moth, "ears"), MemberAccessError);

    CacheCompiledDelegates(TypeRegistry::Modules());
    EXPECT_EQ(GetMethodsWithAttribute<DelegateLinkerAttribute>(FLAGS).size(), 2u);

    // Has to follow the caching above, which would otherwise throw on this method too.
    TypeRegistry("Late").AddNamespace("Late.Links", [](TypeBuilder<void>& type) {
        type.Method("Misshapen", &Links::Misshapen).Mark(LinkTo("wings"));
    });
    EXPECT_THROW(CacheCompiledDelegates(TypeRegistry::Modules()), ArgumentError);
}

TEST_F(Reflection, TypesAreFoundPrintedAndCompared) {
    TypeRegistry("Barn").Add<Moth>();
    EXPECT_EQ(GetType("Barn.Moth"), &TypeOf<Moth>());
    EXPECT_EQ(GetType("Barn.Moth", "Other"), nullptr);
    EXPECT_EQ(PrettyPrintType(TypeOf<RawDelegate<std::vector<Moth>, int>>()),
              "RawDelegate<vector<Moth>, int, Empty, Empty, Empty>");

    EXPECT_TRUE(IsCastableTo(TypeOf<Moth>(), TypeOf<Animal>()));
    EXPECT_TRUE(IsCastableTo(TypeOf<float>(), TypeOf<Metres>()));
    // An explicit operator is enough here, while Convert below refuses the same pair.
    EXPECT_TRUE(IsCastableTo(TypeOf<Metres>(), TypeOf<int>()));
    EXPECT_FALSE(IsCastableTo(TypeOf<Animal>(), TypeOf<Moth>()));
    // Numeric widening does not count as castable, although Convert performs it.
    EXPECT_FALSE(IsCastableTo(TypeOf<int>(), TypeOf<long>()));
}

TEST_F(Reflection, ConversionWidensOrUsesAnImplicitOperator) {
    using Conversion::Convert;
    EXPECT_EQ(Convert<std::int64_t>(Value::Of(4294967295u)), 4294967295);
    EXPECT_EQ(Convert<int>(Value::Of(std::int8_t{-1})), -1);
    // 16777217 is 2^24 + 1, which a float cannot hold, so widening to float may round.
    EXPECT_EQ(Convert<float>(Value::Of(16777217)), 16777216);
    EXPECT_EQ(Convert<Metres>(Value::Of(2.5f)).value, 2.5f);
    EXPECT_EQ(Convert<double>(Value::Of(Metres{3})), 3);
    EXPECT_EQ(Convert<Animal>(Value::Of(Moth())).legs, 4);

    // The type decides, not the value: 1 would fit an int, but narrowing is refused.
    EXPECT_THROW(Convert<int>(Value::Of(std::int64_t{1})), InvalidCastError);
    EXPECT_THROW(Convert<int>(Value::Of(Metres{3})), InvalidCastError);
    // An empty Value has nothing to give an int, whereas a Ref simply comes out null.
    EXPECT_THROW(Convert<int>(Value()), MissingObjectError);
    EXPECT_FALSE(Convert<Ref<SceneObject>>(Value()));
}

}  // namespace
