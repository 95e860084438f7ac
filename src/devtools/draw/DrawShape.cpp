/*
 * Lends out line shapes from fixed pools and takes them back once their last frame has passed.
 * `Get` picks a pool by capacity, stamps the shape with the current frame and queues it; the
 * setters then write its points in place or change its whole chain. The pools and the queue live
 * in one `Set` behind `Pool::current`, so until `SetPooling` turns it on `Get` has only
 * `NullShape` to give. After `NoteRender`, the next `Get` sweeps out the expired shapes.
 */
#include "devtools/draw/DrawShape.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/extensions/ColorExt.h"
#include "core/extensions/VectorExt.h"
#include "devtools/draw/Triangulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/types/Errors.h"

using namespace engine;

ReusableMesh::ReusableMesh(int maxPoints) {
    verts.reserve(maxPoints);
    cols.reserve(maxPoints);
    tris.reserve(3 * maxPoints);
}

void ReusableMesh::FillThis(std::span<const Vector3> points, int pointCount, Color color, float alpha,
                            bool triangulate) {
    // Leaves out the closing point, which repeats the first: a square given as five points has a
    // count of 4.
    const int count = Math::ClampInt(pointCount - 1, 0, CountOf(points));
    verts.assign(points.begin(), points.begin() + count);
    if (triangulate) {
        tris = Triangulator::Fill(points, count);
    } else {
        verts.insert(verts.begin(), std::accumulate(verts.begin(), verts.end(), Vector3()) / static_cast<float>(count));
        tris.clear();
        // Vertex 0 is the middle and the outline starts at 1, so the modulo closes the fan: a
        // count of 4 gives (0,1,2), (0,2,3), (0,3,4) and (0,4,1).
        for (int i = 1; i <= count; ++i) tris.insert(tris.end(), {0, i, i % count + 1});
    }
    cols.assign(verts.size(), Color32::From(ColorExt::A(color, alpha)));
    used = true;
}

/// Shapes of one capacity. All of their memory is reserved at once, but a shape is only built when it is first
/// needed, so the pages of the rest are never touched.
class DrawShape::Pool {
public:
    const char* name;
    const int capacity;

    Pool(const char* poolName, int shapeCount, int pointsEach)
        : name(poolName),
          capacity(pointsEach),
          limit(shapeCount),
          storage(std::allocator<Vector3>().allocate(PointTotal())) {
        // `Take` hands out pointers into this vector, so it must not outgrow the reserve, or the
        // shapes in use would move.
        shapes.reserve(limit);
        spare.reserve(limit);
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() { std::allocator<Vector3>().deallocate(storage, PointTotal()); }

    /// Null when all are in use.
    DrawShape* Take() {
        if (!spare.empty()) {
            DrawShape* shape = spare.back();
            spare.pop_back();
            return shape;
        }
        if (shapes.size() == limit) return nullptr;
        Vector3* points = storage + shapes.size() * capacity;
        std::uninitialized_value_construct_n(points, capacity);
        DrawShape& shape = shapes.emplace_back();
        shape.points = points;
        shape.pool = this;
        return &shape;
    }

    void Return(DrawShape& shape) { spare.push_back(&shape); }

    struct Set;
    /// Null while drawing is off.
    static std::unique_ptr<Set> current;

private:
    std::size_t PointTotal() const { return limit * capacity; }

    // Has to be declared before `storage`, whose initializer reads it through `PointTotal`.
    std::size_t limit;
    Vector3* storage;
    std::vector<DrawShape> shapes;
    std::vector<DrawShape*> spare;
};

struct DrawShape::Pool::Set {
    // Ascending by capacity, since `Get` takes the first that fits. The last holds `MaxPoints`, so
    // that search always finds one.
    Pool pools[3] = {
        {"vectors", 100'000, 2}, {"points100", 100'000, 100}, {"points1000", 1000, Triangulator::MaxPoints}};
    std::vector<DrawShape*> shapeJobs;  ///< Oldest first, which is how they are drawn.
    bool cleanUp = false;               ///< There has been a render since the last clean-up.

    Set() { shapeJobs.reserve(pools[0].limit + pools[1].limit + pools[2].limit); }
};

std::unique_ptr<DrawShape::Pool::Set> DrawShape::Pool::current;
DrawShape DrawShape::NullShape;

// Either way the old `Set` goes with its shapes and points, so references from earlier calls of
// `Get` must not be used afterwards.
void DrawShape::SetPooling(bool on) { Pool::current = on ? std::make_unique<Pool::Set>() : nullptr; }

std::span<DrawShape* const> DrawShape::Queued() {
    return Pool::current ? std::span(Pool::current->shapeJobs) : std::span<DrawShape*>();
}

// `CleanUp` comes first because it lowers the flag raised here for the next `Get`. Pooling must be
// on.
void DrawShape::NoteRender() {
    CleanUp();
    Pool::current->cleanUp = true;
}

DrawShape& DrawShape::Get(int points) {
    Pool::Set* set = Pool::current.get();
    if (!set || points > Triangulator::MaxPoints) return NullShape;
    if (set->cleanUp) CleanUp();

    // 2 points go to "vectors", 3 to "points100" and 101 to "points1000". A larger pool does not
    // step in for an empty one.
    Pool& pool = *std::ranges::find_if(set->pools, [&](const Pool& candidate) { return points <= candidate.capacity; });
    DrawShape* shape = pool.Take();
    if (!shape) {
        Log::Info("No Shape in {}! - PointCount: {}", pool.name, points);
        return NullShape;
    }
    // A reused shape still holds its former points, so the caller has to write all of them.
    shape->pointCount = std::max(points, 0);
    shape->frame = Time::FrameCount();
    shape->queued = true;
    set->shapeJobs.push_back(shape);
    return *shape;
}

void DrawShape::CleanUp() {
    if (!Pool::current) return;
    auto& shapeJobs = Pool::current->shapeJobs;
    for (DrawShape* shape : shapeJobs) {
        // Also frees the rest of the chain. A shape freed that way may be met again in this loop,
        // but it is no longer queued, so `Reset` does nothing and it is not returned twice.
        if (shape->ShouldBeReset()) shape->Reset();
    }
    std::erase_if(shapeJobs, [](const DrawShape* shape) { return !shape->queued; });
    // A held head may outlive the rest of its chain, whose shapes go on to other users.
    for (DrawShape* shape : shapeJobs) {
        if (shape->subShape && !shape->subShape->queued) shape->subShape = nullptr;
    }
    Pool::current->cleanUp = false;
}

bool DrawShape::ShouldBeReset() const { return frame < Time::FrameCount(); }

// Stops at the first shape that is not queued, which also ends a ring. All but the points and the
// pool goes back to the defaults; the next link comes from the old value that the exchange
// returns.
void DrawShape::Reset() {
    for (DrawShape* shape = this; shape && shape->queued;) {
        DrawShape fresh;
        fresh.points = shape->points;
        fresh.pool = shape->pool;
        shape->pool->Return(*shape);
        shape = std::exchange(*shape, fresh).subShape;
    }
}

bool DrawShape::IsFilled() const {
    return fill > 0 && pointCount > 2 && vector3Ext::Closeish(points[0], points[pointCount - 1]);
}

template <class Change> DrawShape& DrawShape::OnChain(Change change) {
    // The count ends a chain that has been linked into a ring.
    std::size_t left = Queued().size();
    for (DrawShape* shape = this; shape && shape->queued && left-- > 0; shape = shape->subShape) change(*shape);
    return *this;
}

Vector3 DrawShape::operator[](int index) const { return index >= 0 && index < pointCount ? points[index] : Vector3(); }

DrawShape& DrawShape::SetSub(DrawShape& sub) {
    if (queued) subShape = sub.queued ? &sub : nullptr;
    return *this;
}

DrawShape& DrawShape::SetColor(Color newColor) {
    return OnChain([&](DrawShape& shape) { shape.color = newColor; });
}

// Changes the points as they are now, so it belongs after the calls that set them.
DrawShape& DrawShape::SetDepth(float z) {
    return OnChain([&](DrawShape& shape) {
        vectorArrayExt::SetZ(std::span(shape.points, shape.pointCount), 0, shape.pointCount, z);
    });
}

DrawShape& DrawShape::Fill(float alpha, bool hideLines) {
    return OnChain([&](DrawShape& shape) {
        if (hideLines) shape.color.a = 0;
        shape.fill = alpha;
    });
}

DrawShape& DrawShape::TriFill(float alpha, bool hideLines) {
    return Fill(alpha, hideLines).OnChain([](DrawShape& shape) { shape.triangulate = true; });
}

DrawShape& DrawShape::HoldFor(float seconds) {
    constexpr int LongestHold = 1 << 24;
    const int frames = Math::RoundToInt(static_cast<float>(Application::TargetFrameRate()) * seconds);
    // Adds to the last frame, so repeated calls add up. At a target of 60, half a second adds 30
    // frames; a negative product adds none.
    return OnChain([&](DrawShape& shape) { shape.frame += Math::ClampInt(frames, 0, LongestHold); });
}

DrawShape& DrawShape::ToScreen() {
    return OnChain([](DrawShape& shape) { shape.screenSpace = true; });
}

DrawShape& DrawShape::Set(int index, Vector3 point) {
    if (index >= 0 && index < pointCount) points[index] = point;
    return *this;
}

// Copying the first point to the last index closes an outline for `IsFilled`. A `from` out of
// range writes a zero vector.
DrawShape& DrawShape::Copy(int from, int to) { return Set(to, (*this)[from]); }

DrawShape& DrawShape::Reverse() {
    std::reverse(points, points + pointCount);
    return *this;
}

DrawShape& DrawShape::SetPoints(std::span<const Vector2> source) {
    return SetPoints([&](int i) { return Vector3{At(source, i).x, At(source, i).y, 0}; });
}

DrawShape& DrawShape::SetPoints(std::span<const Vector3> source) {
    return SetPoints([&](int i) { return At(source, i); });
}

namespace {

/// Up, turned about z by `share` of a full turn beyond `startAngle`.
Vector3 Spoke(float share, float startAngle = 0) {
    return Quaternion::Euler(0, 0, startAngle + 360 * share) * Vector3::Up;
}

// The last index counts as a full 1: five points give 0, 0.25, 0.5, 0.75 and 1, so a whole turn
// ends where it began.
float ShareOf(int index, int count) { return Math::Ratio(static_cast<float>(index), static_cast<float>(count - 1)); }

}  // namespace

DrawShape& DrawShape::SetCirclePoints(Vector3 midPoint, float radius) { return SetupScreenPoint(midPoint, radius, {}); }

DrawShape& DrawShape::SetupScreenPoint(Vector3 clipPos, float radius, Quaternion camRot) {
    return SetPoints([&](int i) { return clipPos + camRot * Spoke(-ShareOf(i, pointCount)) * radius; });
}

// The size of `bend` is the share of a full turn: with three points, 0.5 puts them 0, 90 and 180
// degrees past `angle`. With -0.5 each lies opposite, mirrored through `midPoint`.
DrawShape& DrawShape::SetArcPoints(Vector3 midPoint, float radius, float angle, float bend) {
    return SetPoints([&](int i) {
        return midPoint + Spoke(ShareOf(i, pointCount) * std::abs(bend), angle) * (Math::Sign(bend) * radius);
    });
}

// Even points lie on the inner radius, odd ones on the outer: a radius of 5 and a width of 2 give
// 4 and 6. The figure closes if `segments` equals the point count and is odd, so that the last
// point is an inner one too.
DrawShape& DrawShape::SetZappCirclePoints(Vector3 midPoint, float radius, float width, int segments, float angle) {
    const float inner = Math::Max(radius - width / 2, 0);
    return SetPoints(
        [&](int i) { return midPoint + Spoke(-ShareOf(i, segments), angle) * (i % 2 ? inner + width : inner); });
}
