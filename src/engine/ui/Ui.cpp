/*
 * Walks the visible canvases, both to draw their graphics and to find what lies under a pointer.
 * One walk serves both, handing placement, opacity and touchability down the tree, so hits follow
 * the drawing order. Touches become presses, which tie a finger to the control it went down on
 * until it lifts, is cancelled or the control stops being usable. Stop drops the presses and the
 * shared font and atlas data.
 */
#include "engine/ui/Ui.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Overlay.h"
#include "engine/scene/World.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Fader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/Typeface.h"

namespace engine::Ui {
namespace {

/// What an object takes from those above it.
struct Element {
    Placement placement;
    float opacity = 1;
    bool touchable = true;
    Control* control = nullptr;  ///< The nearest one at or above it.
};

/// False if the object is left out with everything below it. A canvas inside another is drawn in its own turn.
bool Enter(const SceneObject& object, const Canvas& root, Element& element) {
    if (!object.IsActiveSelf()) return false;
    for (Component* component : object.Components()) {
        const Type* type = &component->GetType();
        if (type == &TypeOf<RectTransform>()) {
            // The root's placement comes from its canvas, so its own RectTransform must not be
            // applied on top.
            if (&object != &root.Owner())
                element.placement = static_cast<RectTransform*>(component)->PlaceIn(element.placement);
        } else if (type == &TypeOf<Canvas>()) {
            if (component != &root) return false;
        } else if (type == &TypeOf<Fader>() && component->IsEnabled()) {
            element.opacity *= static_cast<Fader*>(component)->Opacity();
            element.touchable &= static_cast<Fader*>(component)->shown;
        } else if (type == &TypeOf<TouchButton>() || type == &TypeOf<TouchJoystick>()) {
            if (!static_cast<OnScreenControl*>(component)->visible) element.opacity = 0;
        }
    }
    // An object with no opacity is still walked while it is touchable, so an on-screen button that
    // is not visible can take touches.
    return element.opacity > 0 || element.touchable;
}

/// Calls `visit(component, element)` for the enabled components at and below `object`, in drawing order.
template <class Visit> void Walk(const SceneObject& object, const Canvas& root, Element element, const Visit& visit) {
    if (!Enter(object, root, element)) return;
    for (Component* component : object.Components()) {
        if (component->IsEnabled()) visit(*component, element);
    }
    for (const Transform* child : object.GetTransform().Children()) Walk(child->Owner(), root, element, visit);
}

template <class Visit> void WalkCanvases(const Visit& visit) {
    for (const Canvas* canvas : Canvas::Visible()) Walk(canvas->Owner(), *canvas, {canvas->GetPlacement()}, visit);
}

struct Hit {
    bool overUi = false;
    Ref<Control> control;
};

Hit HitAt(Vector2 point) {
    Hit topmost;
    WalkCanvases([&](Component& component, Element& element) {
        const auto* graphic = dynamic_cast<Graphic*>(&component);
        auto* control = dynamic_cast<Control*>(&component);
        // Set even for a control that is not interactable, so a pointer target below it reports
        // that control, not one further up.
        if (control) element.control = control;
        const bool takesTouches = control ? control->interactable : graphic && graphic->pointerTarget;
        // Later hits replace earlier ones, because what is drawn later lies on top. A pointer
        // target without a control still counts as UI and hides the controls beneath it.
        if (takesTouches && element.touchable && element.placement.Contains(point)) topmost = {true, element.control};
    });
    return topmost;
}

/// A pointer that went down on a control and has not lifted.
struct Press {
    int fingerId;
    Ref<Control> control;
};

std::vector<Press> presses;
Ref<SceneObject> selected;

bool IsUsable(Ref<Control> control) { return control && control->interactable && control->IsActiveAndEnabled(); }

void BeginPress(const Touch& touch) {
    const Ref<Control> control = HitAt(touch.position).control;
    // A control takes one finger at a time. A second finger gets no press, so its later moves are
    // ignored as well.
    if (!IsUsable(control) || std::ranges::count(presses, control, &Press::control) > 0) return;
    // The press and the selection are stored before the callback, which can thus already read
    // Selected.
    presses.push_back({touch.fingerId, control});
    selected = control->Owner();
    World::Guarded(control.Get(), [&] { control->OnPointerDown(touch.position); });
}

void FollowPress(const Touch& touch) {
    const auto press = std::ranges::find(presses, touch.fingerId, &Press::fingerId);
    // A finger that did not begin on a usable control has no press, even if it slides onto one
    // later.
    if (press == presses.end()) return;

    // Copied, because the entry is erased before the last callback.
    const Ref<Control> control = press->control;
    if (IsUsable(control) && touch.phase != TouchPhase::Canceled) {
        World::Guarded(control.Get(), [&] { control->OnPointerDrag(touch.position); });
        // The final touch is also sent as a drag, so the control learns the last position before
        // the release.
        if (!touch.IsOver()) return;
    }
    presses.erase(press);
    if (!control) return;
    // A click needs the finger to lift over the control it went down on. Sliding off and back
    // still counts; a cancelled touch, or a control that became unusable, gives false.
    const bool clicked =
        IsUsable(control) && touch.phase == TouchPhase::Ended && HitAt(touch.position).control == control;
    World::Guarded(control.Get(), [&] { control->OnPointerUp(clicked); });
}

void Dispatch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) BeginPress(touch);
    else FollowPress(touch);
}

/// A locked cursor is hidden, so a small light stands in for it while the mouse is in use.
void DrawCursor() {
    constexpr float FadeStart = 2, FadeEnd = 2.5f;
    // The ends are given in reverse so that opacity falls as idle time grows: 2.25 gives 0.5.
    const float opacity = Math::InverseLerp(FadeEnd, FadeStart, Input::MouseIdleTime());
    if (opacity == 0 || Screen::GetCursorLock() != Screen::CursorLock::Locked) return;

    const auto drawDisc = [&](float radius, Color color, float softness) {
        const Vector2 reach = Vector2::One * radius * Screen::Density(), centre = Input::PointerPosition();
        color.a *= opacity;
        Overlay::DrawRoundedRect(Rect::Between(centre - reach, centre + reach), reach.x, color, 0, softness);
    };
    // The wide, soft glow comes first, so that the small white disc lies over it.
    drawDisc(10, {1, 0.7f, 0.3f, 0.5f}, 12);
    drawDisc(4, Color::White, 1);
}

}  // namespace

bool IsOverUi(Vector2 screenPoint) { return HitAt(screenPoint).overUi; }

Ref<SceneObject> Selected() { return selected; }

void DispatchPointers() {
    for (const Touch& touch : Input::Touches()) Dispatch(touch);
    if (const auto mouse = Input::MouseTouch()) Dispatch(*mouse);
}

void Draw() {
    bool hasControls = false;
    WalkCanvases([&](Component& component, const Element& element) {
        // Noted before the transparency test below, so a touchable control counts even if nothing
        // of it is drawn.
        hasControls = hasControls || (element.touchable && dynamic_cast<Control*>(&component));
        const auto* graphic = dynamic_cast<Graphic*>(&component);
        if (!graphic || graphic->color.a * element.opacity <= 0) return;
        World::Guarded(graphic, [&] { graphic->Draw(element.placement, element.opacity); });
    });
    // Comes after the walk, so the cursor lies above all canvases.
    if (hasControls) DrawCursor();
}

void Stop() {
    presses.clear();
    // File numbers start again at 0 once the files are released, and atlas keys contain them, so
    // the atlas must be emptied along with the typefaces.
    Typeface::ReleaseAll();
    Atlas::Release();
}

}  // namespace engine::Ui
