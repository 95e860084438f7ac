/*
 * Copies one bound member to another each time `OnLateFrame` runs, converting numbers to the kind
 * the target holds.
 */
#include "engine/ui/MemberLink.h"

namespace engine {

void MemberLink::Describe(TypeBuilder<MemberLink>& type) {
    type.Field("from", &MemberLink::from);
    type.Field("to", &MemberLink::to);
    type.Field("scale", &MemberLink::scale);
    type.Field("offset", &MemberLink::offset);
}

void MemberLink::OnLateFrame() {
    if (!from || !to) return;
    const Value value = from.Get();
    // Values that are not numbers pass unchanged, without `scale` or `offset`.
    if (!value.Is<int>() && !value.Is<float>()) return to.Set(value);

    const float number = (value.Is<int>() ? static_cast<float>(value.Get<int>()) : value.Get<float>()) * scale + offset;
    const int whole = Math::RoundToInt(number);
    switch (to.ValueType().Kind()) {
        case TypeKind::Integer: return to.Set(Value::Of(whole));
        case TypeKind::Text:
            // `written` starts empty, which differs from any number, so the first text is always
            // set.
            if (std::exchange(written, whole) != whole) to.Set(Value::Of(std::to_string(whole)));
            return;
        default: return to.Set(Value::Of(number));
    }
}

}  // namespace engine
