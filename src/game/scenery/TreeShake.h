#pragma once

#include "engine/scene/SceneObject.h"
#include "game/values/CellGrid.h"
#include "game/values/Forces.h"
#include "game/values/Variables.h"

namespace engine {
class SoundEmitter;
}

class PlayerController;
class ShakeRecipes;

/// Makes a level's plants sway in the wind, bow to the passing player and shake in shock waves. Only those in the nine
/// grid cells around her move; without a player, all do.
class TreeShake : public engine::Component {
public:
    /// One kind of plant.
    struct ShakeTree {
        std::string nameContains;  ///< Part of the name of its mesh renderer's object.
        bool useParent = false;    ///< Turn the renderer's parent instead.
        float leanSpeed = 0, leanDamp = 0;
        float turnSpeed = 0, turnDamp = 0;
        float playerMulti = 1;  ///< How much her passing moves it.
        std::string soundName;  ///< Empty for a silent kind.

        static void Describe(engine::TypeBuilder<ShakeTree>& type);
    };

    float wind = 1, windFrequency = 1;
    engine::Ref<Refactor::BoolVariable> buttonA;
    /// One for each sound name, in the order in which the recipes first use them.
    std::vector<engine::Ref<engine::SoundEmitter>> emitters;

    static void Describe(engine::TypeBuilder<TreeShake>& type);

    /// Shakes the active plants within `range` grid cells of `pos`. A greater `amount` also arrives sooner.
    static void ShockWave(engine::Vector3 pos, float amount, float range);

    void OnEnable();
    void OnDisable();
    void OnLateFrame();

    int TreeCount() const { return engine::CountOf(trees); }
    int ActiveCount() const { return target ? engine::CountOf(grid.Active()) : TreeCount(); }

private:
    static constexpr float gridSize = 50;
    static constexpr float soundThresh = 0.125f;

    struct Tree {
        engine::Ref<engine::Transform> t;
        engine::Vector3 pos;
        engine::Quaternion rot;                 ///< At rest.
        Forces::QuaternionForce force, force2;  ///< The lean and the turn.
        float playerMulti = 1;
        float damp = 0;  ///< How much the wind moves it.
        int soundID = -1;
        float lastSoundTime = 0;

        Tree(engine::Transform& pivot, const ShakeTree& info, int sound);

        void Wind(float strength, float step, float windTime);
        void Update(float step);
        bool ClaimSound();
    };

    /// A push that is still on its way to a plant.
    struct TreeImpluse {
        int tree = 0;
        float hitTime = 0;
        engine::Quaternion impulse, impulse2;  ///< For the lean and the turn.
        bool playSound = false;
    };

    static engine::Ref<ShakeRecipes> Receipes();

    template <class Visit> void ForEachActive(Visit visit);
    void FindTrees();
    void FollowPlayer();
    void ShakeAroundPlayer();
    void Impulse(engine::Vector3 pos, float amount, float range, float speed);
    void BrushPast(int tree, engine::Vector3 movement);
    void RunQueue();
    void Apply(const TreeImpluse& hit);

    static inline engine::Ref<TreeShake> Inst;
    static inline engine::Ref<ShakeRecipes> _receipes;

    std::vector<Tree> trees;  ///< Cell by cell.
    CellGrid grid{gridSize};
    std::vector<TreeImpluse> impulses;

    engine::Ref<PlayerController> controller;
    engine::Ref<engine::Transform> target;
    engine::Vector3 oldPos, smoothMV;
    float flyForce = 0;  ///< Eases to one while she is on the ground.
    float simSpeed = 0;  ///< Eases to one, so that a level does not open with every plant lurching at once.
    float simT = 0;
    bool debug = false;
};

/// The resource "ShakeReceipes": which meshes are plants. The first recipe that fits a name holds.
class ShakeRecipes : public engine::Asset {
public:
    std::vector<TreeShake::ShakeTree> shakeObjects;

    static void Describe(engine::TypeBuilder<ShakeRecipes>& type);
};
