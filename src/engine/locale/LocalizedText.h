#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Keeps the `TextLabel` of its object in the selected language.
class LocalizedText : public Component {
public:
    std::string key;
    /// Said instead on a touch screen, where the keys and buttons that `key` names are not to be had. Empty for `key`.
    std::string touchKey;

    static void Describe(TypeBuilder<LocalizedText>& type);

    void OnEnable() { Refresh(); }
    void OnBeforeRender() { Refresh(); }

private:
    void Refresh();
};

}  // namespace engine
