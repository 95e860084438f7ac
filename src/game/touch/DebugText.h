#pragma once

#include "engine/scene/Component.h"

namespace engine {
class TextLabel;
}

/// Empties the label on its object a second after something is written there.
class DebugText : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<DebugText>& type);

    void OnStart();
    void OnFrame();

private:
    void deleteText();

    engine::Ref<engine::TextLabel> label;
    bool willBeDeleted = false;
};
