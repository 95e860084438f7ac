#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/types/Object.h"
#include "game/values/Forces.h"

namespace engine {
class Transform;
}
class RayMesher;
class RayStuff;

/// One ribbon of light. A row of springs gives it sag and lag, a curve through them smooths it, and noise twists it.
class RayBeam {
public:
    bool active = false;  ///< It grows from its start while set, and draws back to it while not.
    bool broken = false;  ///< It has snapped, or its chain is taken back: it is drawn as strained to its limit.

    explicit RayBeam(float longest);

    /// Along its centre line, at its full length.
    int MostPoints() const { return mostPoints; }

    /// Lays it straight and at rest, to grow afresh. Always false.
    bool Init(engine::Vector3 start, engine::Vector3 end);
    /// Takes its present length as slack: a link strains only once a point that moves pulls it longer.
    void Settle(float length);
    /// How near it is to snapping, from 0 while it is slack to 1 at its limit, as it was last drawn.
    float Strain() const { return strain; }
    /// Advances it by a frame and adds it to `mesher`; with `init` it only lays the springs at rest.
    /// True if the ends are too far apart for it.
    bool UpdateRayMesh(engine::Vector3 start, engine::Vector3 end, RayMesher* mesher, bool init);

private:
    static constexpr float forceStep = 5;  ///< From one spring to the next.

    /// The straight line that it is stretched along.
    struct Span {
        engine::Vector3 start, direction;
        float length;   ///< At most `maxLength`.
        float stretch;  ///< The share of `maxLength`.
    };

    static void CamUpdate();
    static engine::Vector3 GetOffset(engine::Vector3 forward, engine::Vector3 right, float a, float b, float multi);

    void MoveSprings(const Span& span, bool init);
    void Animate(const Span& span);
    void TraceCentreLine(const Span& span, engine::Vector3 end);
    engine::Vector3 TangentAt(std::size_t index) const;
    void AddRibbon(RayMesher& mesher) const;

    static inline engine::Ref<RayStuff> stuff;
    // All beams share one reading of the camera in each frame.
    static inline engine::Ref<engine::Transform> camTransform;
    static inline int camFrame = -1;
    static inline engine::Vector3 cam;

    float t, t2;           ///< The phases of the twist and of its swelling.
    float completion = 0;  ///< How much of it shows.
    float looseUntil = 0;  ///< The share of `maxLength` to which it may be pulled before it strains.
    float strain = 0;
    std::vector<Forces::Vector3Force> forces;
    std::vector<engine::Vector3> pts;  ///< Where the springs hold it.
    float maxLength;
    int mostPoints = 0;
    std::vector<engine::Vector3> basePts;  ///< The ribbon's centre line.
    std::vector<float> baseCl;             ///< How yellow each of those points is.
};
