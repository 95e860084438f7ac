#pragma once

#include "engine/assets/Asset.h"
#include "engine/math/Quaternion.h"

/// For assets that group several settings or values.
class ExpandableAsset : public engine::Asset {};

namespace Refactor {

/// The base of the value assets. Sharing one lets components talk without holding references to each
/// other. A value outlives scene loads and is never saved.
class DataType : public engine::Asset {};

template <class T> class Variable : public DataType {
public:
    T Value{};

    void SetValue(T value) { Value = std::move(value); }
    void SetValue(const Variable& other) { Value = other.Value; }
};

class BoolVariable : public Variable<bool> {
public:
    bool InitialValue = false;  ///< What `Value` becomes on loading, whatever data says of `Value` itself.

    static void Describe(engine::TypeBuilder<BoolVariable>& type);

    void OnAfterRead() { Value = InitialValue; }
};

class FloatVariable : public Variable<float> {
public:
    static void Describe(engine::TypeBuilder<FloatVariable>& type);
};

class IntVariable : public Variable<int> {
public:
    static void Describe(engine::TypeBuilder<IntVariable>& type);
};

/// Marks a rotation that people write as three angles.
struct EulerAnglesAttribute {};

class QuaternionVariable : public Variable<engine::Quaternion> {
public:
    QuaternionVariable() { Value = {0, 0, 0, 0}; }

    static void Describe(engine::TypeBuilder<QuaternionVariable>& type);
};

class StringVariable : public Variable<std::string> {
public:
    static void Describe(engine::TypeBuilder<StringVariable>& type);
};

class Vector2Variable : public Variable<engine::Vector2> {
public:
    static void Describe(engine::TypeBuilder<Vector2Variable>& type);
};

class Vector3Variable : public Variable<engine::Vector3> {
public:
    static void Describe(engine::TypeBuilder<Vector3Variable>& type);
};

}  // namespace Refactor
