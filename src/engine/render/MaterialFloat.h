#pragma once

#include "engine/scene/Component.h"

namespace engine {

class Material;

/// Lets scripts and clips drive one number on the materials of every renderer on or below its object.
class MaterialFloat : public Component {
public:
    std::string property;

    static void Describe(TypeBuilder<MaterialFloat>& type);

    void OnCreate();

    /// As the first of the materials has it.
    float GetValue() const;
    void SetValue(float value);

private:
    std::vector<Ref<Material>> driven;
};

}  // namespace engine
