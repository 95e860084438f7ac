/*
 * Moves a progress value between 0 and 1 towards the shown state and turns it into an opacity. A
 * condition that names a member overrides `shown`, both on enabling and before each render.
 */
#include "engine/ui/Fader.h"

#include <algorithm>

#include "engine/types/Data.h"

namespace engine {
namespace {

constexpr float PulsePeriod = 2.6f;

void ReadCondition(const Data& data, Fader::Condition& condition) {
    data.ExpectOnly({"member", "is"});
    data["member"].Read(condition.member);
    // The member is read first, since its type decides how the listed values are read.
    const Type& type = condition.member.ValueType();
    // Holds compares raw bytes, which only works for plain data.
    if (!type.GetTraits().isPlain) data["member"].Fail("a " + type.Name() + " cannot be compared");

    condition.values.clear();
    for (const Data& value : data["is"].Elements()) condition.values.push_back(value.ReadValue(type));
}

}  // namespace

void Fader::Condition::Describe(TypeBuilder<Condition>& type) {
    type.Field("member", &Condition::member);
    type.Field("is", &Condition::values);
    type.ReadWith<&ReadCondition>();
}

bool Fader::Condition::Holds() const {
    const Value current = member.Get();
    const std::size_t size = current.GetType()->GetTraits().size;
    // An empty list never matches, so the object stays hidden.
    return std::ranges::any_of(
        values, [&](const Value& value) { return std::memcmp(value.Address(), current.Address(), size) == 0; });
}

void Fader::Describe(TypeBuilder<Fader>& type) {
    type.Field("shown", &Fader::shown);
    type.Field("shownWhile", &Fader::shownWhile);
    type.Field("fadeTime", &Fader::fadeTime).AtLeast(0);
    type.Field("startsHidden", &Fader::startsHidden);
    type.Field("pulse", &Fader::pulse).Range(0, 1);
}

void Fader::OnEnable() {
    if (shownWhile.member) shown = shownWhile.Holds();
    progress = shown && !startsHidden ? 1 : 0;
}

void Fader::OnBeforeRender() {
    if (shownWhile.member) shown = shownWhile.Holds();
    // A fade of 0.25 seconds with a frame of 0.05 moves 0.2, taking five frames. Without a fade
    // time the step of 1 finishes at once.
    progress = Math::MoveTowards(progress, shown ? 1 : 0, fadeTime > 0 ? Time::UnscaledDelta() / fadeTime : 1);
}

float Fader::Opacity() const {
    // Runs from 0 at the start of a period to 1 at its middle, so a pulse of 0.4 dips to 0.6 of
    // the opacity.
    const float dimming = (1 - std::cos(Time::UnscaledNow() * Math::Tau / PulsePeriod)) / 2;
    return Math::SmoothStep(progress) * (1 - pulse * dimming);
}

}  // namespace engine
