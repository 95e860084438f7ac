// The descriptions of the maths types, and their short forms in data.

#include <fmt/core.h>

#include "engine/math/Curve.h"
#include "engine/math/Geometry.h"
#include "engine/types/Data.h"

namespace engine {
namespace {

/// Reads a record from an object, or from an array of between `fewest` and all of its fields.
template <class T> void ReadComponents(const Data& data, T& value, std::size_t fewest) {
    if (data.Raw().IsArray()) {
        if (data.Raw().Items().size() < fewest) data.Fail(fmt::format("expected {} numbers", fewest));
        // Clears the old value, so components missing from a short array get the type's defaults.
        // The object form skips this and keeps the fields it leaves out.
        value = {};
    }
    // Too many numbers are caught in here, by `ReadFieldsInOrder`.
    data.ReadFields(value);
}

void ReadVector2(const Data& data, Vector2& vector) {
    // A single number fills both axes: 2 stands for [2, 2].
    if (data.Raw().IsNumber()) vector = Vector2::One * data.As<float>();
    else ReadComponents(data, vector, 2);
}

void ReadVector3(const Data& data, Vector3& vector) {
    if (data.Raw().IsNumber()) vector = Vector3::One * data.As<float>();
    else ReadComponents(data, vector, 3);
}

void ReadQuaternion(const Data& data, Quaternion& rotation) {
    // The length decides the meaning: three numbers are Euler angles and four are the components
    // themselves. A single number is the middle angle, so 90 equals [0, 90, 0].
    const bool isEuler = data.Raw().IsArray() && data.Raw().Items().size() == 3;
    if (data.Raw().IsNumber()) rotation = Quaternion::Euler(0, data.As<float>(), 0);
    else if (isEuler) rotation = Quaternion::Euler(data.As<Vector3>());
    else ReadComponents(data, rotation, 4);
}

void ReadColor(const Data& data, Color& color) {
    // Without text it takes three or four channels as an array, or an object with named ones.
    if (!data.Raw().IsText()) return ReadComponents(data, color, 3);
    const auto parsed = Color::FromHex(data.Text());
    if (!parsed) data.Fail("expected a colour such as \"#FFCC00\"");
    color = *parsed;
}

void ReadColor32(const Data& data, Color32& color) {
    // Text goes through `Color` to share the hex form and its error. Numbers are read directly as
    // this type's own channels, without conversion from those of `Color`.
    if (data.Raw().IsText()) color = Color32::From(data.As<Color>());
    else ReadComponents(data, color, 3);
}

/// Reads [time, value, ...] rows into keys with `readRest(key, row)`, and checks their order.
template <class Key, class ReadRest> std::vector<Key> ReadKeys(const Data& data, ReadRest readRest) {
    std::vector<Key> keys;
    for (const Data& element : data.Elements()) {
        const std::vector<Data> row = element.Elements();
        // Guarantees `row[1]`, which the `readRest` callbacks use unchecked.
        if (row.size() < 2) element.Fail("expected [time, value]");
        Key key{.time = row[0].As<float>()};
        // Equal times are allowed; only a step back fails.
        if (!keys.empty() && key.time < keys.back().time) element.Fail("keys must be in order of time");
        readRest(key, row);
        keys.push_back(key);
    }
    return keys;
}

void ReadCurve(const Data& data, Curve& curve) {
    if (data.Raw().IsNumber()) {
        curve = Curve::Constant(data.As<float>());
        return;
    }
    // Runs parallel to `curve.keys` and marks the keys written without slopes. Those are filled in
    // afterwards, since an outgoing slope needs the key that follows.
    std::vector<bool> straight;
    curve.keys = ReadKeys<Curve::Key>(data, [&](Curve::Key& key, const std::vector<Data>& row) {
        key.value = row[1].As<float>();
        straight.push_back(row.size() == 2);
        if (row.size() == 2) return;
        key.inSlope = row[2].As<float>();
        // With three values the last is also the third, so [0, 1, 2] uses slope 2 on both sides,
        // while [0, 1, 2, 5] arrives with 2 and leaves with 5.
        key.outSlope = row.back().As<float>();
    });
    // Each segment sets only the ends that gave no slope. [0, 0] and [2, 4] meet with `Ratio(4,
    // 2)` on both ends, a straight line. The first key's incoming and the last key's outgoing
    // slope are not touched.
    for (std::size_t i = 1; i < curve.keys.size(); ++i) {
        Curve::Key& from = curve.keys[i - 1];
        Curve::Key& to = curve.keys[i];
        const float slope = Math::Ratio(to.value - from.value, to.time - from.time);
        if (straight[i - 1]) from.outSlope = slope;
        if (straight[i]) to.inSlope = slope;
    }
}

void ReadGradient(const Data& data, Gradient& gradient) {
    const std::vector<Json>& items = data.Raw().Items();
    // Tells one colour from a list of keys: [1, 0, 0] starts with a number and is a colour, [[0,
    // "#FFCC00"]] starts with a row. An object whose first member is a number is a colour as well.
    // A single colour becomes one key at time 0.
    if (data.Raw().IsText() || (!items.empty() && items[0].IsNumber())) {
        gradient.keys = {{0, data.As<Color>()}};
        return;
    }
    gradient.keys = ReadKeys<Gradient::Key>(
        data, [](Gradient::Key& key, const std::vector<Data>& row) { key.color = row[1].As<Color>(); });
}

template <class T> void DescribeAxes(TypeBuilder<T>& type) {
    type.Field("x", &T::x);
    type.Field("y", &T::y);
    // `requires` drops the axes that `T` lacks, so one template serves two, three and four axes.
    // The order here is also the order of the array form.
    if constexpr (requires { &T::z; }) type.Field("z", &T::z);
    if constexpr (requires { &T::w; }) type.Field("w", &T::w);
}

template <class T> void DescribeChannels(TypeBuilder<T>& type) {
    type.Field("r", &T::r);
    type.Field("g", &T::g);
    type.Field("b", &T::b);
    // Alpha stays last, so that three numbers can leave it out.
    type.Field("a", &T::a);
}

}  // namespace

void Describe(TypeBuilder<Vector2>& type) {
    DescribeAxes(type);
    type.ReadWith<ReadVector2>();
}

void Describe(TypeBuilder<Vector3>& type) {
    DescribeAxes(type);
    type.ReadWith<ReadVector3>();
}

// These three have no reader of their own: a single number is refused, and a short array keeps the
// old values of the axes it omits.
void Describe(TypeBuilder<Vector4>& type) { DescribeAxes(type); }
void Describe(TypeBuilder<Vector2Int>& type) { DescribeAxes(type); }
void Describe(TypeBuilder<Vector3Int>& type) { DescribeAxes(type); }

void Describe(TypeBuilder<Quaternion>& type) {
    DescribeAxes(type);
    type.ReadWith<ReadQuaternion>();
}

void Describe(TypeBuilder<Color>& type) {
    DescribeChannels(type);
    type.ReadWith<ReadColor>();
}

void Describe(TypeBuilder<Color32>& type) {
    DescribeChannels(type);
    type.ReadWith<ReadColor32>();
}

void Describe(TypeBuilder<Bounds>& type) {
    type.Field("min", &Bounds::min);
    type.Field("max", &Bounds::max);
}

void Describe(TypeBuilder<Rect>& type) {
    // Adds x and y, so the array form is [x, y, width, height].
    DescribeAxes(type);
    type.Field("width", &Rect::width);
    type.Field("height", &Rect::height);
}

void Describe(TypeBuilder<Curve>& type) {
    // No fields are described, so data reaches a curve through `ReadCurve` alone.
    type.ReadWith<ReadCurve>();
    type.CopyWhole();
}

void Describe(TypeBuilder<Gradient>& type) {
    type.ReadWith<ReadGradient>();
    type.CopyWhole();
}

}  // namespace engine
