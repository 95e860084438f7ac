/*
 * Picks the closest warp among those whose volume the player is in, and reports on that shared
 * list. The choice is kept in the static `ClosestWarp`, from which `closeOpening` reads the mouth.
 * Gizmo drawing for a mouth is here too, for derived warps to use.
 */
#include "game/player/SwarmWarp.h"

#include <algorithm>

#include "engine/render/Gizmos.h"

using namespace engine;

void SwarmWarp::Describe(TypeBuilder<SwarmWarp>& type) { type.Field("Warping", &Warping).Transient(); }

void SwarmWarp::DetectClosest() {
    constexpr float Reach = 100;
    if (Warping) return;

    // Cleared first, so that `closeOpening` gives `WarpEntrance::None` when nothing is in reach.
    ClosestWarp = nullptr;
    // `Distance` is squared, so the reach is too: a warp 50 away has 2500, under the limit of
    // 10000. A disabled warp has the highest value and drops out.
    float best = Math::Square(Reach);
    for (const Ref<SwarmWarp>& warp : triggerWarps) {
        if (!warp || warp->Distance >= best) continue;
        best = warp->Distance;
        ClosestWarp = warp;
    }
}

bool SwarmWarp::HoldsTheSwarm() {
    return std::ranges::any_of(triggerWarps, [](const Ref<SwarmWarp>& warp) { return warp && warp->IsHolding(); });
}

std::string SwarmWarp::DebugNames() {
    std::string names;
    for (const Ref<SwarmWarp>& warp : triggerWarps) {
        if (warp) names += (names.empty() ? "" : " || ") + warp->Name();
    }
    return names;
}

void SwarmWarp::DrawEntrance(const WarpEntrance& entrance, Color color, bool playerDetected) {
    constexpr Color Tip{0.8f, 1, 0.68f};
    Gizmos::SetColor(color);
    Gizmos::DrawRay(entrance.pos, entrance.dir * 1.5f);
    // The range at which the mouth responds is drawn only while the player is detected.
    if (playerDetected) Gizmos::DrawWireSphere(entrance.pos, entrance.dist);
    Gizmos::SetColor(Lerp(color, Tip, 0.15f));
    Gizmos::DrawWireSphere(entrance.pos + entrance.dir * 2, 0.5f);
    Gizmos::SetColor(Lerp(color, Tip, 0.3f));
    Gizmos::DrawWireSphere(entrance.pos + entrance.dir * 2.75f, 0.25f);
}
