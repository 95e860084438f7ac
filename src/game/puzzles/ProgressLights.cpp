/*
 * Turns a list of conditions into lights that come on one by one, and a whole that comes on with
 * the last. OnStart finds the colour of each, lays out the row and shows what already holds,
 * without motes or sound. After that OnFrame takes each light through waiting, an optional mote in
 * flight, and lit. The whole goes by the lights that are on, not by the conditions, so it waits
 * for the last mote to arrive. OnLateFrame only scales the row.
 */
#include "game/puzzles/ProgressLights.h"

#include <algorithm>

#include "engine/audio/SoundEmitter.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/types/TypeBuilder.h"
#include "game/puzzles/LinkTrail.h"

using namespace engine;

namespace {

/// That of the kit's warm lights, for what has none of its own.
constexpr Color Warm{1, 0.82f, 0.56f};
/// How bright a light is while it waits, as a share of its colour.
constexpr float Waiting = 0.35f;

// A condition may read a scene object or a component on one. Anything else gives null, which means
// the warm colour and no mote.
Ref<SceneObject> ObjectOf(const Ref<Object>& target) {
    if (const Ref<SceneObject> object = target.As<SceneObject>()) return object;
    if (const Ref<Component> component = target.As<Component>()) return component->Owner();
    return nullptr;
}

// The search takes in inactive children, so a light that is switched off until its puzzle is
// solved still gives its colour.
Color ColourOf(const Ref<SceneObject>& object) {
    const Ref<engine::Light> light = object ? object->GetComponentInChildren<engine::Light>(true) : nullptr;
    return light ? Color{light->color.r, light->color.g, light->color.b} : Warm;
}

// Without a camera everything counts as in view, so only distance can call for a mote. A point
// behind the camera can still land within 0 to 1 on x and y, hence the test of z.
bool InView(Vector3 point) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return true;
    const Vector3 seen = camera->WorldToViewportPoint(point);
    return seen.z > 0 && seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1;
}

}  // namespace

void ProgressLights::Describe(TypeBuilder<ProgressLights>& type) {
    type.Field("when", &ProgressLights::when);
    type.Field("spacing", &ProgressLights::spacing).AtLeast(0);
    type.Field("lighting", &ProgressLights::lighting);
    type.Field("growFrom", &ProgressLights::growFrom).AtLeast(1);
    type.Field("mostGrowth", &ProgressLights::mostGrowth).AtLeast(1);
    type.Field("fitWithin", &ProgressLights::fitWithin).AtLeast(0);
    type.Field("whole", &ProgressLights::whole);
    type.Field("mote", &ProgressLights::mote);
    type.Field("farAway", &ProgressLights::farAway).AtLeast(0);
    type.Property("Held", &ProgressLights::Held);
    type.Property("MotesOnTheirWay", &ProgressLights::MotesOnTheirWay);
}

void ProgressLights::OnStart() {
    // Taken before OnLateFrame first scales the row, since every later growth is worked out from
    // it.
    size = GetTransform().LocalScale();
    if (mote) mote->Owner().SetActive(false);
    lights.resize(when.size());
    for (std::size_t i = 0; i < lights.size(); ++i) {
        lights[i].waitsFor = ObjectOf(when[i].member.Target());
        lights[i].color = ColourOf(lights[i].waitsFor);
    }
    // Needs the colours found above, and has to come before Show, which switches the objects that
    // it assigns.
    MakeRow();
    if (whole && lights.size() == 1) {
        if (const Ref<Transform> dark = whole->Find("Dark")) LinkTrail::Tint(dark->Owner(), lights[0].color, Waiting);
    }
    for (std::size_t i = 0; i < lights.size(); ++i) Show(lights[i], when[i].Holds());
    ShowWhole(Held() == CountOf(lights) && !lights.empty());
}

void ProgressLights::MakeRow() {
    Transform& row = GetTransform();
    const Ref<Transform> model = row.ChildCount() > 0 ? Ref<Transform>(row.Child(0)) : nullptr;
    // With fewer than two there is nothing to count.
    if (lights.size() < 2) {
        if (model) model->Owner().SetActive(false);
        return;
    }
    if (!model) return Log::Error("ProgressLights on {} has no light to copy", Owner().Path());

    const int count = CountOf(lights);
    // Read before the loop, which moves the model itself as the first light.
    const Vector3 middle = model->LocalPosition();
    for (int i = 0; i < count; ++i) {
        SceneObject& copy = i == 0 ? model->Owner() : Instantiate(model->Owner(), row);
        // Centres the row on the model's place: three lights at a spacing of 3.5 stand at -3.5, 0
        // and 3.5, four at -5.25, -1.75, 1.75 and 5.25.
        const float along = spacing * (i - (count - 1) / 2.0f);
        copy.GetTransform().SetLocalPosition(middle + Vector3::Right * along);
        const Ref<Transform> lit = copy.GetTransform().Find("Lit"), dark = copy.GetTransform().Find("Dark");
        if (!lit || !dark) {
            return Log::Error("The light of ProgressLights on {} needs a Lit and a Dark", Owner().Path());
        }
        Light& light = lights[static_cast<std::size_t>(i)];
        light.lit = lit->Owner(), light.dark = dark->Owner();
        // Its dark bead in a pale glow shows against the night and a veil alike, whatever it waits for.
        LinkTrail::Tint(*light.lit, light.color);
    }
}

void ProgressLights::OnFrame() {
    for (std::size_t i = 0; i < lights.size(); ++i) Follow(lights[i], when[i].Holds());
    // With no conditions both counts are 0, so the test for empty keeps the whole dark.
    const bool all = Held() == CountOf(lights) && !lights.empty();
    if (all != wholeOn) ShowWhole(all);
}

void ProgressLights::Follow(Light& light, bool holds) {
    if (!holds) {
        // Whatever is on its way still arrives, but lights nothing.
        light.mote = nullptr;
        if (light.on) Show(light, false);
        return;
    }
    if (light.on) return;
    // An arrived mote stays set until this has seen it. That keeps the next line from sending
    // another, and lets the light come on.
    if (light.mote && !light.mote->HasArrived()) return;
    if (!light.mote && NeedsMote(light)) return Send(light);
    light.mote = nullptr;
    if (lighting && light.lit) lighting->Play();
    Show(light, true);
}

bool ProgressLights::NeedsMote(const Light& light) {
    if (!mote || !light.waitsFor) return false;
    const Vector3 start = light.waitsFor->GetTransform().Position(), end = PlaceOf(light).Position();
    return Distance(start, end) > farAway || !InView(start) || !InView(end);
}

void ProgressLights::Send(Light& light) {
    SceneObject& copy = Instantiate(mote->Owner());
    light.mote = copy.GetComponent<LinkTrail>();
    // The place is passed as a transform, so the mote keeps up with a row that grows while it
    // flies.
    light.mote->Fly(light.waitsFor->GetTransform().Position(), PlaceOf(light), light.color);
}

// A light without a place in the row, as when there is just one, sends its mote to the whole, or
// failing that to this object.
Transform& ProgressLights::PlaceOf(const Light& light) {
    if (light.lit) return light.lit->GetTransform();
    return whole ? *whole : GetTransform();
}

/// After the camera has followed her.
void ProgressLights::OnLateFrame() {
    const Ref<Camera> camera = Camera::Main();
    // A row of one is not shown.
    if (lights.size() < 2 || !camera) return;
    const float distance = Distance(camera->GetTransform().Position(), GetTransform().Position());
    const float width = spacing * CountOf(lights) * size.x;
    // Six lights at a spacing of 3.5 and a scale of 1 are 21 wide, so a limit of 30 allows growth
    // of about 1.43. Ten are 35 wide already; the clamp below then holds them at 1 rather than
    // shrinking them.
    const float most = width > 0 ? Math::Min(mostGrowth, fitWithin / width) : mostGrowth;
    const float growth = Math::Clamp(distance / growFrom, 1, Math::Max(most, 1));
    // Scales the size from the start, not the present one, or the growth would compound from frame
    // to frame.
    GetTransform().SetLocalScale(size * growth);
}

void ProgressLights::Show(Light& light, bool on) {
    // Set even where there is nothing to switch, because Held counts this flag for a lone light
    // too.
    light.on = on;
    if (on) latest = light.color;
    if (!light.lit || !light.dark) return;
    light.lit->SetActive(on);
    light.dark->SetActive(!on);
}

void ProgressLights::ShowWhole(bool on) {
    // Set before the returns below, so that OnFrame calls again only when the state changes, not
    // in every frame.
    wholeOn = on;
    if (!whole) return;
    const Ref<Transform> lit = whole->Find("Lit"), dark = whole->Find("Dark");
    if (!lit || !dark) return Log::Error("The whole of ProgressLights on {} needs a Lit and a Dark", Owner().Path());
    if (on) LinkTrail::Tint(lit->Owner(), latest);
    lit->Owner().SetActive(on);
    dark->Owner().SetActive(!on);
}

int ProgressLights::Held() const {
    return static_cast<int>(std::ranges::count_if(lights, [](const Light& light) { return light.on; }));
}

// A mote whose condition has lapsed is no longer counted, though it flies on: Follow has let go of
// it.
int ProgressLights::MotesOnTheirWay() const {
    return static_cast<int>(
        std::ranges::count_if(lights, [](const Light& light) { return light.mote && !light.mote->HasArrived(); }));
}
