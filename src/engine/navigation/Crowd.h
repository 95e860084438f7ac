#pragma once

#include <DetourCrowd.h>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

/// The running agents of one mesh. Only this folder may include it.
class Crowd {
public:
    Crowd(std::shared_ptr<dtNavMesh> navMesh, const NavMeshSettings& settings);

    void Add(NavMeshAgent& agent);
    void Remove(const NavMeshAgent& agent);
    void Step(float seconds);

private:
    struct Member {
        Ref<NavMeshAgent> agent;
        int slot = -1;
        Vector3 placedAt;                  ///< Where its transform was left.
        std::optional<Vector3> headedFor;  ///< The destination that its path was last fitted to.
        Vector3 searchedFor;
    };

    bool Place(Member& member);
    void Aim(Member& member);
    bool DragPathEnd(dtCrowdAgent& walker, Vector3 to);
    void Configure(const Member& member);
    void MoveObject(Member& member, float seconds);

    std::shared_ptr<dtNavMesh> mesh;
    float height;
    dtCrowd detour;
    std::vector<Member> members;
};

}  // namespace engine
