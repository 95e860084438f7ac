/*
 * Lets her draw a chain of beams from one end point of a puzzle to the other, and judges the chain
 * when it gets there. In each frame OnFrame finds the point that a snap would link, JudgeSnapHere
 * works out what a snap would do there, and BuildMesh or ShowAsleep draws the answer. The snap
 * event acts on those results later, through ButtonPress, which links a point, or Lose, which
 * starts the routine that takes the chain back. `connection` holds the chain's points and `lines`
 * the links between them, so a chain has one link fewer than points.
 */
#include "game/puzzles/RayPuzzle.h"

#include <algorithm>

#include "devtools/draw/DRAW.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scripting/StateMachine.h"
#include "engine/types/TypeBuilder.h"
#include "game/input/InputHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/SnapTarget.h"
#include "game/puzzles/RayStuff.h"
#include "game/scenery/TreeShake.h"

using namespace engine;

namespace {

// How fast a point's hold runs out, per second. It starts at 1, so a point stays pickable for 1 /
// 4 = 0.25 seconds after it last qualified.
constexpr float HoldDecay = 4;
// Per second as well: a ring is full after 1 / 16 = 0.06 seconds and gone after 1 / 27 = 0.04.
constexpr float RingFadeIn = 16, RingFadeOut = 27;
constexpr float SecondsPerUnlink = 0.233f, SecondsPerLight = 0.1f;
constexpr float FailRumble = 0.65f, FailRumbleSeconds = 0.25f;
/// A live beam that snaps draws back to its point in this time; the flash of a break is shorter than a mark's.
constexpr float SnapBackSeconds = 0.45f, BreakRingSeconds = 0.5f;
/// A snap this far beyond a point's reach was meant for it: from where the line of its reach ring shows.
constexpr float NearMiss = 8;
/// Where the camera stands over her feet, behind and above them; and how far behind her feet it sees her body against
/// the ground.
constexpr float CameraBehind = 52, CameraAbove = 31;
// By similar triangles: the camera's line of sight falls CameraAbove - BodyHeight over
// CameraBehind, so it falls the last BodyHeight over this length. Were the body at height 1, that
// would be 52 * 1 / 30 = 1.73. BodyHeight has to stay below CameraAbove.
constexpr float BodySeenAt = CameraBehind * RayPuzzle::BodyHeight / (CameraAbove - RayPuzzle::BodyHeight);
/// To the eye she stands anywhere on the line from her body to where the camera sees it against the ground: a point
/// reaches her while any of that line is within reach, which is while her body is within reach of the line from the
/// point to this far toward the camera. It climbs as it comes, so from lower ground, below a ledge that a point stands
/// on, it reaches her from no further off than from the point itself.
constexpr Vector3 TowardCamera{0, RayPuzzle::BodyHeight, -BodySeenAt};

/// From her body to the nearest of a point's reach, squared.
float SquaredReach(Vector3 point, Vector3 body) {
    // Squared, so callers compare it with a squared range and no root is taken.
    return DistanceSquared(body, ClosestPointOnSegment(body, point, point + TowardCamera));
}

void ShakePlantsAround(Vector3 point) { TreeShake::ShockWave(point + Random::Global().OnUnitSphere() * 0.1f, 1, 1); }

}  // namespace

// The renderer may be missing, which SetState allows for. Being the start or the end is settled
// here once, by which transform it is.
RayPuzzle::RayPoint::RayPoint(Transform& point, Ref<Transform> startPoint, Ref<Transform> endPoint)
    : t(point), mR(point.GetComponent<MeshRenderer>()), start(t == startPoint), end(t == endPoint) {}

Vector3 RayPuzzle::RayPoint::Pos() const { return t->Position(); }

// Notes whether the point is linked even if it has no renderer to show it. The two ends look lit
// without being linked, and in a sleeping puzzle the disabled look goes before both.
void RayPuzzle::RayPoint::SetState(bool active, Materials mats, bool puzzleIsActive) {
    connected = active;
    if (!mR) return;
    const int look = active || IsTerminal() ? RayStuff::LitPoint : RayStuff::IdlePoint;
    mR->SetMaterial(At(mats, puzzleIsActive ? look : RayStuff::DisabledPoint));
}

// Ranks by the straight distance in `dist`, but answers by the reach, which also counts the line
// toward the camera. Once the point is linked or too far from `lastConnection`, the last distances
// stay frozen until the hold runs out, and then become the highest value, so that it no longer
// qualifies. Each call moves the hold on by a frame's time, so call it once a frame.
bool RayPuzzle::RayPoint::IsCloseEnough(Vector3 pos, Vector3 lastConnection, float maxSqr, float& dist) {
    if (!connected && DistanceSquared(Pos(), lastConnection) < maxSqr) {
        closeCounter = 1;
        lastDist = DistanceSquared(Pos(), pos);
        lastReach = SquaredReach(Pos(), pos);
    } else {
        closeCounter -= HoldDecay * Time::Delta();
        if (closeCounter <= 0) lastDist = lastReach = Math::Highest;
    }
    dist = lastDist;
    closeEnough = lastReach < stuff->detectionSqr();
    return closeEnough;
}

// Moves the fade on by one frame at each call, and eases it so that it rises fastest at first.
// From 0, a frame of 1/60 second brings alpha to 0.27 and the result to 1 - 0.73 * 0.73 = 0.46.
float RayPuzzle::RayPoint::GetAlpha(bool isClosest) {
    alpha = Math::Clamp01(alpha + (isClosest ? RingFadeIn : -RingFadeOut) * Time::Delta());
    return 1 - Math::Square(1 - alpha);
}

bool RayPuzzle::Connection::UpdateBeam(RayBeam& beam, RayMesher& mesher, bool init) const {
    return init ? beam.Init(a->Pos(), b->Pos()) : beam.UpdateRayMesh(a->Pos(), b->Pos(), &mesher, false);
}

// A link of exactly the greatest length holds, though CanPick would not offer it as a new one.
bool RayPuzzle::Connection::TooFarApart(float maxDistSqr) const {
    return DistanceSquared(a->Pos(), b->Pos()) > maxDistSqr;
}

// Frees only the far point of the link. The chain's first point is the far point of no link, so
// ResetPuzzle has to free it. A point that is already free shakes no plants.
void RayPuzzle::Connection::ResetB(RayBeam& beam, Materials mats) const {
    if (b->IsConnected()) ShakePlantsAround(b->Pos());
    beam.active = false;
    b->SetState(false, mats, true);
}

void RayPuzzle::Describe(TypeBuilder<RayPuzzle>& type) {
    type.Field("allPoints", &RayPuzzle::allPoints);
    type.Field("solution", &RayPuzzle::solution);
    type.Field("puzzleEnabled", &RayPuzzle::puzzleEnabled);
    type.Field("reverseEnableAnim", &RayPuzzle::reverseEnableAnim);
    type.Field("solved", &RayPuzzle::solved);
    type.Field("enableThis", &RayPuzzle::enableThis);
    type.Field("sendFinishEvent", &RayPuzzle::sendFinishEvent);
    type.Field("debugDraw", &RayPuzzle::debugDraw);
    type.Field("connection", &RayPuzzle::connection).Transient();
    type.Field("resetting", &RayPuzzle::resetting).Transient();
    type.Property("HasChain", &RayPuzzle::HasChain);
    type.Method("EnablePuzzle", &RayPuzzle::EnablePuzzle);
    type.Method("ResetAnimTouch", &RayPuzzle::ResetAnimTouch);
    type.Method("ResetPuzzle", &RayPuzzle::ResetPuzzle);
}

void RayPuzzle::OnEnable() {
    PlayerController::OnPlayerSpellSend += {this, &RayPuzzle::PlayerControllerOnOnPlayerSpellSend};
    PlayerController::OnPlayerButterflyChange += {this, &RayPuzzle::PlayerControllerOnOnPlayerButterflyChange};
}

void RayPuzzle::OnDisable() {
    PlayerController::OnPlayerSpellSend -= {this, &RayPuzzle::PlayerControllerOnOnPlayerSpellSend};
    PlayerController::OnPlayerButterflyChange -= {this, &RayPuzzle::PlayerControllerOnOnPlayerButterflyChange};
}

// The order matters: BuildParts reads the settings that FindPartners loads, and ReplaySolution
// links the points and beams that BuildParts makes. BuildParts also takes the front and back of
// the solution, so an empty one has to be turned away first.
void RayPuzzle::OnStart() {
    if (allPoints.empty() || solution.empty()) {
        Log::Error("The beam puzzle {} needs points and a solution", Owner().Path());
        return SetEnabled(false);
    }
    FindPartners();
    BuildParts();
    EnablePuzzle(puzzleEnabled, false);
    if (solved) ReplaySolution();
}

// Fills in only what is not set yet.
void RayPuzzle::FindPartners() {
    if (!target) target = SceneObject::Find("Player:Root_Skin")->GetTransform();
    if (!mainCam) mainCam = Camera::Main();
    if (!cam) cam = mainCam->GetTransform();
    if (!stuff) stuff = RayStuff::Load();
}

void RayPuzzle::BuildParts() {
    // Links keep pointers to these points, so the list is filled before the first link and must
    // not grow afterwards.
    for (const Ref<Transform>& point : allPoints) rayPoints.emplace_back(*point, solution.front(), solution.back());
    pointCount = CountOf(rayPoints);
    beamCount = pointCount + 1;
    // A chain of n points has at most n - 1 links, so the live beam, which comes after the links'
    // beams, always finds one among these n + 1.
    for (int i = 0; i < beamCount; ++i) beams.emplace_back(stuff->maxDist);
    // A chain links each point once at the most; its room is made here, so that linking one takes no memory in play.
    lines.reserve(pointCount);
    connection.reserve(pointCount + 1);
    nextChain.reserve(pointCount + 1);
    wrongPoints.reserve(pointCount);
    blamed.reserve(pointCount);
    marks.MakeRoom(pointCount);

    rayMesh = Assets::Create<Mesh>(*this);
    rayMesher.Reserve(*rayMesh, beamCount, beams.front().MostPoints(), RayMarks::MostRings(pointCount));
    mR = Owner().AddComponent<MeshRenderer>();
    mR->mesh = rayMesh;
    // These have to follow the order of the mesher's sub-meshes: beams, rings, barred rings,
    // glows.
    mR->materials = stuff->rayMats;
    mR->shadowCasting = ShadowCasting::Off;
}

// Links the points one by one through ButtonPress, as snaps would, so the links, beams and looks
// come about in the same way and the chain is judged again at the goal. An unknown point would
// leave `closest` at None, so the whole solution is checked before anything is linked.
void RayPuzzle::ReplaySolution() {
    if (std::ranges::any_of(solution, [this](Ref<Transform> point) { return IndexOf(point) == None; })) {
        Log::Error("The solution of {} names a point that is not one of its own", Owner().Path());
        solved = false;
        return;
    }
    for (const Ref<Transform>& point : solution) {
        closest = IndexOf(point);
        ButtonPress(HasChain(), LastPoint());
    }
}

int RayPuzzle::IndexOf(Ref<Transform> point) const {
    const auto found = std::ranges::find_if(rayPoints, [&](const RayPoint& own) { return own.SameTransform(point); });
    return found == rayPoints.end() ? None : static_cast<int>(found - rayPoints.begin());
}

// A chain can begin only at one of the two ends. Solved and resetting are not asked about here,
// because OnFrame sets `closest` to None in both cases.
bool RayPuzzle::CanLinkClosest() const {
    return puzzleEnabled && closest != None && (HasChain() || At(rayPoints, closest).IsTerminal());
}

// Asks only whether the chain could take the point next, not where she stands. Without a chain
// that means the two ends.
bool RayPuzzle::CanPick(int point) const {
    const RayPoint& candidate = At(rayPoints, point);
    if (!puzzleEnabled || resetting || solved || candidate.IsConnected()) return false;
    if (!HasChain()) return candidate.IsTerminal();
    return DistanceSquared(candidate.Pos(), At(rayPoints, LastPoint()).Pos()) < stuff->maxSqr();
}

// Goes by where she is now, without the hold that IsCloseEnough grants. The box is the same one
// outside which OnFrame looks for no point.
bool RayPuzzle::Reaches(int point, Vector3 body) const {
    return SquaredReach(At(rayPoints, point).Pos(), body) < stuff->detectionSqr() && ReachBounds().Contains(body);
}

// Measured over the ground. Before the settings are loaded, the detection range counts as 0.
float RayPuzzle::FarthestReach() { return (stuff ? stuff->detectionRange : 0) + Length(XZ(TowardCamera)); }

// The whole of every point's reach lies inside, so that an outer point is picked from as far off as any other, and its
// ring runs all round it.
Bounds RayPuzzle::ReachBounds() const {
    // Takes in both ends of the line that SquaredReach measures to, then grows by the range. With
    // a range of 5, a lone point at z = 10 gives a box from 5 - BodySeenAt to 15 along z.
    Bounds box = Bounds::Empty();
    for (const RayPoint& point : rayPoints) {
        box.Encapsulate(point.Pos());
        box.Encapsulate(point.Pos() + TowardCamera);
    }
    return box.Grown(stuff->detectionRange);
}

// Beam i belongs to link i, and the next one is in her hand. Adding a link therefore turns the
// live beam into that link's beam and makes the one after it live.
RayBeam& RayPuzzle::LiveBeam() { return At(beams, lines.size()); }

void RayPuzzle::OnFrame() {
    // Read before the puzzle's sleep is looked at, since one of these keys wakes it.
    if (Application::IsDevBuild()) ReadDisplayKeys();
    if (!puzzleEnabled) {
        if (!HasChain()) ShowAsleep();
        return;
    }

    MeasureBounds();
    const bool inside = puzzleBounds.Contains(target->Position());
    closest = inside && !solved && !resetting ? NearestPoint() : None;
    if (HasChain() && closest != None) {
        // Each pass moves `closest` to a point strictly nearer the chain's end, so the loop comes
        // to a stop. With free points in a line at 3, 6 and 9 from the end and 9 the closest, it
        // goes to 6, then to 3, and the snap links 3.
        for (int nearer = PointInTheWay(); nearer != None; nearer = PointInTheWay()) closest = nearer;
    }

    bool eligible = CanLinkClosest();
    if (Application::IsDevBuild()) eligible = ReadChainKeys(inside, eligible);
    JudgeSnapHere(eligible);

    const bool visible = mainCam->GetFrustum().Intersects(puzzleBounds);
    // A chain is built even out of sight, because building it is also what notices that a beam was
    // pulled too far or a link was torn.
    if (HasChain() || visible) BuildMesh();
    mR->SetEnabled(HasChain() || visible);

    if (debugDraw) DrawBounds(inside);
    if (debugDraw && inside) ShowSolution();
}

void RayPuzzle::DrawBounds(bool inside) const {
    constexpr Color Entered{1, 0, 1, 0.35f}, Vacant{0, 1, 1, 0.35f};
    DRAW::Box(puzzleBounds.min, puzzleBounds.max).SetColor(inside ? Entered : Vacant);
}

void RayPuzzle::ShowSolution() const {
    // By the real clock, so that it goes on pulsing while the game is paused.
    const Color pulsing{0, 1, Math::SmoothStep(Math::PingPong(Time::Real() * 4, 1)), 0.1f};
    for (std::size_t i = 1; i < solution.size(); ++i) {
        const Vector3 from = solution[i - 1]->Position();
        DRAW::Vector(from, solution[i]->Position() - from).SetColor(pulsing);
    }
}

void RayPuzzle::ReadDisplayKeys() {
    if (Input::GetKeyDown(KeyCode::B)) debugDraw = !debugDraw;
    if (Input::GetKeyDown(KeyCode::Alpha7)) EnablePuzzle(true, true);
}

bool RayPuzzle::ReadChainKeys(bool inside, bool eligible) {
    // Does not ask CanLinkClosest, so this key can begin a chain at a point that is not an end.
    if (Input::GetKeyDown(KeyCode::C)) eligible = ButtonPress(HasChain(), LastPoint());
    if (inside && Input::GetKeyDown(KeyCode::V)) {
        Lose(Mishap::TakenBack);
        return false;
    }
    return eligible;
}

// Measured anew in each frame, since points can be carried about.
void RayPuzzle::MeasureBounds() { puzzleBounds = ReachBounds(); }

// Asks every point, with no early way out, because IsCloseEnough also runs each point's hold.
// Without a chain, the length of a link is measured from her. IsCloseEnough must come first in the
// test, as it fills in the distance.
int RayPuzzle::NearestPoint() {
    const Vector3 player = target->Position();
    const Vector3 beamStart = HasChain() ? At(rayPoints, LastPoint()).Pos() : player;
    int nearest = None;
    float best = Math::Highest;
    for (int i = 0; i < pointCount; ++i) {
        float distance = 0;
        if (At(rayPoints, i).IsCloseEnough(player, beamStart, stuff->maxSqr(), distance) && distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

/// A beam may not pass over a free point. Of those on the way to `closest`, this is the last.
int RayPuzzle::PointInTheWay() const {
    const Vector3 from = At(rayPoints, LastPoint()).Pos();
    // While `closest` is still the point just linked, this has no length, so nothing is nearer and
    // the answer is None.
    const Vector3 toGoal = At(rayPoints, closest).Pos() - from, aim = Normalized(toGoal);
    int farthest = None;
    float best = -1;
    for (int i = 0; i < pointCount; ++i) {
        const RayPoint& point = At(rayPoints, i);
        if (i == closest || i == LastPoint() || point.IsConnected()) continue;
        const Vector3 toPoint = point.Pos() - from;
        const float distance = LengthSquared(toPoint);
        // The product of two unit vectors is the cosine of the angle between them, so `precision`
        // sets how narrow the way is: 0.99 would take in points within about 8 degrees.
        if (distance < LengthSquared(toGoal) && distance > best && Dot(Normalized(toPoint), aim) > stuff->precision) {
            farthest = i;
            best = distance;
        }
    }
    return farthest;
}

// Init empties the mesher, so it comes first, and the upload in FinishMesh comes last. The mesher
// is given the way from world to local space, as the points' positions are in world space.
void RayPuzzle::BuildMesh() {
    rayMesher.Init(Inverse(GetTransform().LocalToWorld()));
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i].UpdateBeam(At(beams, i), rayMesher, false);

    if (UpdateLiveBeam()) Lose(Mishap::Overstretched);
    // A solved chain stays solved, as a touch of the reset button leaves it: a golem may still carry its point off.
    if (!resetting && !solved) RipOverstretchedLink();
    // JudgeSnapHere ran before this frame's beams were measured. If the chain is being taken back
    // by now, its findings no longer hold and must not be drawn.
    if (resetting) atPoint = None, refusal = Refusal::None, blamed.clear();
    DrawSnapped();
    FinishMesh();
}

void RayPuzzle::FinishMesh() {
    marks.Draw(*this, rayMesher, cam->Position(), cam->Up());
    rayMesher.UpdateMesh(*rayMesh);
}

/// Nothing can be picked, but the point she is at says why.
void RayPuzzle::ShowAsleep() {
    MeasureBounds();
    // False leads past the linking case to the nearest point in reach, which then gets
    // Refusal::Asleep.
    JudgeSnapHere(false);
    const bool visible = mainCam->GetFrustum().Intersects(puzzleBounds);
    mR->SetEnabled(visible);
    if (!visible) return;
    rayMesher.Init(Inverse(GetTransform().LocalToWorld()));
    FinishMesh();
}

// Sets `atPoint`, `refusal` and `blamed` together. A point with no refusal is one that a snap
// links. Unfinished also links, but closes a wrong chain, and `blamed` then names the points at
// fault. With `atPoint` None there is nothing to show.
void RayPuzzle::JudgeSnapHere(bool eligible) {
    atPoint = None;
    refusal = Refusal::None;
    blamed.clear();
    // A sleeping puzzle that is just lighting up counts as resetting too, but goes on answering
    // that it is asleep.
    if (solved || (puzzleEnabled && resetting)) return;
    // A point stays the nearest for a moment after it is linked, when a snap no longer links it.
    if (eligible && !At(rayPoints, closest).IsConnected()) {
        atPoint = closest;
        if (!ClosesWrongly(closest)) return;
        refusal = Refusal::Unfinished;
        // The result lies in a buffer that the next call of WrongPoints overwrites, so it is
        // copied.
        const std::span<const int> wrong = WrongPoints(ChainWith(closest));
        blamed.assign(wrong.begin(), wrong.end());
        return;
    }
    const int here = NearestInReach();
    // The end that she holds says by its glow that it is linked.
    if (here == None || here == LastPoint()) return;
    atPoint = here;
    // The order decides where several hold: a linked point of a sleeping puzzle is Asleep, not
    // Linked.
    refusal = !puzzleEnabled                      ? Refusal::Asleep
              : At(rayPoints, here).IsConnected() ? Refusal::Linked
              : !HasChain()                       ? Refusal::NotAnEnd
                                                  : Refusal::TooFar;
}

// Unlike NearestPoint, it counts linked points and those too far from the chain, and changes
// nothing. The distance is compared first, since Reaches measures the whole box again.
int RayPuzzle::NearestInReach() const {
    const Vector3 body = target->Position();
    int nearest = None;
    float best = Math::Highest;
    for (int i = 0; i < pointCount; ++i) {
        const float distance = DistanceSquared(At(rayPoints, i).Pos(), body);
        if (distance < best && Reaches(i, body)) nearest = i, best = distance;
    }
    return nearest;
}

/// True if the player has pulled it too far.
bool RayPuzzle::UpdateLiveBeam() {
    const bool live = HasChain() && !solved && !resetting;
    // Keeps last frame's answer while storing this one's, so the beam is set up only in the frame
    // in which it comes alive.
    const bool wasLive = std::exchange(activePlayerRay, live);
    if (!live) return false;

    const Vector3 from = At(rayPoints, LastPoint()).Pos();
    if (!wasLive) LiveBeam().Init(from, target->Position());
    return LiveBeam().UpdateRayMesh(from, target->Position(), &rayMesher, false);
}

/// Points can be carried off. A link breaks where it reaches no farther.
void RayPuzzle::RipOverstretchedLink() {
    const auto ripped =
        std::ranges::find_if(lines, [](const Connection& link) { return link.TooFarApart(stuff->maxSqr()); });
    if (ripped == lines.end()) return;
    const Vector3 from = ripped->a->Pos();
    // Where a beam of full length would have ended: with a greatest length of 10 and the far point
    // carried off to 12, the flash shows 10 from the near one.
    ShowBreak(from + Normalized(ripped->b->Pos() - from) * stuff->maxDist);
    Lose(Mishap::CarriedOff);
    Log::Info("Golem let's it rip!");
}

// With a chain in hand, a snap that can link nothing costs the chain; without one it only records
// and flashes why. A snap at the goal of a wrong chain still links, and JudgeChain then has it
// taken back.
void RayPuzzle::PlayerControllerOnOnPlayerSpellSend(bool isButterflys) {
    if (isButterflys || solved) return;
    if (CanLinkClosest()) {
        ButtonPress(HasChain(), LastPoint());
    } else if (HasChain()) {
        Lose(Mishap::ThinAir);
        Log::Info("Player tried to connect Puzzle in thin Air");
    } else {
        Refusal why = RefusalHere();
        if (why == Refusal::None) why = RefusalShortOfReach();
        if (why != Refusal::None) Record({Mishap::None, why});
        FlashRefusal();
    }
}

RayPuzzle::Refusal RayPuzzle::RefusalHere() const {
    if (atPoint != None) return refusal;
    // JudgeSnapHere leaves `atPoint` at None by the end that she holds, so that case is asked for
    // here.
    return BesideHeldEnd() ? Refusal::Linked : Refusal::None;
}

// For a snap that fell short of every point: with a detection range of 6 it looks as far as 6 + 8
// = 14. It keeps silent when SnapTarget has an answer of its own. The caller asks only when there
// is no chain, so a point that is not an end could not be linked from nearer either.
RayPuzzle::Refusal RayPuzzle::RefusalShortOfReach() const {
    if (resetting || SnapTarget::Judge().answer != SnapTarget::Answer::None) return Refusal::None;
    const Vector3 body = target->Position();
    const float near = stuff->detectionRange + NearMiss;
    int nearest = None;
    float best = near * near;
    for (int i = 0; i < pointCount; ++i) {
        const float distance = SquaredReach(At(rayPoints, i).Pos(), body);
        if (distance < best) nearest = i, best = distance;
    }
    if (nearest == None) return Refusal::None;
    return !puzzleEnabled                         ? Refusal::Asleep
           : !At(rayPoints, nearest).IsTerminal() ? Refusal::NotAnEnd
                                                  : Refusal::OutOfReach;
}

// The count goes up even if the same lapse comes twice in a row, so the second can still be told
// from the first.
void RayPuzzle::Record(Lapse what) {
    lapse = what;
    ++lapses;
}

// Shows what JudgeSnapHere found. A refusal from RefusalShortOfReach leaves `atPoint` at None, so
// it is recorded but flashes nothing. For TooFar the held end glows as well, to show both ends of
// the gap.
void RayPuzzle::FlashRefusal() {
    if (atPoint == None && BesideHeldEnd()) {
        return marks.Flash(At(rayPoints, LastPoint()).Pos(), stuff->barred, RayMesher::Mark::Barred);
    }
    if (atPoint == None || refusal == Refusal::None) return;
    const Color color = refusal == Refusal::Asleep ? stuff->asleep : stuff->barred;
    marks.Flash(At(rayPoints, atPoint).Pos(), color, RayMesher::Mark::Barred);
    if (refusal == Refusal::TooFar) marks.Flash(At(rayPoints, LastPoint()).Pos(), color, RayMesher::Mark::Glow);
}

void RayPuzzle::PlayerControllerOnOnPlayerButterflyChange() {
    // Only a beam in her hand is lost, so a solved chain or one being taken back is left alone.
    if (activePlayerRay) Lose(Mishap::Swarm);
}

// Links `closest`, which the caller must have set, and returns true while the chain still goes on.
// False means that nothing was linked or that the goal was reached. The sound comes before the
// checks, so it plays even if nothing is linked.
bool RayPuzzle::ButtonPress(bool alreadyConnected, int last) {
    RayPuzzleSounds::PlayConnectionSound();
    // A point stays pickable for a moment after it is linked. Linking it again would use up more beams than there are.
    if (closest == None || closest == last || At(rayPoints, closest).IsConnected()) return false;

    RayPoint& point = At(rayPoints, closest);
    if (alreadyConnected) {
        lines.push_back({&At(rayPoints, last), &point});
        // Until the line above this was the live beam; now it belongs to the new link.
        At(beams, lines.size() - 1).Settle(Distance(At(rayPoints, last).Pos(), point.Pos()));
    } else if (lines.empty()) {
        // The first point makes no link. It only settles which end is the goal: the other one.
        startedWithEnd = point.end;
    }
    // This is already the next beam. UpdateLiveBeam sets one up only when none was live the frame
    // before, so each later one has to be started here.
    LiveBeam().Init(point.Pos(), target->Position());
    connection.push_back(closest);
    point.SetState(true, stuff->pointMaterials, true);

    const bool atGoal = startedWithEnd ? point.start : point.end;
    if (atGoal) JudgeChain();
    return !atGoal;
}

bool RayPuzzle::IsSolution(std::span<const int> chain) const {
    const auto isPoint = [this](Ref<Transform> wanted, int index) {
        return At(rayPoints, index).SameTransform(wanted);
    };
    // A solution of two points names only the ends: the chain must link every point, in whatever
    // order, and stop at one of them.
    if (solution.size() == 2) {
        return CountOf(chain) == pointCount &&
               (isPoint(solution[0], chain.back()) || isPoint(solution[1], chain.back()));
    }
    // Otherwise the order counts, from either side: for A B C D, the chain D C B A is right too.
    // The size is compared first because std::equal reads as many points from the chain as the
    // solution has.
    return chain.size() >= solution.size() && (std::equal(solution.begin(), solution.end(), chain.begin(), isPoint) ||
                                               std::equal(solution.rbegin(), solution.rend(), chain.begin(), isPoint));
}

// False for any point but the goal, since the chain is judged only there.
bool RayPuzzle::ClosesWrongly(int point) const {
    const RayPoint& candidate = At(rayPoints, point);
    if (!HasChain() || candidate.IsConnected() || !(startedWithEnd ? candidate.start : candidate.end)) return false;
    return !IsSolution(ChainWith(point));
}

// Writes to a shared buffer, so the span holds only until the next call.
std::span<const int> RayPuzzle::ChainWith(int point) const {
    nextChain.assign(connection.begin(), connection.end());
    nextChain.push_back(point);
    return nextChain;
}

void RayPuzzle::JudgeChain() {
    solved = IsSolution(connection);
    Log::Info("{}", solved ? "Solution is valid!" : "Solution is Invalid");
    if (!solved) return Lose(Mishap::WrongChain);

    if (enableThis) enableThis->SetActive(true);
    if (sendFinishEvent) sendFinishEvent->SendEvent("FINISHED");
    // NearestPoint no longer runs once the puzzle is solved, so nothing else would clear these.
    for (RayPoint& point : rayPoints) point.closeEnough = false;
}

// The chain must not be empty, and the span holds only until the next call. For a solution of two
// points these are the points left out. Otherwise it is the first point out of order, and none
// after it: for A B C D, the chain D B A is read backwards against D C B A, and only B is named.
std::span<const int> RayPuzzle::WrongPoints(std::span<const int> chain) const {
    wrongPoints.clear();
    if (solution.size() == 2) {
        for (int i = 0; i < pointCount; ++i) {
            if (std::ranges::find(chain, i) == chain.end()) wrongPoints.push_back(i);
        }
        return wrongPoints;
    }
    const bool forward = At(rayPoints, chain.front()).SameTransform(solution.front());
    for (std::size_t i = 0; i < chain.size() && i < solution.size(); ++i) {
        const Ref<Transform>& wanted = forward ? solution[i] : solution[solution.size() - 1 - i];
        if (!At(rayPoints, chain[i]).SameTransform(wanted)) {
            wrongPoints.push_back(chain[i]);
            break;
        }
    }
    return wrongPoints;
}

void RayPuzzle::ResetAnimTouch() {
    if (!solved) Lose(Mishap::TakenBack);
}

// Reads the refusal and the chain's end before the reset starts, since the reset clears both.
// Taking a chain back on purpose is not recorded as a lapse.
void RayPuzzle::Lose(Mishap why) {
    if (!HasChain()) return;
    mishap = why;
    if (why != Mishap::TakenBack) Record({why, why == Mishap::ThinAir ? RefusalHere() : Refusal::None});
    const Vector3 body = target->Position(), end = At(rayPoints, LastPoint()).Pos();
    switch (why) {
        // She may already stand beyond the beam's greatest length, so the break shows at that
        // length on the way to her, not at her body.
        case Mishap::Overstretched: SnapLiveBeam(end + Normalized(body - end) * stuff->maxDist); break;
        case Mishap::ThinAir:
            SnapLiveBeam(body);
            FlashRefusal();
            break;
        case Mishap::Swarm: SnapLiveBeam(body); break;
        case Mishap::WrongChain:
            for (const int point : WrongPoints(connection)) {
                marks.Flash(At(rayPoints, point).Pos(), stuff->barred, RayMesher::Mark::Barred);
            }
            break;
        default: break;
    }
    // The whole chain goes red as it is taken back.
    for (std::size_t i = 0; i < lines.size(); ++i) At(beams, i).broken = true;
    StartReset();
}

void RayPuzzle::ShowBreak(Vector3 at) {
    marks.Flash(at, stuff->strained, RayMesher::Mark::Glow);
    marks.Flash(at, stuff->strained, RayMesher::Mark::Ring, BreakRingSeconds);
}

void RayPuzzle::SnapLiveBeam(Vector3 at) {
    ShowBreak(at);
    if (!activePlayerRay) return;
    // A copy, so that it can draw back on its own while the chain's beams are switched off and
    // used again.
    snapped = LiveBeam();
    snapped->broken = true;
    snappedFrom = At(rayPoints, LastPoint()).Pos();
    snappedAt = at;
    snappedLeft = SnapBackSeconds;
}

void RayPuzzle::DrawSnapped() {
    if (!snapped) return;
    snappedLeft -= Time::Delta();
    if (snappedLeft <= 0) return snapped.reset();
    // The share of time left falls from 1 to 0, so the end runs from the break back to the point.
    // With 0.225 of the 0.45 seconds left it is halfway.
    const Vector3 end = Lerp(snappedFrom, snappedAt, Math::SmoothStep(snappedLeft / SnapBackSeconds));
    snapped->UpdateRayMesh(snappedFrom, end, &rayMesher, false);
}

void RayPuzzle::StartReset() {
    if (HasChain()) StartRoutine(PuzzleResetAnim());
}

// Takes the links back from the newest to the oldest, with a wait after each: three links take 3 *
// 0.233 = 0.7 seconds. They are only switched off here and stay in `lines` until ResetPuzzle,
// which is why the index is counted down by `undone`. A chain of one point has no link and is
// cleared without a wait.
Routine RayPuzzle::PuzzleResetAnim() {
    RayPuzzleSounds::PlayPuzzleFailSound();
    Refactor::InputHandler::DoVibration(FailRumble, FailRumbleSeconds, false);
    resetting = true;
    ShakePlantsAround(At(rayPoints, LastPoint()).Pos());

    // Another reset may empty the chain during any wait, so it is counted afresh each time.
    for (std::size_t undone = 0; undone < lines.size(); ++undone) {
        const std::size_t link = lines.size() - 1 - undone;
        lines[link].ResetB(At(beams, link), stuff->pointMaterials);
        co_await Seconds{SecondsPerUnlink};
    }
    ResetPuzzle();
    resetting = false;
}

// Clears the chain at once, with no animation, and also wakes a sleeping puzzle.
void RayPuzzle::ResetPuzzle() {
    for (RayPoint& point : rayPoints) point.SetState(false, stuff->pointMaterials, true);
    connection.clear();
    lines.clear();
    puzzleEnabled = true;
    solved = false;
}

// Only waking can be animated; `playAnim` means nothing when the puzzle is put to sleep. Linked
// points stay linked either way.
void RayPuzzle::EnablePuzzle(bool active, bool playAnim) {
    if (active && playAnim) {
        StartRoutine(EnablePuzzleAnim());
        return;
    }
    for (RayPoint& point : rayPoints) point.SetState(point.connected, stuff->pointMaterials, active);
    puzzleEnabled = active;
}

Routine RayPuzzle::EnablePuzzleAnim() {
    // Keeps points from being picked while they light up, even if the puzzle was awake before. A
    // sleeping one counts as awake only after the last point is lit, so ten points take 1 second.
    resetting = true;
    for (RayPoint& point : rayPoints) point.SetState(point.connected, stuff->pointMaterials, false);
    for (int i = 0; i < pointCount; ++i) {
        RayPoint& point = At(rayPoints, reverseEnableAnim ? pointCount - 1 - i : i);
        point.SetState(point.connected, stuff->pointMaterials, true);
        co_await Seconds{SecondsPerLight};
    }
    puzzleEnabled = true;
    resetting = false;
}

void RayPuzzleSounds::Describe(TypeBuilder<RayPuzzleSounds>& type) {
    type.Field("pointConnect", &RayPuzzleSounds::pointConnect);
    type.Field("puzzleFail", &RayPuzzleSounds::puzzleFail);
}

// Does nothing where there is no instance or no emitter was set, so a puzzle also works without
// its sounds.
void RayPuzzleSounds::PlayConnectionSound() {
    if (Inst && Inst->pointConnect) Inst->pointConnect->Play();
}

void RayPuzzleSounds::PlayPuzzleFailSound() {
    if (Inst && Inst->puzzleFail) Inst->puzzleFail->Play();
}
