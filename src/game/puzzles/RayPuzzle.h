#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "game/puzzles/RayBeam.h"
#include "game/puzzles/RayMarks.h"
#include "game/puzzles/RayMesher.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class SoundEmitter;
class StateMachine;
}  // namespace engine
class RayStuff;

/// Points of light that the player joins by snapping beside each in turn. A chain runs from one terminal to the other,
/// and is then either the solution or taken back link by link. Tag its object "RayPuzzle", so that taps find it.
/// `RayMarks` shows her the chain, and what a snap where she stands would do; a chain that is lost shows why.
class RayPuzzle : public engine::Component {
public:
    using Materials = std::span<const engine::Ref<engine::Material>>;

    /// Why a snap beside a point cannot link it: the puzzle is not lit, a chain begins only at a terminal, the
    /// chain's end is farther from it than a beam reaches, or it is linked already. At its goal, a chain that would not
    /// be the solution is unfinished: a snap there links the point, and so loses the chain. A snap a few steps short of
    /// a point that could begin a chain is out of its reach.
    enum class Refusal { None, Asleep, NotAnEnd, TooFar, Linked, Unfinished, OutOfReach };
    /// How a chain was lost: she pulled the live beam too far, snapped where nothing could be linked or turned into
    /// the swarm, a carried point pulled a link too far, the chain was not the solution, or she took it back.
    enum class Mishap { None, Overstretched, ThinAir, Swarm, CarriedOff, WrongChain, TakenBack };

    struct RayPoint {
        engine::Ref<engine::Transform> t;
        engine::Ref<engine::MeshRenderer> mR;  ///< Optional.
        bool start, end;
        bool connected = false;
        bool closeEnough = false;  ///< The latest answer of `IsCloseEnough`.
        float alpha = 0;           ///< Of its ring.
        float closeCounter = 0;    ///< While above zero, it goes on reporting `lastDist` and `lastReach`.
        float lastDist = 0;
        float lastReach = 0;  ///< Squared, from her body to its reach, which runs from it toward the camera.

        RayPoint(engine::Transform& point, engine::Ref<engine::Transform> startPoint,
                 engine::Ref<engine::Transform> endPoint);

        engine::Vector3 Pos() const;
        bool IsConnected() const { return connected; }
        bool IsTerminal() const { return start || end; }
        bool SameTransform(engine::Ref<engine::Transform> other) const { return t == other; }

        void SetState(bool active, Materials mats, bool puzzleIsActive);
        /// Whether a player at `pos` can pick it, within `detectionRange` of its reach; `dist` gets her squared
        /// distance from it. The answer is held for a quarter of a second after it is connected or a beam from
        /// `lastConnection` stops reaching it.
        bool IsCloseEnough(engine::Vector3 pos, engine::Vector3 lastConnection, float maxSqr, float& dist);
        /// Fades its ring in or out by a frame.
        float GetAlpha(bool isClosest);
    };

    /// A link of the chain. Both points are in `rayPoints`, which never changes size.
    struct Connection {
        RayPoint* a;
        RayPoint* b;

        /// True if the beam is overstretched.
        bool UpdateBeam(RayBeam& beam, RayMesher& mesher, bool init) const;
        bool TooFarApart(float maxDistSqr) const;
        /// Takes the link back, and frees its later point.
        void ResetB(RayBeam& beam, Materials mats) const;
    };

    static constexpr int None = -1;
    /// Her body over her feet, as the puzzle finds it.
    static constexpr float BodyHeight = 5.4f;

    static inline engine::Ref<engine::Transform> target, cam;  ///< The player's body, and the main camera.
    static inline engine::Ref<engine::Camera> mainCam;
    static inline engine::Ref<RayStuff> stuff;

    std::vector<engine::Ref<engine::Transform>> allPoints;
    /// In order, from either end. With only the two terminals, any chain through all the points will do.
    std::vector<engine::Ref<engine::Transform>> solution;
    bool puzzleEnabled = false;
    bool reverseEnableAnim = false;                     ///< The points light up from last to first.
    bool solved = false;                                ///< If a scene sets it, the solution is linked at the start.
    engine::Ref<engine::SceneObject> enableThis;        ///< Optional; switched on when it is solved.
    engine::Ref<engine::StateMachine> sendFinishEvent;  ///< Optional; is sent "FINISHED".
    bool debugDraw = false;  ///< Shows its bounds and its solution. B toggles it in the dev build.

    // Its state, for others to read.
    engine::Bounds puzzleBounds;      ///< Points are picked only while the player is inside.
    std::vector<RayPoint> rayPoints;  ///< One for each of `allPoints`, once it has started.
    std::vector<int> connection;      ///< The chain, as indices into `rayPoints`.
    bool resetting = false;           ///< It is lighting up, or taking its chain back.
    int closest = None;               ///< The point that a snap would link.
    /// The point that a snap by her would meet: the one that it would link, or else the nearest within her reach,
    /// other than the end that she holds. None while it is solved or taking its chain back.
    int atPoint = None;
    Refusal refusal = Refusal::None;  ///< Why a snap would not link `atPoint`.
    std::vector<int> blamed;          ///< Of an unfinished chain, the points that make it wrong.
    Mishap mishap = Mishap::None;     ///< How the chain was last lost.
    /// Why the latest snap or beam that came to nothing did so: how the chain was lost, if it was, and why the point
    /// that she was at could not be linked, if she was at one, or a few steps short of one while nothing else met the
    /// snap. Beside the end that she holds, that is `Linked`.
    struct Lapse {
        Mishap mishap = Mishap::None;
        Refusal refusal = Refusal::None;
    };
    Lapse lapse;
    int lapses = 0;  ///< So far, so that each can be told.

    static void Describe(engine::TypeBuilder<RayPuzzle>& type);

    void OnEnable();
    void OnStart();
    void OnFrame();
    void OnDisable();

    void EnablePuzzle(bool active, bool playAnim);
    /// Takes back an unfinished chain.
    void ResetAnimTouch();
    /// Links `closest` to the point `last`, or begins a chain with it. True if the chain is longer and still open.
    bool ButtonPress(bool alreadyConnected, int last);
    void ResetPuzzle();

    /// Whether a snap now would link `closest`.
    bool CanLinkClosest() const;
    /// Whether a snap by her could link that point, were she within its reach: the puzzle is lit and idle, the point is
    /// free, and it may begin the chain or is within a beam's length of its end.
    bool CanPick(int point) const;
    /// Whether linking that point would bring the chain to its goal without solving it.
    bool ClosesWrongly(int point) const;
    /// Whether her body at `body` is within that point's reach, whether or not the puzzle is lit. A point reaches her
    /// as far all round it, and further toward the camera, since she seems to stand where the camera sees her body
    /// against the ground, beyond her feet.
    bool Reaches(int point, engine::Vector3 body) const;
    /// How far from a point, seen from above, her body may be within its reach.
    static float FarthestReach();
    /// Where the player must be for any point to be picked.
    engine::Bounds ReachBounds() const;

    // The debug view, for one frame.
    void DrawBounds(bool inside) const;
    void ShowSolution() const;

private:
    void PlayerControllerOnOnPlayerSpellSend(bool isButterflys);
    void PlayerControllerOnOnPlayerButterflyChange();

    bool HasChain() const { return !connection.empty(); }
    int LastPoint() const { return HasChain() ? connection.back() : None; }
    int IndexOf(engine::Ref<engine::Transform> point) const;
    /// The one from the chain's last point to the player. It becomes the beam of the next link.
    RayBeam& LiveBeam();

    void FindPartners();
    void BuildParts();
    void ReplaySolution();

    void ReadDisplayKeys();
    bool ReadChainKeys(bool inside, bool eligible);
    void MeasureBounds();
    int NearestPoint();
    int PointInTheWay() const;
    void BuildMesh();
    /// Adds the marks of the points, and shows what has been built.
    void FinishMesh();
    bool UpdateLiveBeam();
    void RipOverstretchedLink();
    void ShowAsleep();

    void JudgeSnapHere(bool eligible);
    int NearestInReach() const;
    /// She snaps beside the end of the chain she holds, which links nothing.
    bool BesideHeldEnd() const { return HasChain() && NearestInReach() == LastPoint(); }
    /// Why a snap where she is would link nothing.
    Refusal RefusalHere() const;
    /// Why a snap that met nothing, with no chain, linked nothing: the point that she is a few steps short of.
    Refusal RefusalShortOfReach() const;
    void FlashRefusal();
    void Record(Lapse what);

    bool IsSolution(std::span<const int> chain) const;
    /// The chain as it would be with that point linked.
    std::span<const int> ChainWith(int point) const;
    void JudgeChain();
    /// The points that a chain at its goal gets wrong: the first out of the solution's order, or those left out.
    std::span<const int> WrongPoints(std::span<const int> chain) const;
    /// Takes the chain back, and shows her why.
    void Lose(Mishap why);
    void ShowBreak(engine::Vector3 at);
    void SnapLiveBeam(engine::Vector3 at);
    void DrawSnapped();
    void StartReset();
    engine::Routine PuzzleResetAnim();
    engine::Routine EnablePuzzleAnim();

    int pointCount = 0, beamCount = 0;
    std::vector<RayBeam> beams;  ///< One for each link, then the live one.
    std::vector<Connection> lines;
    bool activePlayerRay = false;
    bool startedWithEnd = false;
    engine::Ref<engine::Mesh> rayMesh;
    RayMesher rayMesher;
    engine::Ref<engine::MeshRenderer> mR;
    RayMarks marks;
    std::optional<RayBeam> snapped;  ///< The live beam once it has snapped, drawing back to its point.
    engine::Vector3 snappedFrom, snappedAt;
    float snappedLeft = 0;  ///< Seconds.
    /// What `ChainWith` and `WrongPoints` give, kept with the room for a chain of every point.
    mutable std::vector<int> nextChain, wrongPoints;
};

/// The sounds of a scene's beam puzzles. Without one they are silent.
class RayPuzzleSounds : public engine::Component {
public:
    static inline engine::Ref<RayPuzzleSounds> Inst;

    engine::Ref<engine::SoundEmitter> pointConnect, puzzleFail;

    static void Describe(engine::TypeBuilder<RayPuzzleSounds>& type);

    static void PlayConnectionSound();
    static void PlayPuzzleFailSound();

    void OnEnable() { Inst = this; }
};
