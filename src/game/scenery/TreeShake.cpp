/*
 * Collects the plants on enabling, sorts them into a grid and turns their pivots in each late
 * frame. Shock waves and the player's passing do not move a plant directly: they queue pushes,
 * which RunQueue counts down and hands to the plant's two forces. Wind feeds the same forces
 * without the queue. Queued pushes and the grid both name a plant by its index in the tree list,
 * so that list must not be reordered while they are in use.
 */
#include "game/scenery/TreeShake.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/types/TypeBuilder.h"
#include "game/player/PlayerController.h"

using namespace engine;

namespace {

constexpr float ShockWaveSpeed = 20;
constexpr float DelayPerUnit = 0.02f;
constexpr float BrushRange = 20;
constexpr float RustlePause = 0.35f;
/// Room for the pushes on their way at once, made before play so that a busy moment takes no memory: a frame's brush
/// reaches each plant near her, and a push can take a fifth of a second or more to arrive.
constexpr std::size_t QueuedPushes = 1024;

/// For each recipe, the index of its sound name among the distinct ones, or -1.
std::vector<int> NumberSounds(const ShakeRecipes& recipes) {
    std::vector<std::string_view> names;
    std::vector<int> numbers;
    for (const auto& recipe : recipes.shakeObjects) {
        // A new name is not found, so its number is the list's size, which is the index it gets
        // when added. Names a, b, a and an empty one give 0, 1, 0 and -1.
        const auto number = static_cast<int>(std::ranges::find(names, recipe.soundName) - names.begin());
        if (number == CountOf(names) && !recipe.soundName.empty()) names.push_back(recipe.soundName);
        numbers.push_back(recipe.soundName.empty() ? -1 : number);
    }
    return numbers;
}

}  // namespace

void TreeShake::ShakeTree::Describe(TypeBuilder<ShakeTree>& type) {
    type.Field("nameContains", &ShakeTree::nameContains);
    type.Field("useParent", &ShakeTree::useParent);
    type.Field("leanSpeed", &ShakeTree::leanSpeed);
    type.Field("leanDamp", &ShakeTree::leanDamp);
    type.Field("turnSpeed", &ShakeTree::turnSpeed);
    type.Field("turnDamp", &ShakeTree::turnDamp);
    type.Field("playerMulti", &ShakeTree::playerMulti);
    type.Field("soundName", &ShakeTree::soundName);
}

void ShakeRecipes::Describe(TypeBuilder<ShakeRecipes>& type) {
    type.Field("shakeObjects", &ShakeRecipes::shakeObjects);
}

void TreeShake::Describe(TypeBuilder<TreeShake>& type) {
    type.Field("wind", &TreeShake::wind);
    type.Field("windFrequency", &TreeShake::windFrequency);
    type.Field("buttonA", &TreeShake::buttonA);
    type.Field("emitters", &TreeShake::emitters);
    type.Method("ShockWave", &TreeShake::ShockWave);
}

// The rotation at this moment becomes the rest pose to which all later movement is added. The
// wind's hold follows from the lean: a speed of 12 with a damp of 1 gives 12 / 6 = 2.
TreeShake::Tree::Tree(Transform& pivot, const ShakeTree& info, int sound)
    : t(&pivot),
      pos(pivot.Position()),
      rot(pivot.Rotation()),
      playerMulti(info.playerMulti),
      damp(Math::Ratio(info.leanSpeed, info.leanDamp * 6)),
      soundID(sound) {
    force.SetSpeed(info.leanSpeed).SetDamp(info.leanDamp);
    force2.SetSpeed(info.turnSpeed).SetDamp(info.turnDamp);
}

void TreeShake::Tree::Wind(float strength, float step, float windTime) {
    // The position sets the phase, so that neighbours do not sway as one. Flutter and gust both
    // stay between 0 and 1, so the wind's lean does not swing to both sides by itself.
    const float flutter = std::sin(windTime * 4 + pos.x * 0.3f + pos.z * 100) * 0.5f + 0.5f;
    const float gust = std::sin(windTime * 0.33f + pos.x * 0.13f + pos.z * 3) * 0.5f + 0.5f;
    const float push = flutter * gust * strength * damp;
    const float twist = std::sin(Time::Real() + pos.z * 1000);
    force.AddForce(Quaternion::AngleAxis(push * 0.1f * step, Vector3::Forward));
    force2.AddForce(Quaternion::AngleAxis(push * 0.05f * twist * Time::Delta(), Vector3::Up));
}

// Both forces work on offsets from rest, and the pivot is set from the rest rotation anew each
// time, so errors do not pile up in the transform.
void TreeShake::Tree::Update(float step) {
    const Quaternion lean = force.Update(Quaternion::Identity, step, false);
    const Quaternion turn = force2.Update(Quaternion::Identity, step, false);
    if (t) t->SetRotation(lean * turn * rot);
}

bool TreeShake::Tree::ClaimSound() {
    if (soundID < 0 || Time::UnscaledNow() - lastSoundTime <= RustlePause) return false;
    // The stored time lies up to 0.35 s ahead, so the next rustle has to wait between 0.35 and 0.7
    // s. Plants that were struck together thus drift apart.
    lastSoundTime = Time::UnscaledNow() + Random::Global().Range(0, RustlePause);
    return true;
}

Ref<ShakeRecipes> TreeShake::Receipes() {
    if (!_receipes) _receipes = Resources::Load<ShakeRecipes>("ShakeReceipes");
    return _receipes;
}

void TreeShake::ShockWave(Vector3 pos, float amount, float range) {
    if (Inst) Inst->Impulse(pos, amount, range, ShockWaveSpeed);
}

template <class Visit> void TreeShake::ForEachActive(Visit visit) {
    if (target)
        for (const int i : grid.Active()) visit(i);
    else
        for (int i = 0; i < TreeCount(); ++i) visit(i);
}

void TreeShake::OnEnable() {
    PlayerController::OnPlayerButterflyChange += {this, &TreeShake::ShakeAroundPlayer};
    Inst = this;
    controller = SceneObject::FindComponent<PlayerController>();
    target = controller ? &controller->GetTransform() : nullptr;
    // Without this, the first frame would take the way from the old position for a sudden dash.
    if (target) oldPos = target->Position();

    FindTrees();
    // Has to follow FindTrees, since it arranges the plants just found and the grid's indices
    // refer to that arrangement.
    grid.Sort(trees, [](const Tree& tree) { return tree.pos; }, {100, 100});
    impulses.reserve(QueuedPushes);
}

void TreeShake::OnDisable() { PlayerController::OnPlayerButterflyChange -= {this, &TreeShake::ShakeAroundPlayer}; }

void TreeShake::FindTrees() {
    trees.clear();
    const Ref<ShakeRecipes> recipes = Receipes();
    if (!recipes) return;

    const auto& kinds = recipes->shakeObjects;
    const std::vector<int> sounds = NumberSounds(*recipes);
    for (const auto& renderer : SceneObject::FindComponents<MeshRenderer>(true)) {
        const auto kind = std::ranges::find_if(kinds, [&](const ShakeTree& recipe) {
            return renderer->Name().find(recipe.nameContains) != std::string::npos;
        });
        if (kind == kinds.end()) continue;
        Transform& own = renderer->GetTransform();
        // A root object has no parent to turn, so it turns itself. The sound numbers run parallel
        // to the recipes.
        trees.emplace_back(kind->useParent && own.Parent() ? *own.Parent() : own, *kind, sounds[kind - kinds.begin()]);
    }
}

// Pushes are queued first, then delivered, and only then do the forces turn the plants, so a push
// that is due shows in the same frame.
void TreeShake::OnLateFrame() {
    // Slow on purpose: from 0, it reaches about 0.63 after ten seconds.
    simSpeed = Math::Lerp(simSpeed, 1, Time::Delta() * 0.1f);
    const float step = Time::Delta() * simSpeed;
    simT += step;

    if (target) {
        FollowPlayer();
        if (buttonA && buttonA->Value) ShakeAroundPlayer();
        RunQueue();
    }
    // In a calm only the wind is skipped. Update still runs, so that pushes play out.
    const bool windy = std::abs(wind) > 0.01f;
    ForEachActive([&](int i) {
        if (windy) trees[i].Wind(wind, step, windFrequency * simT);
        trees[i].Update(step);
    });

    if (Application::IsDevBuild() && Input::GetKeyDown(KeyCode::Alpha0)) debug = !debug;
}

void TreeShake::FollowPlayer() {
    const float dt = Time::Delta();
    const Vector3 position = target->Position();
    smoothMV = Lerp(smoothMV, (position - oldPos) / dt, dt * 5);
    // Set before the brushing below, so BrushPast measures from where she is now.
    oldPos = position;
    flyForce = Math::Lerp(flyForce, controller->playerState->IsGrounded() ? 1 : 0, dt * 3);
    grid.ActivateAround(position);

    const Vector3 movement = smoothMV * dt;
    // The limit is 0.1 units in one frame, or 6 units a second at 60 frames a second.
    if (LengthSquared(movement) > 0.01f) ForEachActive([&](int i) { BrushPast(i, movement); });
}

// At speed 1 the ring widens by 45 units a second, since each unit of distance costs 0.02 and the
// queue runs at 0.9 of real time.
void TreeShake::ShakeAroundPlayer() {
    if (target) Impulse(target->Position(), 1, 1, 1);
}

void TreeShake::Impulse(Vector3 pos, float amount, float range, float speed) {
    const float reach = range * gridSize;
    ForEachActive([&](int i) {
        const Vector3 away = trees[i].pos - pos;
        const float distance = Length(away);
        // A plant exactly at the centre has no direction to lean in, and dividing by its distance
        // would fail.
        if (distance == 0 || distance >= reach) return;

        // Falls off with the square: for an amount of 1 and a reach of 50, a plant 25 units away
        // gets 0.25, which is enough for a sound. At the shock wave's speed of 20 its delay is 25
        // / 20 * 0.02 = 0.025.
        const float strength = Math::Square(1 - distance / reach) * amount;
        impulses.push_back({
            .tree = i,
            .hitTime = Math::Ratio(distance, amount * speed) * DelayPerUnit,
            .impulse = Quaternion::AngleAxis(-0.5f * strength, Cross(away / distance, Vector3::Up)),
            .impulse2 = Quaternion::AngleAxis(3.5f * strength * Random::Global().Range(-1, 1), Vector3::Up),
            .playSound = strength > soundThresh,
        });
    });
}

void TreeShake::BrushPast(int tree, Vector3 movement) {
    const Vector3 away = Horizontal(trees[tree].pos - oldPos);
    const float distance = Length(away);
    if (distance == 0 || distance >= BrushRange) return;

    // Falling blows the plants outward, and rising draws them in.
    const Vector3 outward = away / distance;
    // The weight of vertical movement runs from 0.25 in the air to 2 on the ground.
    const Vector3 draught = Horizontal(movement) - outward * ((flyForce * 1.75f + 0.25f) * movement.y);
    const Vector3 direction = Normalized(draught);
    // At 5 of 20 units with a multiplier of 1 this is 0.75, and the push waits 0.25 * 20 * 0.02 =
    // 0.1. A multiplier above 1 can make the delay negative, and the push then lands in the same
    // frame.
    const float nearness = (1 - distance / BrushRange) * trees[tree].playerMulti;
    const float strength = Length(draught) * nearness;
    // Zero when the draught runs straight toward or away from the plant, and of opposite sign on
    // her two sides, so plants to her left and right twist opposite ways.
    const float glancing = Dot(direction, Cross(outward, Vector3::Up));
    impulses.push_back({
        .tree = tree,
        .hitTime = (1 - nearness) * BrushRange * DelayPerUnit,
        .impulse = Quaternion::AngleAxis(-0.075f * strength, Cross(direction, Vector3::Up)),
        .impulse2 = Quaternion::AngleAxis(0.525f * strength * glancing, Vector3::Up),
        .playSound = strength > soundThresh * 1.25f,
    });
}

void TreeShake::RunQueue() {
    for (TreeImpluse& hit : impulses) {
        hit.hitTime -= Time::Delta() * 0.9f;
        // Enabling again can rebuild a shorter list while pushes still wait, so the index is
        // checked. A push without its plant is dropped below.
        if (hit.hitTime <= 0 && hit.tree < TreeCount()) Apply(hit);
    }
    // Erased after the loop, because erasing within it would upset the iteration.
    std::erase_if(impulses, [](const TreeImpluse& hit) { return hit.hitTime <= 0; });
}

void TreeShake::Apply(const TreeImpluse& hit) {
    Tree& tree = trees[hit.tree];
    tree.force.AddForce(hit.impulse);
    tree.force2.AddForce(hit.impulse2);
    // The order matters: a weak push does not use up the plant's pause, and ClaimSound turns away
    // a sound number of -1 before it can index the emitters.
    if (hit.playSound && tree.ClaimSound() && tree.soundID < CountOf(emitters) && emitters[tree.soundID])
        emitters[tree.soundID]->Play();
}
