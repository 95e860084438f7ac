#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
}

class PlayerController;

/// Two people who stroll side by side along the path of this object's children, after the swarm, once it has lingered
/// near them. They walk at height zero.
class WalkingCouple : public engine::Component {
public:
    /// On the ground plane.
    struct Line {
        engine::Vector2 l1, dir;

        Line(engine::Vector2 from, engine::Vector2 to) : l1(from), dir(to - from) {}

        float Length() const { return engine::Length(dir); }
        /// Where the point lies along it: 0 at its start and 1 at its end, unclamped.
        float LerpOf(engine::Vector2 point) const;
        engine::Vector2 ClosestPoint(engine::Vector2 point, bool unclamped = false) const;
    };

    /// One straight piece of the path. Distances along the path are measured on the ground plane.
    struct Segment {
        engine::Vector3 a, b;
        engine::Quaternion rotA, rotB;
        Line line;
        float startDist = 0, endDist = 0;

        bool Fits(float dist) const { return dist >= startDist && dist <= endDist; }
        float GetLerp(float dist) const { return engine::Math::InverseLerp(startDist, endDist, dist); }
        float GetDist(float lerp) const { return engine::Math::Lerp(startDist, endDist, lerp); }
        engine::Vector3 GetPos(float lerp) const { return Lerp(a, b, lerp); }
        /// A walker's lane: the left one for 0, the right one for 1.
        engine::Vector3 GetOffsetPos(float lerp, int id) const;
        void Draw() const;
    };

    float closeDist = 0, closeWaitTime = 0;  ///< How near the swarm must stay, and for how many seconds.
    float tooFarDist = 0;                    ///< Beyond this they neither follow nor look.
    /// Two, each with an animator that has the parameter "Is Walking". They must not be children of this object.
    std::vector<engine::Ref<engine::Transform>> characters;
    std::vector<engine::Ref<engine::Transform>> spineA, spineB;  ///< From the hips to the head.
    bool draw = false;                                           ///< Shows the path; key 0 in the dev build.

    static void Describe(engine::TypeBuilder<WalkingCouple>& type);

    void OnStart();
    void OnFrame();
    void OnLateFrame();

    std::span<const Segment> Segments() const { return segments; }
    bool IsFollowing() const { return follow; }
    /// How far along the path walker 0 or 1 has come.
    float WalkedDistance(int id) const { return chars.at(id).dist; }

private:
    struct SegmentLerp {
        int segment = 0;
        float lerp = 0;
    };

    /// The second walker is a little slower in everything, so that the two are never in step.
    struct Character {
        engine::Ref<engine::Transform> trans;
        std::vector<engine::Ref<engine::Transform>> spine;
        engine::Ref<engine::Animator> animator;
        int id;
        float dist = 0, distMV = 0;  ///< Along the path.
        engine::Vector3 pos, goal, posMV;
        engine::Quaternion rot, goalRot, smoothLook;
        bool walking = false;
        float speed = 0;

        Character(engine::Transform& body, std::vector<engine::Ref<engine::Transform>> joints, int index);

        void UpdateDist(float wanted);
        engine::Vector3 UpdatePos(engine::Vector3 point);
        void AimSpine(engine::Vector3 point, bool close);
    };

    void SetUp();
    void LayPath();
    void WatchSwarm();
    void Walk(Character& walker);
    SegmentLerp Nearest(engine::Vector3 point) const;
    void DrawWayToPath(engine::Vector3 point) const;

    engine::Ref<PlayerController> target;
    std::vector<Segment> segments;
    std::vector<Character> chars;
    engine::Vector3 playerPos;
    float playerDist = 0;  ///< Along the path, to the point that they make for.
    float distance = 0;    ///< From the swarm to the nearer of them.
    float followTime = 0;
    bool follow = false;
};
