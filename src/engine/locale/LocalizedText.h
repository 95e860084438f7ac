#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Keeps the `TextLabel` of its object in the selected language.
class LocalizedText : public Component {
public:
    std::string key;

    static void Describe(TypeBuilder<LocalizedText>& type);

    void OnEnable() { Refresh(); }
    void OnBeforeRender() { Refresh(); }

private:
    void Refresh();
};

}  // namespace engine
