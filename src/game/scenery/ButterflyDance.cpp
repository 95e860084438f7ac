/*
 * Reads point shapes from binary assets and flies the swarm from one to the next. Set-up parses
 * the shapes and sizes the swarm; a routine then picks the next shape and moves the blend, while
 * the update, called by the base class, places each butterfly between its two points. Routine and
 * update meet in the two shape indices and the blend.
 */
#include "game/scenery/ButterflyDance.h"

#include "engine/assets/Asset.h"
#include "engine/input/Input.h"
#include "engine/types/TypeBuilder.h"
#include "game/scenery/SetUp.h"

using namespace engine;

namespace {

constexpr float MorphsPerSecond = 0.3f, HoldsPerSecond = 0.7f;

}  // namespace

void ButterflyDance::Describe(TypeBuilder<ButterflyDance>& type) {
    type.Base<ButterflyShape>();
    type.Field("shapes", &ButterflyDance::shapes);
}

std::vector<Vector3> ButterflyDance::ReadShape(std::string_view bytes) {
    static_assert(std::endian::native == std::endian::little && sizeof(Vector3) == 12);
    std::int32_t count = -1;
    if (bytes.size() >= sizeof count) std::memcpy(&count, bytes.data(), sizeof count);
    // A size under four bytes leaves the count at -1, so the first test fails before the
    // subtraction can wrap. Two points need 4 + 24 bytes; with 27 the division gives 1 and the
    // file is refused.
    Need(count >= 0 && std::cmp_less_equal(count, (bytes.size() - sizeof count) / sizeof(Vector3)),
         "shape files that hold as many points as they say");

    std::vector<Vector3> points(count);
    bytes.remove_prefix(sizeof count);
    for (Vector3& point : points) {
        std::memcpy(&point, bytes.data(), sizeof point);
        bytes.remove_prefix(sizeof point);
        Need(std::isfinite(point.x + point.y + point.z), "shape files whose points are numbers");
        point.x = -point.x;
    }
    return points;
}

int ButterflyDance::Init() {
    Need(!shapes.empty(), "a shape");
    int count = std::numeric_limits<int>::max();
    for (const auto& shape : shapes) count = std::min(count, CountOf(pts.emplace_back(ReadShape(shape->text))));
    offset = Random::Global().Value();
    // With a single shape, the search for a different one in `Dance` would never end.
    if (pts.size() > 1) StartRoutine(Dance());
    return count;
}

Routine ButterflyDance::Dance() {
    co_await Seconds{offset};
    while (true) {
        lastShape = currentShape;
        while (currentShape == lastShape) currentShape = Random::Global().RangeInt(0, CountOf(pts));

        float t = 0;
        while (t < 1) {
            t += Time::Delta() * MorphsPerSecond;
            shapeLerp = Math::SmoothStep(Math::SmoothStep(Math::SmoothStep(t)));
            co_await NextFrame();
        }
        // Carries the overshoot of the morph into the hold, which lasts about 1.4 seconds after a
        // morph of 3.3.
        for (t -= 1; t < 1; t += Time::Delta() * HoldsPerSecond) co_await NextFrame();
    }
}

void ButterflyDance::OnFrame() {
    if (!pts.empty() && Input::GetKeyDown(KeyCode::Alpha7)) currentShape = (currentShape + 1) % CountOf(pts);
}

void ButterflyDance::UpdateSwarmies() {
    const Transform& transform = GetTransform();
    const float swing = std::sin(Time::Real() * 0.8f + offset * 133) * 30 + 180;
    const Matrix4 toWorld =
        Matrix4::Compose(transform.Position(), transform.Rotation() * Quaternion::AngleAxis(swing, Vector3::Up),
                         Vector3::One * transform.LocalScale().x);
    // Zero at either shape and 1 halfway: a blend of 0.25 gives 1 - 0.25 = 0.75, so they stray
    // most in mid-morph.
    const float free = 1 - Math::Square(2 * shapeLerp - 1);
    for (int i = 0; i < Count(); ++i) {
        Swarmies[i].DanceUpdate(toWorld.TransformPoint(Lerp(pts[lastShape][i], pts[currentShape][i], shapeLerp)), free);
        posRotRands[i] = Swarmies[i].PosRotRand();
    }
}
