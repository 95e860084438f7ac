#include "game/fields/MagnetMarks.h"

#include "core/extensions/ColorExt.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/fields/DropMark.h"
#include "game/fields/MagnetGrip.h"

using namespace engine;

namespace {

/// A body counts as lost once the field has missed it this long; a box on the edge of the reach flickers in and out.
constexpr float Grace = 0.15f;
constexpr float SlipSeconds = 1.2f, TakeSeconds = 0.9f;
/// The ring on a lost body breathes between this opacity and full, at so many degrees of a turn a second.
constexpr float LostAlpha = 0.45f, LostBreath = 180;
/// The rings face the camera; a box is 4 across.
constexpr float HoldRingSize = 4.2f, SlipRingGrowth = 5;
constexpr float LineSag = 1.5f, BeadSize = 0.9f, ChestHeight = 6, ReachWidth = 0.7f, ThreadWidth = 0.35f;
/// The thread down to where a body will come down is fainter than its ring.
constexpr float ThreadAlpha = 0.7f;
/// Beads on a line, and how many times a second each moves on to the next one's place.
constexpr int Beads = 6;
constexpr float BeadRun = 1.5f;
constexpr int ArcSteps = 12;
/// Rings in a body's pulses as it is taken or slips, one after the other.
constexpr int Pulses = 2;
constexpr float ReachFade = 5;
/// Lifted off the ground, so that it does not flicker into it.
constexpr float Clearance = 0.25f;
/// How far above and below her feet the ground under the outline is looked for.
constexpr float GroundSearch = 12;
/// A box or a rail's handle within this of her that switching the magnet on did not take is marked as out of its reach:
/// from the camera, a box that lies 10 to 15 behind her seems to stand beside her, and so did a handle a third of its
/// rail away.
constexpr float NearMiss = 28;
/// The tag of what the magnet carries.
constexpr std::string_view Carried = "Liftable";
/// The reach's outline, and the bodies held or slipping at once for which its marks make room before play.
constexpr int ReachPoints = 2 * (ArcSteps + 1) + 1, RoomForBodies = 8;

/// How long the pulses of a body taken or slipping last.
float PulseSeconds(bool taken) { return taken ? TakeSeconds : SlipSeconds; }

}  // namespace

void MagnetMarks::Describe(TypeBuilder<MagnetMarks>& type) {
    type.Field("tsr", &MagnetMarks::tsr);
    type.Field("slipSound", &MagnetMarks::slipSound);
    type.Field("missSound", &MagnetMarks::missSound);
    type.Field("missPuff", &MagnetMarks::missPuff);
    type.Field("holdColor", &MagnetMarks::holdColor);
    type.Field("slipColor", &MagnetMarks::slipColor);
    type.Field("reachColor", &MagnetMarks::reachColor);
    type.Field("ground", &MagnetMarks::ground);
    type.Field("carried", &MagnetMarks::carried);
}

void MagnetMarks::OnStart() {
    const Ref<MeshRenderer> renderer = GetComponent<MeshRenderer>();
    if (!renderer) return Log::Error("MagnetMarks on {} has no renderer to draw with", Owner().Path());
    mesh = Assets::Create<Mesh>(*this);
    renderer->mesh = mesh;
    if (const Ref<Camera> camera = Camera::Main()) cam = camera->GetTransform();
    MakeRoom();
}

/// A body held wears a ring, its beads and a thread, one taken or slipping its pulses; the reach is a band of quads.
void MagnetMarks::MakeRoom() {
    constexpr int Rings = RoomForBodies * (1 + Beads + Pulses), Strips = ReachPoints - 1 + RoomForBodies;
    mesher.Reserve(*mesh, (Rings + Strips) * 4, (Rings + Strips) * 6, 2);
    rings.reserve(Rings * 6);
    bands.reserve(Strips * 6);
    points.reserve(ReachPoints);
    held.reserve(RoomForBodies);
    holds.reserve(RoomForBodies);
    slips.reserve(RoomForBodies * 2);
    nearby.reserve(RoomForBodies * 2);
}

bool MagnetMarks::ShowsSlip() const {
    return std::ranges::any_of(slips, [](const Slip& slip) { return !slip.taken; });
}

bool MagnetMarks::ShowsTaking(const Rigidbody& body) const {
    return std::ranges::any_of(slips, [&](const Slip& slip) { return slip.taken && slip.body == &body; });
}

bool MagnetMarks::Holds(const Rigidbody& body) const {
    return std::ranges::any_of(holds, [&](const Hold& hold) { return hold.body == &body && hold.missing == 0; });
}

// What switching it on took shows once the field has searched, which it does in a physics step.
void MagnetMarks::OnFixedStep() { searched = tsr && tsr->Owner().IsActive(); }

void MagnetMarks::JudgeTaking(bool on) {
    if (!on) {
        searched = judged = false;
        return;
    }
    if (judged || !searched) return;
    judged = true;
    if (!holds.empty()) return;
    if (missPuff) missPuff->Play();
    if (missSound) missSound->Play();
    MarkNearMiss();
    OnMissed.Invoke();
}

void MagnetMarks::MarkNearMiss() {
    const Vector3 feet = GetTransform().Position();
    Physics::OverlapSphere(feet, NearMiss, nearby, carried, Physics::Triggers::Ignore);
    Ref<Rigidbody> nearest;
    for (const Ref<Collider>& collider : nearby) {
        const Ref<Rigidbody> body = collider->AttachedRigidbody();
        const bool meant = body && (body->Owner().Tag() == Carried || body->GetComponent<MagnetGrip>());
        if (!meant || body->IsKinematic()) continue;
        if (!nearest || DistanceSquared(body->Position(), feet) < DistanceSquared(nearest->Position(), feet)) {
            nearest = body;
        }
    }
    // As one that slipped: pulses that spread from it, and a ring that stays on it while the magnet is on without it.
    if (nearest) slips.push_back({nearest, nearest->Position()});
}

void MagnetMarks::OnLateFrame() {
    const bool on = tsr && tsr->Owner().IsActive();
    FollowHolds(on);
    JudgeTaking(on);
    AgeSlips(on);
    const bool reaching = on && holds.empty();
    reachShown = Math::MoveTowards(reachShown, reaching ? 1 : 0, ReachFade * Time::Delta());
    if (!cam || !mesh || (holds.empty() && slips.empty() && reachShown == 0 && mesh->VertexCount() == 0)) return;

    mesher.Init(Inverse(GetTransform().LocalToWorld()));
    rings.clear();
    bands.clear();
    const Vector3 eye = cam->Position(), up = cam->Up();
    for (const Hold& hold : holds) DrawHold(hold, eye, up);
    for (const Slip& slip : slips) DrawSlip(slip, eye, up);
    if (reachShown > 0) DrawReach();
    mesher.UpdateMesh(*mesh, {rings, bands});
}

void MagnetMarks::FollowHolds(bool on) {
    if (!on) return holds.clear();  // She let go.
    tsr->GetHeldBodies(held);
    for (Hold& hold : holds) {
        const bool still = std::ranges::find(held, hold.body) != held.end();
        hold.missing = still ? 0 : hold.missing + Time::Delta();
        if (hold.body) hold.at = hold.body->Position();
    }
    // A body that is locked in place, as a handle at the end of its rail, has not slipped.
    for (const Hold& hold : holds) {
        if (hold.missing > Grace && hold.body && !hold.body->IsKinematic()) LetSlip(hold);
    }
    std::erase_if(holds, [](const Hold& hold) { return hold.missing > Grace || !hold.body; });
    for (const Ref<Rigidbody>& body : held) {
        if (Holds(*body)) continue;
        holds.push_back({body, body->Position(), 0, body->GetComponentInChildren<DropMark>()});
        slips.push_back({body, body->Position(), 0, true});
    }
}

void MagnetMarks::LetSlip(const Hold& hold) {
    std::erase_if(slips, [&](const Slip& slip) { return !slip.taken && slip.body == hold.body; });
    slips.push_back({hold.body, hold.at});
    if (slipSound) slipSound->Play();
}

void MagnetMarks::AgeSlips(bool on) {
    for (Slip& slip : slips) {
        slip.age += Time::Delta();
        slip.lost = on && slip.body && !slip.taken && !Holds(*slip.body);
        if (slip.body) slip.at = slip.body->Position();
    }
    std::erase_if(slips, [](const Slip& slip) { return !slip.lost && slip.age > PulseSeconds(slip.taken); });
}

void MagnetMarks::DrawHold(const Hold& hold, Vector3 eye, Vector3 camUp) {
    const Color color = ColorExt::A(holdColor, hold.missing > 0 ? 0.4f : 1);
    mesher.AddRing(hold.at, eye, camUp, HoldRingSize, color, rings);

    // A chain of beads from her to it, sagging a little, that runs toward her as the pull does.
    const Vector3 from = GetTransform().Position() + Vector3::Up * ChestHeight;
    const float run = Time::Now() * BeadRun - std::floor(Time::Now() * BeadRun);
    for (int i = 0; i < Beads; ++i) {
        const float t = (static_cast<float>(i) + 1 - run) / Beads;
        const Vector3 bead = Lerp(from, hold.at, t) - Vector3::Up * (LineSag * 4 * t * (1 - t));
        const float fade = Math::Clamp01(Math::Min(t, 1 - t) * Beads);
        mesher.AddRing(bead, eye, camUp, BeadSize, ColorExt::A(color, color.a * fade), rings);
    }

    // From the camera a body held high seems to stand over ground far beyond it, as a box over a plate that it would
    // fall short of: the thread ties it to the ring under it. The ring lies straight below its body, a frame behind.
    if (!hold.drop || !hold.drop->Shown()) return;
    const Vector3 foot = FromXZ(XZ(hold.at), hold.drop->GetTransform().Position().y);
    const Vector3 side = Normalized(Cross(hold.at - foot, eye - foot)) * (ThreadWidth / 2);
    AddStrip(hold.at, foot, side, ColorExt::A(color, color.a * ThreadAlpha));
}

void MagnetMarks::DrawSlip(const Slip& slip, Vector3 eye, Vector3 camUp) {
    // A ring that stays on a body that slipped for as long as it is lost, so that one who only looks once she has
    // walked on still sees that it stayed behind.
    if (slip.lost) {
        const float breath = LostAlpha + (1 - LostAlpha) * 0.5f * (1 + Math::SinDeg(slip.age * LostBreath));
        mesher.AddRing(slip.at, eye, camUp, HoldRingSize, ColorExt::A(slipColor, breath), rings);
    }
    // Two quick pulses that spread and fade as it slips, or close in on it as it is taken.
    const float share = slip.age / PulseSeconds(slip.taken);
    for (const float lag : {0.0f, 0.3f}) {
        const float pulse = Math::Clamp01((share - lag) / (1 - lag));
        if (pulse <= 0) continue;
        const float growth = SlipRingGrowth * (slip.taken ? 1 - pulse : pulse);
        mesher.AddRing(slip.at, eye, camUp, HoldRingSize + growth,
                       ColorExt::A(slip.taken ? holdColor : slipColor, 1 - pulse), rings);
    }
}

/// The field is a capsule swept forward, so its reach at its own height is two half circles joined by straight
/// sides: it reaches far ahead of her and a little behind.
void MagnetMarks::DrawReach() {
    const Transform& field = tsr->GetTransform();
    const Vector3 forward = Normalized(Horizontal(field.Forward())), right = Cross(Vector3::Up, forward);
    if (forward == Vector3::Zero) return;
    const float feet = GetTransform().Position().y, radius = tsr->CapsuleRadius;
    const Vector3 back = field.Position() - forward, front = field.Position() + forward * tsr->Size;

    points.clear();
    const auto arc = [&](Vector3 centre, float startDegrees) {
        for (int i = 0; i <= ArcSteps; ++i) {
            const float degrees = startDegrees + 180.0f * i / ArcSteps;
            const Vector3 out = right * Math::CosDeg(degrees) + forward * Math::SinDeg(degrees);
            points.push_back(OnGround(centre + out * radius, feet));
        }
    };
    arc(front, 0);
    arc(back, 180);
    points.push_back(points.front());
    const float pulse = 0.7f + 0.3f * Math::SinDeg(Time::Now() * 240);
    AddBand(points, ReachWidth, ColorExt::A(reachColor, reachColor.a * reachShown * pulse));
}

Vector3 MagnetMarks::OnGround(Vector3 point, float fallback) const {
    const Vector3 above = FromXZ(XZ(point), fallback + GroundSearch);
    const auto hit = Physics::Raycast(above, Vector3::Down, 2 * GroundSearch, ground, Physics::Triggers::Ignore);
    return FromXZ(XZ(point), (hit ? hit->point.y : fallback) + Clearance);
}

void MagnetMarks::AddBand(std::span<const Vector3> line, float width, Color color) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector3 a = line[i], b = line[i + 1];
        AddStrip(a, b, Normalized(Cross(Vector3::Up, b - a)) * (width / 2), color);
    }
}

void MagnetMarks::AddStrip(Vector3 a, Vector3 b, Vector3 side, Color color) {
    const int first = mesher.VertexCount();
    mesher.AddVert(a - side, {0, 0}, color);
    mesher.AddVert(a + side, {0, 1}, color);
    mesher.AddVert(b + side, {1, 1}, color);
    mesher.AddVert(b - side, {1, 0}, color);
    bands.insert(bands.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}
