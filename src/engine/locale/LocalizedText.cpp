/*
 * Writes the translation of the chosen key into the label again before each render, so a newly
 * selected locale shows without any notice being sent.
 */
#include "engine/locale/LocalizedText.h"

#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
    type.Requires<TextLabel>();
    type.Field("key", &LocalizedText::key);
    type.Field("touchKey", &LocalizedText::touchKey);
}

void LocalizedText::Refresh() {
    const std::string& chosen = touchKey.empty() || !Input::HasTouchScreen() ? key : touchKey;
    // Without a key the label keeps its text.
    if (!chosen.empty()) GetComponent<TextLabel>()->text = Localization::Translate(chosen);
}

}  // namespace engine
