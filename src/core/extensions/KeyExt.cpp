#include "core/extensions/KeyExt.h"

#include "core/reflection/ValueText.h"
#include "core/text/Strings.h"
#include "core/text/Unicode.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

using namespace engine;
using namespace VelmoraCore;

namespace {

bool Changed(KeyCode key, bool down) { return down ? Input::GetKeyDown(key) : Input::GetKeyUp(key); }

float LegacyAxis(std::string_view axis) {
    if (axis == "Horizontal") return Input::LegacyAxes().x;
    if (axis == "Vertical") return Input::LegacyAxes().y;
    throw ArgumentError("There is no input axis called \"" + std::string(axis) + "\"");
}

}  // namespace

float floatExt::AxisΔ(float value, std::string_view axis, float multi) {
    return value + Time::Delta() * multi * LegacyAxis(axis);
}
float floatExt::KeyΔ(float value, KeyCode key, float multi) {
    return Input::GetKey(key) ? value + Time::Delta() * multi : value;
}
float floatExt::KeySet(float value, KeyCode key, float newValue, bool down) {
    return Changed(key, down) ? newValue : value;
}

bool boolExt::KeySwitch(bool value, KeyCode key, bool down) { return value != Changed(key, down); }

KeyCode keycodeExt::GetDownKey() {
    static const std::vector<Enumerator>& keyArray = TypeOf<KeyCode>().Enumerators();
    for (const Enumerator& entry : keyArray) {
        const auto key = static_cast<KeyCode>(entry.value);
        if (Input::GetKeyDown(key)) return key;
    }
    return KeyCode::None;
}

std::string keycodeExt::CharString(KeyCode code) {
    const std::string name = Reflection::ValueText(TypeOf<KeyCode>(), &code);
    return Text::ToLower(Text::ReplaceAll(Text::ReplaceAll(name, "KeyCode.", ""), "Alpha", ""));
}
