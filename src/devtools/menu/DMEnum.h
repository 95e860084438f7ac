#pragma once

#include "devtools/menu/DMValue.h"

namespace Kestrom::Menu {

namespace EnumUtils {

/// Reads a member's name, several joined by commas, or any number. On failure `result` is no value.
bool TryParse(const engine::Type& enumType, std::string_view text, engine::Value& result);
engine::Value FromNumber(const engine::Type& enumType, std::int64_t number);
/// Throws `MissingObjectError` for no value.
std::int64_t NumberOf(const engine::Value& value);

}  // namespace EnumUtils

/// Steps through the numbers from zero to the count of members. For flags it opens a switch for each member instead.
class DMEnum final : public DMValue<engine::Value> {
public:
    DMEnum(DMBranch* parent, std::string_view path, Getter getter, Setter setter = {}, int order = 0);

private:
    static engine::Value NextEnum(const engine::Value& value);
    static engine::Value PrevEnum(const engine::Value& value);

    void AddFlagLines(const engine::Type& flags);

    void OnEvent(EventArgs event) override;
    std::string ValueToString(engine::Value value) const override;
    engine::Value ValueIncrement(engine::Value value, bool) const override { return value ? NextEnum(value) : value; }
    engine::Value ValueDecrement(engine::Value value, bool) const override { return value ? PrevEnum(value) : value; }

    std::shared_ptr<DMBranch> _flagBranch;
};

}  // namespace Kestrom::Menu
