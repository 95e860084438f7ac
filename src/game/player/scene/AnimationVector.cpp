/*
 * Fills a list of keyframes when the component starts and places an object at the first of them.
 */
#include "game/player/scene/AnimationVector.h"

using namespace engine;

namespace AnimationVector {

void AnimationVectorVariable::Describe(TypeBuilder<AnimationVectorVariable>& type) {
    type.Field("time", &AnimationVectorVariable::time);
    type.Field("keyframe", &AnimationVectorVariable::keyframe);
}

void AnimationVector::Describe(TypeBuilder<AnimationVector>& type) {
    type.Field("animationVectorVariable", &AnimationVector::animationVectorVariable);
    type.Field("animationObject", &AnimationVector::animationObject);
}

// Replaces whatever the list held with ten keyframes at times 0 to 9, each at (t, t, t), so time 3
// gives (3, 3, 3). The object therefore starts at the origin.
void AnimationVector::OnStart() {
    constexpr float KeyframeCount = 10;
    animationVectorVariable.clear();
    for (float time = 0; time < KeyframeCount; ++time)
        animationVectorVariable.push_back({{}, time, Vector3::One * time});
    animationObject->SetPosition(animationVectorVariable.front().keyframe);
}

}  // namespace AnimationVector
