#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scripting/Condition.h"

namespace engine {
class Collider;
class Mesh;
class MeshRenderer;
}  // namespace engine
namespace Refactor {
class BoolVariable;
}
class MagnetGrip;
class SnapTarget;

/// A band of light on the ground along the edge of where her snap or her song reaches something, or from where her
/// magnet takes hold of it as it should be taken. A few steps short of
/// it a thin dim line shows where it runs; once she is within reach it lights up, bright with a glow inside, and
/// answers her when she snaps or sings there. It lies on whatever she would stand on, the float grid too, so a raised
/// target's ring runs where she must stand to reach it. The `MeshRenderer` beside it draws it, in a mesh of its own.
/// Round a `SnapTarget` it is lit exactly while a snap now would meet that target, and round a `MagnetGrip` while her
/// magnet switched on now would take hold; where her magnet takes nothing near it, it beckons.
///
/// The camera looks north at her from above and behind, so her body hides the ground behind her feet: she seems to
/// stand on a band that runs behind her legs. So the band runs only where she reaches the target with her feet on it
/// and also with her feet as far short of it toward the camera as her body hides, on the same ground: wherever she
/// seems to stand on it or inside it, she is within reach. Where no place is so, it runs open.
class ReachRing : public engine::Component {
public:
    enum class Power { Snap, Song, Magnet };
    static constexpr int Directions = 64;  ///< Of the edge, evenly round.
    using EdgePoints = std::array<std::optional<engine::Vector3>, Directions>;

    /// Her body, as the triggers meet it: a capsule over her feet.
    struct Body {
        float low = 0.7f, high = 9.3f;  ///< The centres of its ends, above her feet.
        float radius = 0.7f;
    };

    /// What she reaches: she is within reach while her body touches it. By default, the first collider of its parent.
    engine::Ref<engine::Collider> trigger;
    Power power = Power::Snap;
    engine::Color color = engine::Color::White;  ///< While she is within reach.
    float width = 1.4f;                          ///< Of the band, while she is within reach.
    float showWithin = 8;                        ///< How far beyond the edge she may be for its line to show.
    /// Where the prompt of its key stands while she is within reach, in its own space: over what it stands for.
    engine::Vector3 promptAt{0, 12, 0};
    /// Above zero, the prompt stands this far beside `promptAt` as the camera sees it, level with it and on the side
    /// away from her, rather than over it: where other targets stand behind this one, a prompt over it would stand
    /// where they show.
    float promptBeside = 0;
    /// The prompt's text, a key of the string tables; by default the usual one of its power.
    std::string prompt;
    engine::LayerMask ground;                     ///< What she stands on, as well as the float grid.
    engine::Ref<Refactor::BoolVariable> singing;  ///< Her song, which a song ring answers.
    /// Within reach but unready, it lights dimly and greyed: what it stands for cannot take a snap yet.
    bool ready = true;
    /// Where one snap target has several rings, whether a snap would act on this one. One that is not chosen looks as
    /// if unready, and names no key.
    bool chosen = true;
    /// It is hidden while all of these hold, if there are any: once what it stands for is done with, say.
    std::vector<engine::Condition> hiddenWhile;

    /// In place of `trigger`: where her magnet may take hold of what it stands for.
    engine::Ref<MagnetGrip> grip;
    /// Set by code, in place of `trigger`: whether she is within reach with her feet at a point. `searchRadius` is then
    /// how far from the ring's own position that can be.
    std::function<bool(engine::Vector3)> reaches;
    float searchRadius = 0;
    /// Set by code where what it stands for reaches her from afar, as a song does, rather than from a step away: a
    /// player then stops wherever the ring seems to hold her, and its band runs behind her up to her shoulders there.
    bool fromAfar = false;

    static void Describe(engine::TypeBuilder<ReachRing>& type);

    void OnEnable();
    void OnStart();
    void OnLateFrame();
    void OnDisable();

    bool Reaches(engine::Vector3 feet) const;
    /// Its middle, from which the edge is sought in each direction.
    engine::Vector3 Middle() const;
    /// Where her feet would be, standing at that place within its search: on what the ring lies on.
    std::optional<engine::Vector3> FeetAt(engine::Vector2 place) const;
    /// How far inside the edge of what it shows the band runs.
    static constexpr float Inset = 1;
    /// How far toward the camera from her feet her body hides the ground, as the camera follows her: up to her waist,
    /// and up to her shoulders.
    static constexpr float HiddenToWaist = 10, HiddenToShoulders = 18;
    /// How far short of the band toward the camera she seems to stand on it, so that she must reach from there too. A
    /// song's reach, and that of what she snaps at from afar, is wide enough for its band to run where she seems to
    /// stand on it while it runs behind her up to her shoulders, as a player who stops inside its ring sees her; the
    /// reach of a snap or of the magnet is otherwise a step round what it acts on, and there the band runs behind her
    /// legs.
    float HiddenBehind() const { return power == Power::Song || fromAfar ? HiddenToShoulders : HiddenToWaist; }

    /// The band on the ground, a point for each of a fixed set of directions from its middle; none where she reaches
    /// nothing that way. It is found again whenever it is asked for after `Redraw`.
    const EdgePoints& Edge();
    /// To be called once what it stands for has moved or changed.
    void Redraw() { directionsFound = 0; }
    bool IsLit() const { return lit; }
    /// Lit, and what it stands for takes what she does there.
    bool ShowsPrompt() const { return lit && Takes(); }
    engine::Vector3 PromptPoint() const;
    /// Those that are switched on.
    static const std::vector<engine::Ref<ReachRing>>& Enabled() { return enabled; }
    /// A short grey flicker: she is within reach, but it cannot take a snap yet.
    void Refuse() { refusal = 1; }
    /// Whether it flashes its whole band, as where she must stand to take hold, after her magnet took nothing.
    bool Beckons() const { return beckon > 0; }

    /// Hers in this scene, or the usual one.
    static Body BodyOf(const engine::SceneObject* player);

private:
    void FindTrigger();
    bool WithinReach(engine::Vector3 feet) const;
    /// Whether she reaches it with her feet there, and with them as far toward the camera as her body hides.
    bool SeemsToReach(engine::Vector3 feet) const;
    /// How far a place is beyond the edge, on the line from its middle; below zero within it.
    float Beyond(engine::Vector3 at) const;
    /// Seeks the edge in up to this many more directions, and builds the band once it has them all.
    void FindDirections(int count);
    /// Whether it has a band, going on seeking its edge as far as this frame allows. Each direction costs many rays,
    /// and in play all rings share a few directions a frame, so that one that she comes near, or several at once,
    /// finds its band over a few frames; until then one found before, if any, stands.
    bool HasBand();
    bool EdgeFound() const { return directionsFound == Directions; }
    float SearchRadius() const;
    float SearchTop() const;
    std::optional<engine::Vector3> FindEdge(engine::Vector2 middle, engine::Vector2 way) const;
    void BuildMesh();
    void Shade(float brightness, float shimmer);
    void OnSnap(bool isButterflys);
    void OnMagnetMissed();
    /// Of its trigger, or of the places its grip takes from: where it moves, the band moves with it.
    engine::Bounds ReachBounds() const;
    bool Takes() const { return ready && chosen; }

    static inline std::vector<engine::Ref<ReachRing>> enabled;
    static inline int budgetFrame = -1, budgetLeft = 0;  ///< The directions left to seek in that frame.

    engine::Ref<engine::Transform> player;
    engine::Ref<SnapTarget> answers;  ///< What its trigger belongs to, where that is a snap target.
    Body body;
    engine::Ref<engine::MeshRenderer> renderer;
    engine::Ref<engine::Mesh> mesh;
    EdgePoints edge, sought;  ///< The band's, and those found so far of the next.
    int directionsFound = 0;  ///< Of the band being sought; all of them once it is found.
    bool hasBand = false;     ///< Whether one has been found, which stands while the next is sought.
    engine::Bounds drawnFor;  ///< The trigger's bounds when the edge was found.
    // The band's mesh as it was last built, kept for the next time.
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;

    bool lit = false, nearBy = false;
    float shown = 0, answer = 0, refusal = 0, beckon = 0, phase = 0;
    std::vector<engine::Color> colors;
};

void Describe(engine::TypeBuilder<ReachRing::Power>& type);
