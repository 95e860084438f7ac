#pragma once

#include "engine/scene/SceneObject.h"

namespace AnimationVector {

/// Edits of a list that each return a new one, for authoring tools.
template <class Item> struct ArrayFunctions {
    using Array = std::vector<Item>;

    static Array ResizeArray(Array oldArray, int newSize) {
        if (newSize < 0) throw engine::ArgumentError("a list cannot have a negative size");
        oldArray.resize(newSize);
        return oldArray;
    }

    static Array RemoveAt(Array oldArray, int index) {
        if (index < 0 || index >= GetLenght(oldArray)) engine::ThrowBadIndex(index, oldArray.size());
        oldArray.erase(oldArray.begin() + index);
        return oldArray;
    }

    static Array Add(Array oldArray, const Item& item) {
        oldArray.push_back(item);
        return oldArray;
    }

private:
    static int GetLenght(const Array& array) { return engine::CountOf(array); }
};

struct Vector : ArrayFunctions<engine::Vector3> {};

struct AnimationVectorVariable : ArrayFunctions<AnimationVectorVariable> {
    float time = 0;
    engine::Vector3 keyframe;

    static void Describe(engine::TypeBuilder<AnimationVectorVariable>& type);
};

/// Makes ten keyframes along the diagonal, and puts its object on the first.
class AnimationVector : public engine::Component {
public:
    std::vector<AnimationVectorVariable> animationVectorVariable;
    engine::Ref<engine::Transform> animationObject;

    static void Describe(engine::TypeBuilder<AnimationVector>& type);

    void OnStart();
};

}  // namespace AnimationVector
