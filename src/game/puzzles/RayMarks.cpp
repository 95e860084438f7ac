#include "game/puzzles/RayMarks.h"

#include <algorithm>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/puzzles/RayPuzzle.h"
#include "game/puzzles/RayStuff.h"

using namespace engine;

namespace {

/// Sizes, as shares of `RayMesher`'s ring: the ring of a snap that links, which breathes by `LinksBreath`, that of a
/// point that the beam can reach next, the glow of a linked point and that of the end she holds.
constexpr float LinksSize = 2.5f, LinksBreath = 0.2f, NextSize = 2.1f, LinkedSize = 2.4f, HeldSize = 2.8f,
                HeldBreath = 0.5f;
constexpr float NextAlpha = 0.55f, LinkedAlpha = 0.8f;
/// The small barred ring of a point that makes a chain at its goal wrong.
constexpr float BlamedAlpha = 0.7f;
/// With an empty chain, while she is at a point that cannot begin it, the ends that can call to her.
constexpr float CallingAlpha = 0.9f;
constexpr float BreathsPerSecond = 1.2f;
constexpr float BarFadeIn = 8, BarFadeOut = 6;  ///< Of a barred ring, in a second.
/// A point that has moved by more than this in a frame is being carried, until it has been still for `RestSeconds`.
constexpr float Moved = 0.05f, RestSeconds = 0.5f;
constexpr float FlashGrowth = 1.4f;  ///< A flash ends this much larger than it began.
/// Before her, the marks at a point keep this share of their opacity within about the outer edge of a snap's ring or a
/// barred one, and come back over this much further out.
constexpr float SeenThrough = 0.25f, CoverRadius = 4, CoverFade = 2;

Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

}  // namespace

void RayMarks::MakeRoom(int points) {
    flares.reserve(static_cast<std::size_t>(MostFlares(points)));
    barred.resize(static_cast<std::size_t>(points));
}

void RayMarks::Flash(Vector3 at, Color color, RayMesher::Mark mark, float seconds) {
    flares.push_back({at, color, mark, seconds, seconds});
}

void RayMarks::Draw(RayPuzzle& puzzle, RayMesher& mesher, Vector3 eye, Vector3 up) {
    barred.resize(puzzle.rayPoints.size());
    const float breath = 0.5f + 0.5f * std::sin(Time::Now() * BreathsPerSecond * Math::Tau);
    for (int i = 0; i < CountOf(puzzle.rayPoints); ++i) {
        const int first = mesher.VertexCount();
        DrawPoint(puzzle, i, breath, mesher, eye, up);
        // A glow fills its ring, and a barred ring is crossed: either hides her. A plain ring leaves her in sight.
        const float clear = Clearance(At(puzzle.rayPoints, i).Pos(), eye);
        for (const auto mark : {RayMesher::Mark::Barred, RayMesher::Mark::Glow}) mesher.FadeMarks(mark, first, clear);
    }
    DrawFlares(mesher, eye, up);
}

/// A mark covers her middle while its own middle lies within its radius of the line from the camera to hers, at its own
/// distance; it shows fully again a little beyond that.
float RayMarks::Clearance(Vector3 at, Vector3 eye) {
    const Ref<Transform> her = RayPuzzle::target;
    if (!her) return 1;
    const Vector3 toHer = her->Position() - eye, toMark = at - eye;
    const float far = Length(toHer);
    if (far <= 0) return 1;
    const Vector3 way = toHer / far;
    const float along = Dot(toMark, way);
    if (along <= 0 || along >= far) return 1;
    const float off = Length(toMark - way * along);
    return Math::Lerp(SeenThrough, 1, Math::InverseLerp(CoverRadius, CoverRadius + CoverFade, off));
}

void RayMarks::DrawPoint(RayPuzzle& puzzle, int index, float breath, RayMesher& mesher, Vector3 eye, Vector3 up) {
    const RayStuff& stuff = *RayPuzzle::stuff;
    RayPuzzle::RayPoint& point = At(puzzle.rayPoints, index);
    const Vector3 at = point.Pos();
    Bar& bar = At(barred, index);
    bar.still = Distance(at, std::exchange(bar.seenAt, at)) > Moved ? 0 : bar.still + Time::Delta();
    const bool here = puzzle.atPoint == index, refused = here && puzzle.refusal != RayPuzzle::Refusal::None;
    const bool live = !puzzle.connection.empty() && !puzzle.solved && !puzzle.resetting;
    const bool blamed = std::ranges::find(puzzle.blamed, index) != puzzle.blamed.end();
    if (blamed) mesher.ShowRing(at, eye, up, WithAlpha(stuff.barred, BlamedAlpha), NextSize, RayMesher::Mark::Barred);

    if (point.IsConnected()) {
        const bool held = live && index == puzzle.connection.back();
        // From the end she holds, a point that she is at is too far: both say so.
        const bool tooFar = held && puzzle.refusal == RayPuzzle::Refusal::TooFar;
        const Color glow = tooFar ? stuff.barred : stuff.yellow;
        const float alpha = held ? LinkedAlpha + (1 - LinkedAlpha) * breath : LinkedAlpha;
        mesher.ShowRing(at, eye, up, WithAlpha(glow, alpha), held ? HeldSize + HeldBreath * breath : LinkedSize,
                        RayMesher::Mark::Glow);
    } else if (!blamed && !here && puzzle.CanPick(index) && !puzzle.ClosesWrongly(index)) {
        const bool calling = puzzle.refusal == RayPuzzle::Refusal::NotAnEnd;
        const float alpha = calling ? NextAlpha + (CallingAlpha - NextAlpha) * breath : NextAlpha;
        mesher.ShowRing(at, eye, up, WithAlpha(stuff.yellow, alpha), NextSize);
    }

    const float links = point.GetAlpha(here && !refused);
    if (links > 0) mesher.ShowRing(at, eye, up, WithAlpha(stuff.yellow, links), LinksSize + LinksBreath * breath);

    const bool showsBar = refused && bar.still >= RestSeconds;
    bar.shown = Math::Clamp01(bar.shown + (showsBar ? BarFadeIn : -BarFadeOut) * Time::Delta());
    if (refused) bar.color = puzzle.refusal == RayPuzzle::Refusal::Asleep ? stuff.asleep : stuff.barred;
    if (bar.shown > 0)
        mesher.ShowRing(at, eye, up, WithAlpha(bar.color, bar.shown), LinksSize, RayMesher::Mark::Barred);
}

void RayMarks::DrawFlares(RayMesher& mesher, Vector3 eye, Vector3 up) {
    for (Flare& flare : flares) {
        flare.left -= Time::Delta();
        const float age = 1 - Math::Ratio(Math::Max(flare.left, 0), flare.seconds);
        mesher.ShowRing(flare.at, eye, up, WithAlpha(flare.color, 1 - Math::Square(age)),
                        LinksSize * (1 + FlashGrowth * Math::SmoothStep(age)), flare.mark);
    }
    std::erase_if(flares, [](const Flare& flare) { return flare.left <= 0; });
}
