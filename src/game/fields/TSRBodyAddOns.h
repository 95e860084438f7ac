#pragma once

#include <any>

#include "game/fields/TSR.h"

namespace engine {
class CharacterController;
}

/// Add-ons that do more to the bodies which the field on their object pushes.
namespace Tessarine {

/// Bodies that are under some effect until a while after their latest push.
class TSRCollection {
public:
    struct EffectedObject {
        engine::Ref<engine::Rigidbody> _rigidbody;
        std::any ObjectHistory;  ///< Whatever a derived collection needs in order to undo its effect.
        float GameTime = 0;      ///< Of the latest push.
        float TimeEffected = 0;
    };

    virtual ~TSRCollection() = default;

    const std::vector<EffectedObject>& EffectedObjects() const { return effectedObjects; }
    void Add(engine::Rigidbody& rigid, float gameTime, float timeEffected);
    /// Resets every body whose time is up, at each call until it is pushed again.
    void Sync();

protected:
    virtual void SetEffectedObjectHistory(engine::Rigidbody&, EffectedObject&) {}
    virtual void UpdateEffectedObject(engine::Rigidbody&) {}
    virtual void ResetEffectedObject(EffectedObject&) {}

private:
    std::vector<EffectedObject> effectedObjects;
};

class OnGravity_TSRCollection : public TSRCollection {
    void UpdateEffectedObject(engine::Rigidbody& rigid) override { rigid.SetUseGravity(false); }
    void ResetEffectedObject(EffectedObject& entry) override { entry._rigidbody->SetUseGravity(true); }
};

/// Hears of each push that its own field gives to a body that its filters accept.
class TSRPushListener : public engine::Component {
public:
    bool Enable = true;
    FilterProperties _filterProperties;

    static void Describe(engine::TypeBuilder<TSRPushListener>& type);

    void OnCreate();
    void OnDestroy();

private:
    void TSR_OnApplyTSREvent(engine::Ref<TSR> field, engine::Ref<engine::Rigidbody> body,
                             engine::Ref<engine::Collider> coll);
    virtual void OnPushed(const TSR& field, engine::Rigidbody& body, const engine::Collider& coll) = 0;

    engine::Ref<TSR> tsr;
};

/// Makes pushed bodies weightless for a while.
class TSR_NoGravity : public TSRPushListener {
public:
    float TimeEffected = 3;  ///< Seconds after the last push.
    OnGravity_TSRCollection _tsrCollection;

    static void Describe(engine::TypeBuilder<TSR_NoGravity>& type);

    void OnFrame() { _tsrCollection.Sync(); }

private:
    void OnPushed(const TSR&, engine::Rigidbody& body, const engine::Collider&) override {
        _tsrCollection.Add(body, engine::Time::Now(), TimeEffected);
    }
};

/// Turns pushed bodies until one side faces the field's centre.
class TSR_AlignToForce : public TSRPushListener {
public:
    enum class AlignDirection { Up = 0, Down = 1, Left = 2, Right = 3, Forward = 4, Backward = 5 };

    AlignDirection _alignDirection = AlignDirection::Down;  ///< The side that comes to face the centre.
    float RotateSpeed = 1;                                  ///< Torque for each degree still to turn.
    float AngularVelocityDamping = 1;
    bool UseClosestColliderHeightOffset = false;

    static void Describe(engine::TypeBuilder<TSR_AlignToForce>& type);
    /// From 0..360 to -180..180.
    static engine::Vector3 GetRelativeAngles(engine::Vector3 angles);

    void ApplyAlignment(const TSR& field, engine::Rigidbody& body, const engine::Collider& coll) const;

private:
    void OnPushed(const TSR& field, engine::Rigidbody& body, const engine::Collider& coll) override {
        ApplyAlignment(field, body, coll);
    }
};

void Describe(engine::TypeBuilder<TSR_AlignToForce::AlignDirection>& type);

/// Has the field's damping brake the bodies it pushes against the pace of the character that carries it, the nearest
/// above it, rather than against the ground. Held back by the damping alone, a body trails its place as she walks: the
/// magnet's box, which rests ahead of her and over her head as the camera sees her, would hang behind her body, and
/// come down a step before her feet.
class TSR_KeepPace : public TSRPushListener {
public:
    static void Describe(engine::TypeBuilder<TSR_KeepPace>& type);

    void OnStart();

private:
    void OnPushed(const TSR& field, engine::Rigidbody& body, const engine::Collider&) override;

    engine::Ref<engine::CharacterController> carrier;
};

}  // namespace Tessarine
