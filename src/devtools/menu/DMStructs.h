#pragma once

#include "devtools/menu/DMValue.h"
#include "engine/math/Quaternion.h"

namespace Kestrom::Menu {

namespace StructUtils {

using Names = std::array<std::string_view, 4>;
inline constexpr Names VectorFields{"X", "Y", "Z", "W"}, ColorsFields{"Red", "Green", "Blue", "Alpha"};

const Names& GetFieldsNames(const engine::Type& type);
/// Zero for anything but a vector, a quaternion or a colour.
int GetFieldsCount(const engine::Type& type);
const engine::Type& GetFieldsType(const engine::Type& type);

}  // namespace StructUtils

/// A record of numbers on one line. Right opens a `Line` for each component; with Shift, Left and Right step them all.
template <class TStruct, class Line> class DMStruct : public DMValue<TStruct> {
public:
    using Number = typename Line::Getter::result_type;

    std::string Format;
    int Step = 1;

    /// Lists a value to choose under "Presets". Does nothing on a read-only item.
    void AddPreset(std::string_view name, TStruct value);

    // These throw `IndexError` for a component that the record does not have.
    static Number StructFieldGetter(TStruct record, int fieldIndex);
    static void StructFieldSetter(TStruct& record, int fieldIndex, Number value);

protected:
    DMStruct(DMBranch* parent, std::string_view path, std::function<TStruct()> getter,
             std::function<void(TStruct)> setter, int order);

    std::vector<std::shared_ptr<Line>> _fields;

private:
    virtual Number Move(Number component, int steps) const = 0;
    virtual std::string_view ComponentFormat() const = 0;

    void OnEvent(EventArgs event) override;
    std::string ValueToString(TStruct value) const override;
    TStruct ValueIncrement(TStruct value, bool) const override { return MoveAll(value, Step); }
    TStruct ValueDecrement(TStruct value, bool) const override { return MoveAll(value, -Step); }
    TStruct MoveAll(TStruct value, int steps) const;

    std::shared_ptr<DMBranch> _fieldsBranch, _presetsBranch;
};

template <class TStruct> class DMFloatStruct final : public DMStruct<TStruct, DMFloat> {
public:
    DMFloatStruct(DMBranch* parent, std::string_view path, std::function<TStruct()> getter,
                  std::function<void(TStruct)> setter = {}, int order = 0)
        : DMStruct<TStruct, DMFloat>(parent, path, std::move(getter), std::move(setter), order) {}

    /// The decimals of this line and of the components' lines.
    void SetPrecision(int value) {
        grid.SetPrecision(value);
        for (const auto& line : this->_fields) line->SetPrecision(value);
    }

private:
    float Move(float component, int steps) const override { return grid.Move(component, steps); }
    std::string_view ComponentFormat() const override { return grid.FormatOr(this->Format); }

    DecimalGrid grid;
};

template <class TStruct> class DMIntStruct final : public DMStruct<TStruct, DMInt32> {
public:
    DMIntStruct(DMBranch* parent, std::string_view path, std::function<TStruct()> getter,
                std::function<void(TStruct)> setter = {}, int order = 0)
        : DMStruct<TStruct, DMInt32>(parent, path, std::move(getter), std::move(setter), order) {}

private:
    int Move(int component, int steps) const override { return static_cast<int>(std::int64_t{component} + steps); }
    std::string_view ComponentFormat() const override { return this->Format; }
};

using DMVector2 = DMFloatStruct<engine::Vector2>;
using DMVector3 = DMFloatStruct<engine::Vector3>;
using DMVector4 = DMFloatStruct<engine::Vector4>;
using DMQuaternion = DMFloatStruct<engine::Quaternion>;
using DMColor = DMFloatStruct<engine::Color>;
using DMVector2Int = DMIntStruct<engine::Vector2Int>;
using DMVector3Int = DMIntStruct<engine::Vector3Int>;

}  // namespace Kestrom::Menu
