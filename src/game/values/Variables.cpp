/*
 * Describes the value assets to the type system. The `Describe` methods go through `DescribeValue`
 * for the base, setter and field they share, and two of them add something of their own.
 */
#include "game/values/Variables.h"

using namespace engine;

namespace Refactor {
namespace {

template <class V> auto DescribeValue(TypeBuilder<V>& type) {
    using Held = decltype(V::Value);
    type.template Base<DataType>();
    // The cast picks the overload that takes a plain value, as `SetValue` also accepts another
    // variable.
    type.Method("SetValue", static_cast<void (Variable<Held>::*)(Held)>(&V::SetValue));
    return type.Field("Value", &V::Value);
}

}  // namespace

void BoolVariable::Describe(TypeBuilder<BoolVariable>& type) {
    DescribeValue(type);
    type.Field("InitialValue", &BoolVariable::InitialValue);
}

void FloatVariable::Describe(TypeBuilder<FloatVariable>& type) { DescribeValue(type); }
void IntVariable::Describe(TypeBuilder<IntVariable>& type) { DescribeValue(type); }
void StringVariable::Describe(TypeBuilder<StringVariable>& type) { DescribeValue(type); }
void Vector2Variable::Describe(TypeBuilder<Vector2Variable>& type) { DescribeValue(type); }
void Vector3Variable::Describe(TypeBuilder<Vector3Variable>& type) { DescribeValue(type); }

void QuaternionVariable::Describe(TypeBuilder<QuaternionVariable>& type) {
    // The mark lands on `Value`, whose field `DescribeValue` returns.
    DescribeValue(type).Mark(EulerAnglesAttribute());
}

}  // namespace Refactor
