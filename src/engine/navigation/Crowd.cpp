#include "engine/navigation/Crowd.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int Capacity = 96;
/// How far from the mesh a destination may be.
constexpr Vector3 SnapReach{60, 60, 60};
/// A destination that has moved less than this is not worth a search.
constexpr float SearchTolerance = 2;
/// Up to this far, the end of a path is dragged after its destination.
constexpr float DragReach = 12;
/// Steering and avoidance go wrong in longer steps.
constexpr float LongestStep = 0.1f;
/// A slower agent is being jostled, and does not turn.
constexpr float TurningSpeed = 2;
/// In agent radii.
constexpr float NeighbourRange = 5, ShortcutRange = 20;

/// Detour has no priorities, but a few sets of avoidance weights: one serves each band of priorities.
constexpr int PriorityBands = DT_CROWD_MAX_OBSTAVOIDANCE_PARAMS;
constexpr float LeastCaution = 0.5f, MostCaution = 3;

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

/// Infinite while the end of the path is not among the next few corners.
float RemainingDistance(const dtCrowdAgent& walker) {
    if (walker.ncorners == 0) return 0;
    if (!(walker.cornerFlags[walker.ncorners - 1] & DT_STRAIGHTPATH_END)) return Math::Infinity;
    float distance = 0;
    Vector3 from = ToVector(walker.npos);
    for (int i = 0; i < walker.ncorners; ++i) {
        const Vector3 corner = ToVector(walker.cornerVerts + 3 * i);
        distance += Distance(std::exchange(from, corner), corner);
    }
    return distance;
}

/// The fastest that it may go and still stop in time, braking gently.
float AllowedSpeed(const NavMeshAgent& agent, const dtCrowdAgent& walker) {
    const float room = RemainingDistance(walker) - agent.stoppingDistance;
    return room <= 0 ? 0 : Math::Min(std::sqrt(agent.acceleration * room), agent.speed);
}

}  // namespace

Crowd::Crowd(std::shared_ptr<dtNavMesh> navMesh, const NavMeshSettings& settings)
    : mesh(std::move(navMesh)), height(settings.agentHeight) {
    if (!detour.init(Capacity, Math::Max(settings.agentRadius, 1) * 2, mesh.get())) throw Error("no room for a crowd");
    members.reserve(Capacity);
    for (int band = 0; band < PriorityBands; ++band) {
        dtObstacleAvoidanceParams avoidance = *detour.getObstacleAvoidanceParams(band);
        avoidance.weightToi = Math::Lerp(LeastCaution, MostCaution, band / (PriorityBands - 1.0f));
        avoidance.horizTime = 1;
        avoidance.adaptiveDivs = 5, avoidance.adaptiveRings = 2, avoidance.adaptiveDepth = 2;
        detour.setObstacleAvoidanceParams(band, &avoidance);
    }
}

void Crowd::Add(NavMeshAgent& agent) {
    if (CountOf(members) == Capacity) return Log::Error("{}: too many navigation agents", agent.Owner().Path());
    members.emplace_back().agent = agent;
}

void Crowd::Remove(const NavMeshAgent& agent) {
    const auto member = std::ranges::find_if(members, [&](const Member& each) { return each.agent == &agent; });
    if (member == members.end()) return;
    detour.removeAgent(member->slot);
    members.erase(member);
}

void Crowd::Step(float seconds) {
    const int steps = Math::CeilToInt(seconds / LongestStep);
    for (int step = 0; step < steps; ++step) {
        for (Member& member : members) {
            if (!Place(member)) continue;
            Aim(member);
            Configure(member);
        }
        detour.update(seconds / steps, nullptr);
        for (Member& member : members) MoveObject(member, seconds / steps);
    }
}

/// Puts a new agent, or one that something else has moved, on the mesh. False if it is not on it.
bool Crowd::Place(Member& member) {
    const Vector3 position = member.agent->GetTransform().Position();
    if (member.slot < 0 || position != member.placedAt) {
        detour.removeAgent(member.slot);
        const dtCrowdAgentParams unset{};
        member.slot = detour.addAgent(&position.x, &unset);
        member.placedAt = position;
        member.headedFor.reset();
    }
    return detour.getAgent(member.slot)->state == DT_CROWDAGENT_STATE_WALKING;
}

void Crowd::Aim(Member& member) {
    const std::optional<Vector3> destination = member.agent->destination;
    if (!destination || destination == member.headedFor) return;

    if (member.headedFor) {
        const bool hasDrifted = Near(*destination, *member.headedFor, DragReach);
        if (hasDrifted && DragPathEnd(*detour.getEditableAgent(member.slot), *destination)) {
            member.headedFor = member.searchedFor = *destination;
            return;
        }
        // A search takes a few frames, and would never end if each drift began it anew.
        const int state = detour.getAgent(member.slot)->targetState;
        if (hasDrifted && state > DT_CROWDAGENT_TARGET_VALID) return;
        if (Near(*destination, member.searchedFor, SearchTolerance)) return;
    }

    member.headedFor = member.searchedFor = *destination;
    dtPolyRef polygon = 0;
    Vector3 onMesh;
    detour.getNavMeshQuery()->findNearestPoly(&destination->x, &SnapReach.x, detour.getFilter(0), &polygon, &onMesh.x);
    if (detour.requestMoveTarget(member.slot, polygon, &onMesh.x)) ++member.agent->searchCount;
}

/// False if the path is not settled yet, or something stands between its end and `to`.
bool Crowd::DragPathEnd(dtCrowdAgent& walker, Vector3 to) {
    if (walker.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    // The corridor asks for a query that it may change, but only reads through it.
    auto* query = const_cast<dtNavMeshQuery*>(detour.getNavMeshQuery());
    if (!walker.corridor.moveTargetPosition(&to.x, query, detour.getFilter(0))) return false;
    std::copy_n(walker.corridor.getTarget(), 3, walker.targetPos);
    walker.targetRef = walker.corridor.getLastPoly();
    return Near(XZ(ToVector(walker.targetPos)), XZ(to), 0.1f);
}

void Crowd::Configure(const Member& member) {
    const NavMeshAgent& agent = *member.agent;
    const bool avoids = agent.obstacleAvoidance != ObstacleAvoidance::None;
    const int priority = Math::ClampInt(agent.avoidancePriority, 0, NavMeshAgent::LeastImportant);

    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = AllowedSpeed(agent, *detour.getAgent(member.slot));
    params.collisionQueryRange = avoids ? agent.radius * NeighbourRange : 0;
    params.pathOptimizationRange = agent.radius * ShortcutRange;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoids && params.maxSpeed > 0) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = priority * PriorityBands / (NavMeshAgent::LeastImportant + 1);
    detour.updateAgentParameters(member.slot, &params);
}

void Crowd::MoveObject(Member& member, float seconds) {
    const dtCrowdAgent& walker = *detour.getAgent(member.slot);
    if (walker.state != DT_CROWDAGENT_STATE_WALKING) return;
    NavMeshAgent& agent = *member.agent;
    Transform& transform = agent.GetTransform();
    agent.velocity = ToVector(walker.vel);

    if (agent.updatePosition && !Near(ToVector(walker.npos), member.placedAt, 0.001f)) {
        transform.SetPosition(ToVector(walker.npos));
        member.placedAt = transform.Position();
    }
    if (agent.updateRotation && Length(agent.velocity) > TurningSpeed) {
        const Quaternion heading = Quaternion::LookRotation(Horizontal(agent.velocity));
        transform.SetRotation(RotateTowards(transform.Rotation(), heading, agent.angularSpeed * seconds));
    }
}

}  // namespace engine
