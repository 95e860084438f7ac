#pragma once

#include "engine/scene/Binding.h"

namespace engine {

/// Keeps one member equal to another, so that a screen shows a value without code of its own.
/// Both are of one type, or `from` is a number and `to` another, or a text that gets it as a whole number.
class MemberLink : public Component {
public:
    MemberBinding from, to;
    float scale = 1, offset = 0;  ///< For a number.

    static void Describe(TypeBuilder<MemberLink>& type);

    void OnLateFrame();

private:
    std::optional<int> written;  ///< Making a text allocates, so that is done only when the number changes.
};

}  // namespace engine
