#include "game/puzzles/RayBeam.h"

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/puzzles/Bezier.h"
#include "game/puzzles/RayMesher.h"
#include "game/puzzles/RayStuff.h"

using namespace engine;

namespace {

constexpr int SpringStepsPerSecond = 200;
constexpr int SpareSprings = 4;  ///< The curve looks two springs past the segment that it is in.
constexpr float Stiffness = 1.7f;
constexpr float Sag = 0.5f;
constexpr float PointSpacing = 2;  ///< Along the centre line.
constexpr float GrowRate = 4, FadeRate = 8;
constexpr float WidthTimesDistance = 35;  ///< Half the ribbon's width, times its distance from the camera.
/// A beam strains once it is pulled past this share of its reach, or past its length as a link if that is more.
constexpr float StrainsFrom = 0.5f;
/// Beyond this strain it flickers, faster than the eye can follow a twist, down to this share of its light.
constexpr float FlickersFrom = 0.75f, FlickerDepth = 0.45f, FlickerRate = 38;

float RandomPhase() { return Random::Global().Range(0, 100000); }

float SignedNoise(float phase) { return 2 * Math::PerlinNoise(phase, 0.2f) - 1; }

float FifthPower(float value) { return Math::Square(Math::Square(value)) * value; }

/// How freely a spring hangs at this share of the beam's length. Toward the end they are drawn onto the line.
float Slack(float along) { return 1 - Math::Square(Math::Clamp01((along - 0.5f) * 2)); }

}  // namespace

RayBeam::RayBeam(float longest) : t(RandomPhase()), t2(RandomPhase()), looseUntil(StrainsFrom), maxLength(longest) {
    if (!stuff) stuff = RayStuff::Load();
    const auto springs = static_cast<std::size_t>(Math::CeilToInt(maxLength / forceStep) + SpareSprings);
    forces.resize(springs, Forces::Vector3Force(SpringStepsPerSecond).SetSpeed(10).SetDamp(2));
    pts.resize(springs);
    // Both ends, and a point at each spacing between, which adding up the spacings may overshoot by one.
    mostPoints = static_cast<int>(maxLength / PointSpacing) + 3;
    basePts.reserve(static_cast<std::size_t>(mostPoints));
    baseCl.reserve(static_cast<std::size_t>(mostPoints));
}

bool RayBeam::Init(Vector3 start, Vector3 end) {
    completion = 0;
    active = true;
    broken = false;
    Settle(Distance(start, end));
    return UpdateRayMesh(start, end, nullptr, true);
}

void RayBeam::Settle(float length) { looseUntil = Math::Max(StrainsFrom, Math::Ratio(length, maxLength)); }

bool RayBeam::UpdateRayMesh(Vector3 start, Vector3 end, RayMesher* mesher, bool init) {
    CamUpdate();
    const float distance = Distance(start, end), length = Math::Min(distance, maxLength);
    const Span span{start, Normalized(end - start), length, Math::Ratio(length, maxLength)};
    MoveSprings(span, init);
    strain = Math::InverseLerp(looseUntil, 1, span.stretch);
    if (init) return false;

    Animate(span);
    TraceCentreLine(span, end);
    if (mesher) AddRibbon(*mesher);
    return distance > maxLength;
}

void RayBeam::CamUpdate() {
    if (!camTransform) camTransform = Camera::Main()->GetTransform();
    if (camFrame == Time::FrameCount()) return;
    camFrame = Time::FrameCount();
    cam = camTransform->Position();
}

Vector3 RayBeam::GetOffset(Vector3 forward, Vector3 right, float a, float b, float multi) {
    return Quaternion::AngleAxis(SignedNoise(a) * 360, forward) * right * (multi * SignedNoise(b));
}

void RayBeam::MoveSprings(const Span& span, bool init) {
    const Vector3 sag = Vector3::Down * (Sag * (1 - Math::Square(span.stretch)) * Time::Delta());
    const float damping = (1 - 0.75f * span.stretch) * Stiffness;
    for (std::size_t i = 0; i < forces.size(); ++i) {
        const float along = static_cast<float>(i) * forceStep;
        const float slack = i == 0 ? 0 : Slack(Math::Ratio(along, span.length));
        const Vector3 onLine = span.start + span.direction * along;

        Forces::Vector3Force& spring = forces[i];
        if (init) spring.SetForce({}).SetValue(onLine);
        spring.SetSpeed((40 - 16 * slack) * Stiffness).SetDamp(damping * (4 - slack)).AddForce(sag * slack);
        pts[i] = Lerp(spring.Update(onLine, Time::Delta()), onLine, 1 - slack);
    }
    pts.front() = span.start;
}

void RayBeam::Animate(const Span& span) {
    completion = Math::Clamp01(completion + Time::Delta() * (active ? GrowRate : -FadeRate));
    // A beam that is about to break trembles faster.
    const float seconds = Time::Delta() * (1 + 3 * FifthPower(span.stretch));
    t += stuff->spin.x * seconds;
    t2 += stuff->morph.x * seconds;
}

void RayBeam::TraceCentreLine(const Span& span, Vector3 end) {
    constexpr float ControlWeight = forceStep / 2.4f, SwingAtEnds = 0.45f;
    const Vector3 spin = stuff->spin;
    const Vector2 morph = stuff->morph;
    const Vector3 swing = Vector3::Right * ((1 - FifthPower(span.stretch)) * spin.z);

    basePts.assign(1, pts.front());
    baseCl.assign(1, 1);
    for (float along = PointSpacing; along <= span.length; along += PointSpacing) {
        const auto segment = static_cast<std::size_t>(along / forceStep);
        const Vector3 a = pts[segment], b = pts[segment + 1];
        const Vector3 before = segment == 0 ? a + (a - b) : pts[segment - 1];
        const float within = (along - static_cast<float>(segment) * forceStep) / forceStep;
        const Bezier::Placement place =
            Bezier::Get_BezierPlacement(within, a, b, Bezier::ControlPoint(a, before, b, ControlWeight),
                                        Bezier::ControlPoint(b, pts[segment + 2], a, ControlWeight));

        const float middle = 1 - std::abs((along / span.length - 0.5f) * 2);
        const Vector3 offset = GetOffset(place.rot * Vector3::Forward, place.rot * swing, t + along * spin.y,
                                         t2 + along * morph.y, Math::SmoothStep(SwingAtEnds, 1, middle));
        basePts.push_back(place.pos + offset);
        baseCl.push_back(middle);
    }
    basePts.push_back(end);
    baseCl.push_back(1);
}

Vector3 RayBeam::TangentAt(std::size_t index) const {
    const auto leaving = [this](std::size_t from) { return Normalized(basePts[from + 1] - basePts[from]); };
    if (index == 0) return leaving(0);
    if (index + 1 == basePts.size()) return leaving(index - 1);
    return (leaving(index - 1) + leaving(index)) / 2;
}

/// It reddens as it strains, and flickers toward its limit, so that a player sees how near it is to snapping.
void RayBeam::AddRibbon(RayMesher& mesher) const {
    const Color red = stuff->red, yellow = stuff->yellow;
    const float hot = broken ? 1 : Math::SmoothStep(strain);
    const float flicker = FlickerDepth * Math::InverseLerp(FlickersFrom, 1, broken ? 0 : strain) *
                          (0.5f + 0.5f * std::sin(Time::Now() * FlickerRate));
    const float alpha = completion * (1 - flicker);
    const auto count = static_cast<float>(basePts.size());
    for (std::size_t i = 0; i < basePts.size(); ++i) {
        const Vector3 point = basePts[i];
        const float distance = Distance(point, cam);
        const Vector3 side = Normalized(Cross((point - cam) / distance, TangentAt(i)));
        const Vector3 halfWidth = side * Math::Ratio(WidthTimesDistance, distance);
        Color color = Lerp(Lerp(red, yellow, baseCl[i] + 0.25f), stuff->strained, hot);
        color.a = static_cast<float>(i) / count < completion ? alpha : 0;

        const int v = mesher.VertexCount();
        mesher.AddVert(point + halfWidth, {0, 0}, color);
        mesher.AddVert(point - halfWidth, {1, 0}, color);
        if (i > 0) mesher.tri.insert(mesher.tri.end(), {v, v - 1, v - 2, v, v + 1, v - 1});
    }
}
