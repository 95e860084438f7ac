#pragma once

#include <array>
#include <optional>

#include "devtools/menu/DMItem.h"
#include "devtools/menu/DMStorage.h"

namespace Kestrom::Menu {

/// Shows a live value and steps it with Left and Right; Reset restores what it was when the item was made.
/// DMValue.cpp instantiates it for the types that have items.
template <class T> class DMValue : public DMItem {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    /// Loads the value that is stored under the item's path, and stores each change from now on.
    void SetStorage(std::shared_ptr<IDMStorage> storage);

protected:
    /// Leave `setter` empty for a line that only displays.
    DMValue(DMBranch* parent, std::string_view path, Getter getter, Setter setter, int order);

    void OnEvent(EventArgs event) override;
    virtual std::string ValueToString(T value) const = 0;
    virtual T ValueIncrement(T value, bool isShift) const = 0;
    virtual T ValueDecrement(T value, bool isShift) const = 0;

    /// A branch of the item's name that is listed nowhere, for the item to open itself. It can outlive the item, so
    /// its lines must not point back at it.
    std::shared_ptr<DMBranch> MakeDetachedBranch() const;

    const Getter _getter;
    const Setter _setter;
    const std::string _path;
    const T _defaultValue;

private:
    void Refresh();
    void ChangeValue(T value);

    std::shared_ptr<IDMStorage> _storage;
};

/// Steps wrap around at the ends of `T`.
template <class T> class DMInteger final : public DMValue<T> {
public:
    T Step = 1, ShiftStep = 10;
    std::string Format = "0";

    DMInteger(DMBranch* parent, std::string_view path, std::function<T()> getter, std::function<void(T)> setter = {},
              int order = 0);

private:
    std::string ValueToString(T value) const override;
    T ValueIncrement(T value, bool isShift) const override;
    T ValueDecrement(T value, bool isShift) const override;
};

using DMInt8 = DMInteger<std::int8_t>;
using DMInt16 = DMInteger<std::int16_t>;
using DMInt32 = DMInteger<std::int32_t>;
using DMInt64 = DMInteger<std::int64_t>;
using DMUInt8 = DMInteger<std::uint8_t>;
using DMUInt16 = DMInteger<std::uint16_t>;
using DMUInt32 = DMInteger<std::uint32_t>;
using DMUInt64 = DMInteger<std::uint64_t>;

namespace FloatUtils {

/// By number of decimals.
inline constexpr std::array<std::string_view, 9> Formats{"0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};

}  // namespace FloatUtils

/// The numbers that a count of decimals can show.
class DecimalGrid {
public:
    void SetPrecision(int decimals);
    /// `chosen`, or if that is empty the format that shows every decimal.
    std::string_view FormatOr(std::string_view chosen) const;
    /// Snaps down to the grid, then moves along it.
    float Move(float value, int steps) const;

private:
    int _precision = 2;
    int _floatPointScale = 100;
};

class DMFloat final : public DMValue<float> {
public:
    std::string Format;
    int Step = 1, ShiftStep = 10;  ///< In units of the last decimal shown.

    DMFloat(DMBranch* parent, std::string_view path, Getter getter, Setter setter = {}, int order = 0);

    /// From 0 to 8 decimals.
    DMFloat& SetPrecision(int value);

private:
    std::string ValueToString(float value) const override;
    float ValueIncrement(float value, bool isShift) const override;
    float ValueDecrement(float value, bool isShift) const override;

    DecimalGrid grid;
};

class DMBool final : public DMValue<bool> {
public:
    DMBool(DMBranch* parent, std::string_view path, Getter getter, Setter setter = {}, int order = 0);

private:
    std::string ValueToString(bool value) const override { return value ? "True" : "False"; }
    bool ValueIncrement(bool value, bool) const override { return !value; }
    bool ValueDecrement(bool value, bool) const override { return !value; }
};

class DMString final : public DMValue<std::optional<std::string>> {
public:
    DMString(DMBranch* parent, std::string_view path, Getter getter, int order = 0);

private:
    using Text = std::optional<std::string>;

    std::string ValueToString(Text value) const override { return value.value_or(""); }
    Text ValueIncrement(Text value, bool) const override { return value; }
    Text ValueDecrement(Text value, bool) const override { return value; }
};

}  // namespace Kestrom::Menu
