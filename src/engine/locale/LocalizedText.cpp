#include "engine/locale/LocalizedText.h"

#include "engine/locale/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace engine {

void LocalizedText::Describe(TypeBuilder<LocalizedText>& type) {
    type.Requires<TextLabel>();
    type.Field("key", &LocalizedText::key);
}

void LocalizedText::Refresh() {
    if (!key.empty()) GetComponent<TextLabel>()->text = Localization::Translate(key);
}

}  // namespace engine
