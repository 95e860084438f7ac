/*
 * Answers each snap of the player while the component is enabled. The snap event leads to
 * `OnSnap`, which asks `SnapTarget::Judge` once what was met. A target that takes the snap gets
 * the spark, flown by a routine over several frames; otherwise the fizzle plays, and waiting
 * targets are told to refuse.
 */
#include "game/player/SnapAnswer.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "engine/types/TypeBuilder.h"
#include "game/player/PlayerController.h"
#include "game/player/SnapTarget.h"

using namespace engine;

void SnapAnswer::Describe(TypeBuilder<SnapAnswer>& type) {
    type.Field("fizzle", &SnapAnswer::fizzle);
    type.Field("spark", &SnapAnswer::spark);
    type.Field("fizzleSound", &SnapAnswer::fizzleSound);
    type.Field("sparkSeconds", &SnapAnswer::sparkSeconds).AtLeast(0.01f);
}

void SnapAnswer::OnEnable() { PlayerController::OnPlayerSpellSend += {this, &SnapAnswer::OnSnap}; }
void SnapAnswer::OnDisable() { PlayerController::OnPlayerSpellSend -= {this, &SnapAnswer::OnSnap}; }

void SnapAnswer::OnSnap(bool isButterflys) {
    if (isButterflys) return;
    const SnapTarget::Verdict verdict = SnapTarget::Judge();
    if (verdict.answer == SnapTarget::Answer::Takes) {
        // The aim is read once, at the snap, so the spark does not follow a target that moves
        // meanwhile.
        if (spark) StartRoutine(Fly(verdict.target->Aim()));
        return;
    }
    if (fizzle) fizzle->Play();
    if (fizzleSound) fizzleSound->Play();
    // `Waits` comes back only when no target takes the snap, so a spark and a refusal never answer
    // the same snap.
    if (verdict.answer == SnapTarget::Answer::Waits) SnapTarget::RefuseAll();
}

/// The spark leaves its trail in the world as it goes, so it is moved and not its particles.
Routine SnapAnswer::Fly(Vector3 to) {
    Transform& carried = spark->GetTransform();
    const Vector3 home = carried.LocalPosition(), from = carried.Position();
    spark->Play();
    for (float elapsed = 0; elapsed < sparkSeconds; elapsed += Time::Delta()) {
        // With 0.22 seconds to fly, 0.11 elapsed gives 0.5, which the smooth step leaves at 0.5:
        // half way.
        carried.SetPosition(Lerp(from, to, Math::SmoothStep(elapsed / sparkSeconds)));
        co_await NextFrame();
    }
    // The loop ends before it places the spark at its full time, so the last step is made here.
    // Emission stops before the carrier goes home a frame later, which keeps the way back out of
    // the trail.
    carried.SetPosition(to);
    spark->Stop();
    co_await NextFrame();
    carried.SetLocalPosition(home);
}
