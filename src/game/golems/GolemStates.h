#pragma once

#include "engine/math/Vector.h"
#include "game/values/Variables.h"

class ExitSpot;
class Golem;

/// One way for a golem to behave. The assets are templates: each golem runs copies of its own.
class GolemState : public ExpandableAsset {
public:
    engine::Ref<Golem> GolemCache() const { return golemCache; }
    bool IsState(std::string_view stateName) const { return StateName() == stateName; }

    virtual std::string_view StateName() const = 0;
    virtual void Initialize(Golem& golem) = 0;
    virtual void Enter() = 0;
    virtual void Execute() = 0;
    virtual void Exit() = 0;

protected:
    engine::Ref<Golem> golemCache;
};

/// Asleep until a script wakes it. Light does nothing to it.
class Inactive_GolemState : public GolemState {
public:
    static constexpr std::string_view Id = "Inactive";

    static void Describe(engine::TypeBuilder<Inactive_GolemState>& type);

    std::string_view StateName() const override { return Id; }
    void Initialize(Golem& golem) override;
    void Enter() override;
    void Execute() override {}
    void Exit() override {}
};

/// Keeps to a slot near the followed object and watches it, until it steps into light.
class Follow_GolemState : public GolemState {
public:
    static constexpr std::string_view Id = "Follow";

    // Each golem draws its own values from these ranges.
    engine::Vector2 walkSpeeds{20, 50}, stoppingDistances{4, 9}, golemRadiuses{5, 15};
    float idleThreshold = 5;  ///< The speed below which it counts as standing.
    float walkSpeed = 30;
    float stoppingDistance = 4;
    float turnWaitTimeAfterIdle = 1;
    float turnWaitCountdown = 0;
    float turnAngle = 80;  ///< Degrees by which it must face away before it turns on the spot.
    float turnSpeed = 2;   ///< Radians a second.
    bool turning = false;

    static void Describe(engine::TypeBuilder<Follow_GolemState>& type);

    std::string_view StateName() const override { return Id; }
    void Initialize(Golem& golem) override;
    void Enter() override;
    void Execute() override;
    void Exit() override;

private:
    void AnimateGait(Golem& golem);
    void TurnInPlace(Golem& golem);
};

/// Runs to the nearest flee spot and from there to an exit, where it takes to following again.
class Flee_GolemState : public GolemState {
public:
    static constexpr std::string_view Id = "Flee";

    engine::Vector2 fleeMoveSpeeds{30, 40};
    engine::Vector3 fleeSpot;
    float fleeSpeed = 30;
    float recalculateSpotTime = 0.5f;
    float recalculateSpotCountdown = 0;
    float endFleeDistance = 15;  ///< How near the flee spot counts as there.
    bool choseExit = false;
    engine::Ref<ExitSpot> chosenExit;  ///< One that it touched on the way, and will not leave by.
    bool exiting = false;

    static void Describe(engine::TypeBuilder<Flee_GolemState>& type);

    std::string_view StateName() const override { return Id; }
    void Initialize(Golem& golem) override;
    void Enter() override;
    void Execute() override;
    void Exit() override;

    void ChoseExit(ExitSpot& exitSpot);

private:
    void HeadForExit(Golem& golem);
};
