// The general actions that scene scripts are made of. Only data uses them, so they have no header.

#include <algorithm>

#include "engine/assets/Scenes.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/scripting/Condition.h"
#include "engine/scripting/RegisterTypes.h"
#include "engine/scripting/StateMachine.h"
#include "engine/types/Data.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

/// Finishes after a time, and sends `event` if there is one.
struct Wait : StateAction {
    float seconds = 1;
    std::string event;
    float elapsed = 0;

    static void Describe(TypeBuilder<Wait>& type) {
        type.Base<StateAction>();
        type.Field("seconds", &Wait::seconds).AtLeast(0);
        type.Field("event", &Wait::event);
    }

    void OnEnter() override { elapsed = 0; }

    void OnFrame() override {
        if ((elapsed += Time::Delta()) < seconds) return;
        SendEvent(event);
        Finish();
    }
};

/// Switches objects on and off.
struct Activate : StateAction {
    std::vector<Ref<SceneObject>> on, off;
    bool undoOnExit = false;

    static void Describe(TypeBuilder<Activate>& type) {
        type.Base<StateAction>();
        type.Field("on", &Activate::on);
        type.Field("off", &Activate::off);
        type.Field("undoOnExit", &Activate::undoOnExit);
    }

    void OnEnter() override {
        Switch(true);
        Finish();
    }

    void OnExit() override {
        if (undoOnExit) Switch(false);
    }

    void Switch(bool forward) const {
        for (const auto* objects : {&off, &on}) {
            for (const Ref<SceneObject>& object : *objects) {
                if (object) object->SetActive((objects == &on) == forward);
            }
        }
    }
};

/// Calls methods and sets members.
struct Call : StateAction {
    BoundEvent calls;

    static void Describe(TypeBuilder<Call>& type) {
        type.Base<StateAction>();
        type.Field("do", &Call::calls);
    }

    void OnEnter() override {
        calls.Invoke();
        Finish();
    }
};

/// Watches conditions. Once all have held for `seconds` it sends `then` and finishes; while one fails it sends `else`.
struct Test : StateAction {
    std::vector<Condition> all;
    float seconds = 0;
    std::string then, otherwise;
    float held = 0;

    static void Describe(TypeBuilder<Test>& type) {
        type.Base<StateAction>();
        type.Field("all", &Test::all);
        type.Field("seconds", &Test::seconds).AtLeast(0);
        type.Field("then", &Test::then);
        type.Field("else", &Test::otherwise);
    }

    void OnEnter() override {
        held = 0;
        Check(0);
    }

    void OnFrame() override { Check(Time::Delta()); }

    void Check(float elapsed) {
        if (!std::all_of(all.begin(), all.end(), std::mem_fn(&Condition::Holds))) {
            held = 0;
            SendEvent(otherwise);
        } else if ((held += elapsed) >= seconds) {
            SendEvent(then);
            Finish();
        }
    }
};

/// Sends `event` when a collider with the tag touches the object's trigger, and `whenEmpty` while none is in it.
struct OnTrigger : StateAction {
    std::string tag = "Player";  ///< Empty for any.
    Contact contact = Contact::Stay;
    std::string event, whenEmpty;
    float grace = 0;  ///< Seconds that it waits, once none is in it, before it counts as empty.
    double lastSeen = 0;

    static void Describe(TypeBuilder<OnTrigger>& type) {
        type.Base<StateAction>();
        type.Field("tag", &OnTrigger::tag);
        type.Field("contact", &OnTrigger::contact);
        type.Field("event", &OnTrigger::event);
        type.Field("whenEmpty", &OnTrigger::whenEmpty);
        type.Field("grace", &OnTrigger::grace).AtLeast(0);
    }

    void OnEnter() override { lastSeen = Time::state.fixedNow; }

    void OnContact(Contact made, Collider& other) override {
        if (!tag.empty() && !other.Owner().HasTag(tag)) return;
        if (made != Contact::Exit) lastSeen = Time::state.fixedNow;
        if (made == contact) SendEvent(event);
    }

    // A contact is reported once a step; one that is missing a step and a half is gone.
    void OnFrame() override {
        if (Time::state.fixedNow > lastSeen + Time::FixedDelta * 1.5 + grace) SendEvent(whenEmpty);
    }
};

/// Eases a float, vector, rotation or colour from where it is, or from `from`, to `to`.
struct Tween : StateAction {
    MemberBinding member;
    Value from, to;
    float seconds = 1;
    Value start;
    float elapsed = 0;

    static void Describe(TypeBuilder<Tween>& type) {
        type.Base<StateAction>();
        type.Field("member", &Tween::member);
        type.Field("seconds", &Tween::seconds).AtLeast(0);
        type.ReadWith<Read>();
        type.CopyWhole();
    }

    static void Read(const Data& data, Tween& tween) {
        data.ReadFields(tween, {"from", "to"});
        if (!tween.member) return;
        const Type& type = tween.member.ValueType();
        const auto read = [&](const Data& value) { return Value::CopyOf(type, value.ReadValue(type).Address()); };
        tween.to = read(data["to"]);
        if (const auto from = data.Find("from")) tween.from = read(*from);
        Blend(tween.to, tween.to, 0);
    }

    static Value Blend(const Value& a, const Value& b, float t) {
        if (a.Is<float>()) return Value::Of(Math::Lerp(a.Get<float>(), b.Get<float>(), t));
        if (a.Is<Vector2>()) return Value::Of(Lerp(a.Get<Vector2>(), b.Get<Vector2>(), t));
        if (a.Is<Vector3>()) return Value::Of(Lerp(a.Get<Vector3>(), b.Get<Vector3>(), t));
        if (a.Is<Quaternion>()) return Value::Of(Slerp(a.Get<Quaternion>(), b.Get<Quaternion>(), t));
        if (a.Is<Color>()) return Value::Of(Lerp(a.Get<Color>(), b.Get<Color>(), t));
        throw InvalidCastError("a " + a.GetType()->Name() + " cannot be eased");
    }

    void OnEnter() override {
        elapsed = 0;
        start = {};
        if (member) start = from ? from : member.Get();
        Apply();
    }

    void OnFrame() override {
        elapsed += Time::Delta();
        Apply();
    }

    void Apply() {
        const bool arrived = elapsed >= seconds;
        const bool canEase = member && start;  // There is no start if reading it threw.
        if (canEase) member.Set(arrived ? to : Blend(start, to, Math::SmoothStep(elapsed / seconds)));
        if (arrived || !canEase) Finish();
    }
};

/// Loads a scene by build index; without one, the scene after this in the build list.
struct LoadScene : StateAction {
    std::optional<int> scene;

    static void Describe(TypeBuilder<LoadScene>& type) {
        type.Base<StateAction>();
        type.Field("scene", &LoadScene::scene);
    }

    void OnEnter() override {
        Scenes::Load(scene.value_or(Scenes::ActiveIndex() + 1));
        Finish();
    }
};

}  // namespace

void RegisterScriptingTypes(TypeRegistry& registry) {
    registry.Add<StateMachine, StateAction, Wait, Activate, Call, Test, OnTrigger, Tween, LoadScene>();
}

}  // namespace engine
