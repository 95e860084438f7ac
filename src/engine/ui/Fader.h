#pragma once

#include "engine/scene/Binding.h"

namespace engine {

/// Fades its object and everything below it in and out, in unscaled time. Unless `shown`, nothing there takes touches.
class Fader : public Component {
public:
    /// In data: { "member": "Title#TitleScreen.state", "is": ["NoSave", "HasSave"] }. The member must be plain data.
    struct Condition {
        MemberBinding member;
        std::vector<Value> values;

        static void Describe(TypeBuilder<Condition>& type);

        bool Holds() const;
    };

    bool shown = true;
    Condition shownWhile;       ///< If it names a member, it decides `shown`.
    float fadeTime = 0.25f;     ///< Seconds from hidden to shown, and back.
    bool startsHidden = false;  ///< It fades in whenever it is enabled.
    float pulse = 0;            ///< While shown it slowly dims by this share and brightens again.

    static void Describe(TypeBuilder<Fader>& type);

    void OnEnable();
    void OnBeforeRender();

    float Opacity() const;

private:
    float progress = 0;
};

}  // namespace engine
