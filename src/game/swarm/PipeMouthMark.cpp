/*
 * Drives the rings and rim of one mouth from the PipeWarp it finds in its parents. OnStart scales
 * the outer ring to ReachRadius once; OnLateFrame then polls Takes, swaps the look through
 * ShowTaking when the answer changes, and sets the inner ring and the glow by the pipe's
 * WaitShare. Without a pipe the mouth keeps the look of one that takes nothing.
 */
#include "game/swarm/PipeMouthMark.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/swarm/PipeWarp.h"
#include "game/swarm/TovoBoid.h"

using namespace engine;

namespace {

const PropertyId Intensity("_Intensity");
/// The outer ring's glow, and how much brighter it grows as the wait runs out.
constexpr float RestingGlow = 1.1f, WaitingGlow = 2.4f;
constexpr float GlowFade = 6;

/// A ring lies in its own x-y plane.
void SetWidth(Transform& ring, float scale) { ring.SetLocalScale({scale, scale, ring.LocalScale().z}); }

}  // namespace

void PipeMouthMark::Describe(TypeBuilder<PipeMouthMark>& type) {
    type.Field("within", &PipeMouthMark::within).AtLeast(0.1f);
    type.Field("reach", &PipeMouthMark::reach);
    type.Field("fill", &PipeMouthMark::fill);
    type.Field("rim", &PipeMouthMark::rim);
    type.Field("invitation", &PipeMouthMark::invitation);
    type.Field("dullRim", &PipeMouthMark::dullRim);
    type.Property("Takes", &PipeMouthMark::Takes);
}

void PipeMouthMark::OnStart() {
    if (!reach || !fill) return Log::Error("PipeMouthMark on {} needs two rings", Owner().Path());
    // Kept because ShowTaking puts dullRim in its place and must be able to put it back.
    if (rim) glowingRim = rim->SharedMaterial();
    // The mouth of a level's entry only lets the swarm out.
    pipe = GetComponentInParent<PipeWarp>();
    fill->SetEnabled(false);
    if (pipe) {
        reachScale = ScaleFor(*reach, ReachRadius());
        SetWidth(reach->GetTransform(), reachScale);
    }
    ShowTaking(Takes());
}

bool PipeMouthMark::Takes() const { return pipe && pipe->IsActiveAndEnabled() && pipe->EntersAt(GetTransform()); }

void PipeMouthMark::ShowTaking(bool takes) {
    showsTaking = takes;
    reach->Owner().SetActive(takes);
    if (invitation) invitation->SetActive(takes);
    if (rim && dullRim) rim->SetMaterial(takes ? glowingRim : dullRim);
}

float PipeMouthMark::ReachRadius() const {
    if (!pipe || !reach) return 0;
    // The pipe measures from where the swarm hovers over the ring to the mouth.
    const float rise = GetTransform().Position().y - (reach->GetTransform().Position().y + TovoBoid::height);
    // The slanting reach and the height make a right triangle. With a detectRange of 7.5, within
    // at 2 and a rise of 3, the reach is 5.06 and the radius 4.08; a swarm that hovers too high
    // gives 0.
    return std::sqrt(Math::Max(Math::Square(pipe->ReachWithin(within)) - Math::Square(rise), 0));
}

float PipeMouthMark::ScaleFor(const MeshRenderer& ring, float radius) {
    const float meshRadius = ring.mesh ? ring.mesh->GetBounds().max.x : 0;
    return Math::Ratio(radius, meshRadius);
}

void PipeMouthMark::OnLateFrame() {
    if (!pipe || !reach || !fill) return;
    const bool takes = Takes();
    if (takes != showsTaking) ShowTaking(takes);
    if (!takes) return;
    const float share = pipe->WaitShare(GetTransform());
    if (fill->IsEnabled() != (share > 0)) fill->SetEnabled(share > 0);
    if (share > 0) SetWidth(fill->GetTransform(), share * reachScale);
    // At 6 a second, a full glow takes a sixth of a second to fade when the wait breaks off.
    glow = Math::MoveTowards(glow, share, GlowFade * Time::Delta());
    reach->MaterialInstance().SetFloat(Intensity, Math::Lerp(RestingGlow, WaitingGlow, glow));
}
