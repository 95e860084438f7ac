/*
 * Registers the animation types with a type registry and reads an `AnimatorId` from its text in
 * data.
 */
#include "engine/animation/RegisterTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/StateCalls.h"
#include "engine/types/Data.h"
#include "engine/types/TypeRegistry.h"

namespace engine {
namespace {

// Assigning text runs the hashing constructor, so equal names in data and code match.
void ReadId(const Data& data, AnimatorId& id) { id = data.Text(); }

}  // namespace

void AnimatorId::Describe(TypeBuilder<AnimatorId>& type) { type.ReadWith<ReadId>(); }

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Add<AnimationClip, AnimatorGraph, Animator, StateBehaviour, StateCalls>();
}

}  // namespace engine
