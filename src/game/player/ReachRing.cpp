#include "game/player/ReachRing.h"

#include <algorithm>
#include <utility>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"
#include "game/fields/MagnetGrip.h"
#include "game/fields/MagnetMarks.h"
#include "game/player/PlayerController.h"
#include "game/player/SnapTarget.h"
#include "game/player/floatgrid/FloatGridManager.h"
#include "game/values/Variables.h"

using namespace engine;

namespace {

constexpr int Directions = ReachRing::Directions;
/// The edge is sought walking in from outside in steps of this, and then found to within a 256th of one.
constexpr float Step = 2;
constexpr int Refinements = 8;
constexpr float Lift = 0.15f;  ///< Off the ground, so that it does not flicker into it.
/// Ground within this height of her feet is the same ground.
constexpr float SameGround = 1.5f;
/// Rows round the edge, from inside out: where the glow within it fades out, the band's inner side, the line's inner
/// side, the edge, the line's outer side and the band's outer side.
constexpr int Rows = 6;
constexpr int EdgeRow = 3;
/// While she is within reach, a glow of this share of the band's brightness fills this far in from it.
constexpr float Glow = 0.3f, InnerGlow = 4;
/// Short of her reach only a line this wide shows; within it the whole band, as bright as the line throughout.
constexpr float LineWidth = 0.4f;
constexpr float FloorDepth = 120;

// How bright it is: short of her reach, within reach of what cannot take a snap yet, and within reach.
constexpr float Outline = 0.3f, Dim = 0.8f, Lit = 1.3f;
constexpr float FadeRate = 6;          ///< Of its brightness, in a second.
constexpr float AnswerSeconds = 0.6f;  ///< How long it flares at a snap, or flickers at a refusal.
constexpr float SongAnswer = 0.5f;     ///< How much it flares while she sings within it.
constexpr float Welcome = 0.6f;        ///< How much it flares as she comes within reach.
constexpr int DirectionsPerFrame = 4;  ///< Of the edge, sought in a frame of play by all rings together.
/// How much farther out than its line shows it begins to seek its band: more than she runs in the frames it takes.
constexpr float SeekAhead = 16;
constexpr float BeckonSeconds = 1.2f;  ///< How long its band flashes after her magnet took nothing near it.
/// While she sings within it, waves of this depth run round it at this many to a turn of the phase.
constexpr float SongWaves = 6, SongWaveDepth = 0.35f, SongWaveSpeed = 5;
/// The grey of an unready ring, and how much of it there is in its colour.
constexpr Color Unready{0.55f, 0.58f, 0.7f, 1};
constexpr float UnreadyShare = 0.7f;
constexpr int Flickers = 3;

Vector2 Way(int direction) {
    const float degrees = direction * (360.0f / Directions);
    return {Math::SinDeg(degrees), Math::CosDeg(degrees)};
}

/// How near the segment from `a` to `b` comes to the collider. The distance to a convex shape is convex along a line,
/// so thirds close in on its least.
float Gap(const Collider& collider, Vector3 a, Vector3 b) {
    constexpr int Steps = 24;
    const auto at = [&](float t) {
        const Vector3 point = LerpUnclamped(a, b, t);
        return Distance(point, collider.ClosestPoint(point));
    };
    float low = 0, high = 1;
    for (int i = 0; i < Steps; ++i) {
        const float one = Math::Lerp(low, high, 1 / 3.0f), two = Math::Lerp(low, high, 2 / 3.0f);
        if (at(one) < at(two)) high = two;
        else low = one;
    }
    return at((low + high) / 2);
}

/// How far the farthest corner of a box lies from a point, seen from above.
float ToFarthestCorner(Vector2 from, const Bounds& box) {
    const Vector2 low = XZ(box.min) - from, high = XZ(box.max) - from;
    return Length(Vector2{Math::Max(std::abs(low.x), std::abs(high.x)), Math::Max(std::abs(low.y), std::abs(high.y))});
}

}  // namespace

void ReachRing::Describe(TypeBuilder<ReachRing>& type) {
    type.Field("trigger", &ReachRing::trigger);
    type.Field("grip", &ReachRing::grip);
    type.Field("power", &ReachRing::power);
    type.Field("color", &ReachRing::color);
    type.Field("width", &ReachRing::width).AtLeast(0.05f);
    type.Field("showWithin", &ReachRing::showWithin).AtLeast(0);
    type.Field("promptAt", &ReachRing::promptAt);
    type.Field("promptBeside", &ReachRing::promptBeside).AtLeast(0);
    type.Field("prompt", &ReachRing::prompt);
    type.Field("ground", &ReachRing::ground);
    type.Field("singing", &ReachRing::singing);
    type.Field("ready", &ReachRing::ready);
    type.Field("hiddenWhile", &ReachRing::hiddenWhile);
    type.Property("IsLit", &ReachRing::IsLit);
}

void Describe(TypeBuilder<ReachRing::Power>& type) {
    type.Values(
        {{"Snap", ReachRing::Power::Snap}, {"Song", ReachRing::Power::Song}, {"Magnet", ReachRing::Power::Magnet}});
}

ReachRing::Body ReachRing::BodyOf(const SceneObject* object) {
    const Ref<CharacterController> capsule = object ? object->GetComponent<CharacterController>() : nullptr;
    if (!capsule) return {};
    const float half = capsule->Height() / 2 - capsule->Radius();
    return {capsule->Center().y - half, capsule->Center().y + half, capsule->Radius()};
}

void ReachRing::OnEnable() {
    PlayerController::OnPlayerSpellSend += {this, &ReachRing::OnSnap};
    MagnetMarks::OnMissed += {this, &ReachRing::OnMagnetMissed};
    enabled.push_back(this);
}

void ReachRing::OnDisable() {
    PlayerController::OnPlayerSpellSend -= {this, &ReachRing::OnSnap};
    MagnetMarks::OnMissed -= {this, &ReachRing::OnMagnetMissed};
    std::erase(enabled, Ref<ReachRing>(this));
    lit = false;
}

void ReachRing::FindTrigger() {
    if (grip && !reaches) {
        reaches = [this](Vector3 feet) { return grip && grip->Admits(feet); };
        const Bounds zones = grip->ZoneBounds();
        searchRadius = zones.IsEmpty() ? 0 : ToFarthestCorner(XZ(Middle()), zones) + Step;
    }
    if (!trigger && !reaches) {
        if (const Ref<Transform> parent = GetTransform().Parent()) trigger = parent->Owner().GetComponent<Collider>();
    }
    if (trigger && power == Power::Snap) answers = trigger->Owner().GetComponent<SnapTarget>();
}

void ReachRing::OnStart() {
    FindTrigger();
    renderer = GetComponent<MeshRenderer>();
    if (!renderer) return Log::Error("ReachRing on {} has no renderer to draw it", Owner().Path());
    mesh = Assets::Create<Mesh>(*this);
    // Room for the whole band, which is built in play: as she first comes near, and again whenever what it stands for
    // moves.
    constexpr int MostVertices = Directions * Rows, MostIndices = Directions * (Rows - 1) * 6;
    mesh->Reserve(MostVertices, MostIndices);
    vertices.reserve(MostVertices);
    triangles.reserve(MostIndices);
    colors.reserve(MostVertices);
    renderer->mesh = mesh;
    renderer->SetEnabled(false);
    if (const Ref<PlayerController> her = SceneObject::FindComponent<PlayerController>()) {
        player = her->GetTransform();
        body = BodyOf(&her->Owner());
    }
}

Vector3 ReachRing::Middle() const { return trigger ? trigger->WorldBounds().Center() : GetTransform().Position(); }

Bounds ReachRing::ReachBounds() const {
    return trigger ? trigger->WorldBounds() : grip ? grip->ZoneBounds() : Bounds::Empty();
}

float ReachRing::SearchRadius() const {
    return trigger ? Length(XZ(trigger->WorldBounds().Extents())) + body.radius + Step : searchRadius;
}

bool ReachRing::Reaches(Vector3 feet) const {
    if (reaches) return reaches(feet);
    if (!trigger) return false;
    const Bounds bounds = trigger->WorldBounds().Grown(body.radius);
    const Vector3 low = feet + Vector3::Up * body.low, high = feet + Vector3::Up * body.high;
    if (high.y < bounds.min.y || low.y > bounds.max.y || !bounds.Contains({feet.x, bounds.min.y, feet.z})) return false;
    return Gap(*trigger, low, high) <= body.radius;
}

/// The snap target's own answer agrees with the physics' report of her, which comes a step after she moves; a grip's
/// answer is where her feet are, as she turns to the handle when her magnet comes on.
bool ReachRing::WithinReach(Vector3 feet) const {
    if (answers) return answers->Meets() != SnapTarget::Answer::None;
    return grip ? grip->WouldTake() : Reaches(feet);
}

float ReachRing::Beyond(Vector3 at) const {
    const Vector2 middle = XZ(Middle()), out = XZ(at) - middle;
    const float degrees = Math::Repeat(std::atan2(out.x, out.y) * Math::RadToDeg, 360);
    if (const auto& point = edge[Math::RoundToInt(degrees / (360.0f / Directions)) % Directions])
        return Length(out) - Length(XZ(*point) - middle);
    // Where it runs open, as far as its nearest end.
    float nearest = Math::Infinity;
    for (const auto& point : edge) {
        if (point) nearest = Math::Min(nearest, Distance(XZ(*point), XZ(at)));
    }
    return nearest;
}

Vector3 ReachRing::PromptPoint() const { return GetTransform().TransformPoint(promptAt); }

/// Her feet can be no higher than where her body would touch the top of what she reaches.
float ReachRing::SearchTop() const {
    const Bounds bounds = ReachBounds();
    return !bounds.IsEmpty() ? bounds.max.y + 1 : Middle().y + searchRadius;
}

std::optional<Vector3> ReachRing::FeetAt(Vector2 place) const {
    const Vector3 top = FromXZ(place, SearchTop());
    std::optional<float> floor;
    if (const auto hit = Physics::Raycast(top, Vector3::Down, FloorDepth, ground, Physics::Triggers::Ignore)) {
        floor = hit->point.y;
    }
    if (const float grid = FloatGridManager::GetHeight(top); grid <= top.y && grid > floor.value_or(Math::Lowest)) {
        floor = grid;
    }
    if (!floor) return std::nullopt;
    return FromXZ(place, *floor);
}

/// Her feet are tried a unit apart along the way.
bool ReachRing::SeemsToReach(Vector3 feet) const {
    const float hidden = HiddenBehind();
    const int tries = Math::CeilToInt(hidden);
    if (!Reaches(feet)) return false;
    for (int i = 1; i <= tries; ++i) {
        const auto behind = FeetAt(XZ(feet) - Vector2{0, hidden * i / tries});
        if (!behind || std::abs(behind->y - feet.y) > SameGround) return true;
        if (!Reaches(*behind)) return false;
    }
    return true;
}

std::optional<Vector3> ReachRing::FindEdge(Vector2 middle, Vector2 way) const {
    const auto feetAt = [&](float distance) -> std::optional<Vector3> {
        const auto feet = FeetAt(middle + way * distance);
        return feet && SeemsToReach(*feet) ? feet : std::nullopt;
    };
    // The outermost place within reach, walking in: raised ground may leave some nearer places out of it.
    std::optional<Vector3> found;
    float inside = SearchRadius();
    for (; inside >= 0 && !found; inside -= Step) found = feetAt(inside);
    if (!found) return std::nullopt;
    inside += Step;
    float outside = inside + Step;
    for (int i = 0; i < Refinements; ++i) {
        const float half = (inside + outside) / 2;
        if (const auto feet = feetAt(half)) found = feet, inside = half;
        else outside = half;
    }
    // Where its reach comes no further out than the band's inset, it runs open.
    if (inside < Inset) return std::nullopt;
    const auto drawn = feetAt(inside - Inset);
    return drawn ? drawn : found;
}

const ReachRing::EdgePoints& ReachRing::Edge() {
    if (!EdgeFound()) FindDirections(Directions);
    return edge;
}

void ReachRing::FindDirections(int count) {
    if (directionsFound == 0) {
        FindTrigger();
        drawnFor = ReachBounds();
    }
    const Vector2 middle = XZ(Middle());
    for (const int end = Math::Min(directionsFound + count, Directions); directionsFound < end; ++directionsFound) {
        sought[directionsFound] = FindEdge(middle, Way(directionsFound));
    }
    if (directionsFound < Directions) return;
    // The band drawn till now stays whole until the new one is.
    edge = sought;
    hasBand = true;
    BuildMesh();
}

bool ReachRing::HasBand() {
    if (EdgeFound()) return true;
    if (std::exchange(budgetFrame, Time::FrameCount()) != Time::FrameCount()) budgetLeft = DirectionsPerFrame;
    const int count = Math::Min(budgetLeft, Directions - directionsFound);
    budgetLeft -= count;
    if (count > 0) FindDirections(count);
    return hasBand;
}

void ReachRing::BuildMesh() {
    if (!mesh) return;
    const Matrix4 toLocal = Inverse(GetTransform().LocalToWorld());
    vertices.clear();
    triangles.clear();
    std::array<int, Directions> first;
    first.fill(-1);
    for (int i = 0; i < Directions; ++i) {
        if (!edge[i]) continue;
        first[i] = CountOf(vertices);
        const Vector3 out = FromXZ(Way(i)), on = *edge[i] + Vector3::Up * Lift;
        for (const float offset : {-InnerGlow, -width / 2, -LineWidth / 2, 0.0f, LineWidth / 2, width / 2}) {
            vertices.push_back(toLocal.TransformPoint(on + out * offset));
        }
    }
    for (int i = 0; i < Directions; ++i) {
        const int a = first[i], b = first[(i + 1) % Directions];
        if (a < 0 || b < 0) continue;
        for (int row = 0; row < Rows - 1; ++row) {
            triangles.insert(triangles.end(), {a + row, b + row, b + row + 1, a + row, b + row + 1, a + row + 1});
        }
    }
    mesh->Clear();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    colors.assign(vertices.size(), Color::Clear);
}

void ReachRing::OnLateFrame() {
    if (!player || !renderer) return;
    const Vector3 feet = player->Position();
    const float near = SearchRadius() + showWithin, seekFrom = near + SeekAhead;
    const bool hidden = !hiddenWhile.empty() && std::ranges::all_of(hiddenWhile, &Condition::Holds);
    const float away = DistanceSquared(XZ(feet), XZ(Middle()));
    bool isNear = !hidden && away < near * near;
    if (isNear && EdgeFound() && ReachBounds() != drawnFor) Redraw();
    // It seeks its band only as she comes near, since a scene of many rings would otherwise pay for all at once as it
    // loads, but early enough for it to be found by the time it shows.
    const bool banded = !hidden && away < seekFrom * seekFrom && HasBand();
    const bool wasLit = std::exchange(lit, !hidden && WithinReach(feet));
    // Short of it by her feet, or by where her body seems to stand.
    const float beyond =
        isNear && banded ? Math::Min(Beyond(feet), Beyond(feet + Vector3::Forward * HiddenBehind())) : Math::Infinity;
    isNear = lit || (isNear && beyond <= showWithin);
    nearBy = isNear;
    if (lit && !wasLit && Takes()) answer = Math::Max(answer, Welcome);

    const float wanted = !isNear ? 0 : !lit ? Outline : Takes() ? Lit : Dim;
    shown = Math::MoveTowards(shown, wanted, FadeRate * Time::Delta());
    answer = Math::Max(answer - Time::Delta() / AnswerSeconds, 0);
    refusal = Math::Max(refusal - Time::Delta() / AnswerSeconds, 0);
    beckon = Math::Max(beckon - Time::Delta() / BeckonSeconds, 0);
    const bool sungAt = power == Power::Song && lit && singing && singing->Value;
    if (sungAt) answer = Math::Max(answer, SongAnswer), phase += Time::Delta();

    const float brightness = Math::Max(shown, Lit * beckon) * (1 + answer);
    const bool shows = brightness > 0 && HasBand();
    renderer->SetEnabled(shows);
    if (shows) Shade(brightness, sungAt ? 1 : 0);
}

/// It is added to what lies under it, so its colour alone says how bright it is, and may go beyond white as it flares.
/// Short of her reach only the line along the edge shows.
void ReachRing::Shade(float brightness, float shimmer) {
    const bool greyed = !Takes() || refusal > 0;
    const Color tint = greyed ? Lerp(color, Unready, UnreadyShare) : color;
    if (refusal > 0) brightness *= (1 + std::cos(refusal * Flickers * Math::Tau)) / 2;
    const auto shade = [&](float strength) {
        return Color{tint.r * strength, tint.g * strength, tint.b * strength, 1};
    };
    int vertex = 0;
    for (int i = 0; i < Directions; ++i) {
        if (!edge[i]) continue;
        const float around = i * SongWaves * Math::Tau / Directions;
        const float wave = 1 - shimmer * SongWaveDepth * (1 + std::sin(around - phase * SongWaveSpeed));
        const float strength = brightness * wave, band = lit ? strength : strength * beckon;
        colors[vertex] = colors[vertex + Rows - 1] = Color::Clear;
        colors[vertex + 1] = shade(band * Glow);
        colors[vertex + EdgeRow - 1] = colors[vertex + EdgeRow + 1] = shade(band);
        colors[vertex + EdgeRow] = shade(strength);
        vertex += Rows;
    }
    mesh->SetColors(colors);
}

void ReachRing::OnMagnetMissed() {
    if (grip && nearBy) beckon = 1;
}

void ReachRing::OnSnap(bool isButterflys) {
    if (!isButterflys && lit && Takes()) answer = 1;
}
