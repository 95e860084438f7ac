#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/puzzles/RayMesher.h"

class RayPuzzle;

/// What the points of a beam puzzle show of its chain, and of what a snap would do there. A linked point glows, and
/// the end that she holds the beam from breathes. A point that the beam can reach next wears a faint ring. Where she
/// stands, the point that a snap would link wears a bright ring, and a point that it cannot link wears a barred one:
/// red, or grey while the puzzle sleeps, once it is not being carried. At the goal of a chain that would not be the
/// solution, small bars mark the points that make it wrong. When the chain is lost, flashes show where it broke and
/// which point was wrong.
class RayMarks {
public:
    static constexpr float FlashSeconds = 0.8f;

    /// The most rings that the marks of so many points show at once.
    static int MostRings(int points) { return RingsAtAPoint * points + MostFlares(points); }
    /// Makes room for the marks of so many points, so that showing them takes no memory in play.
    void MakeRoom(int points);

    /// A mark that flares up over `at` and fades as it grows.
    void Flash(engine::Vector3 at, engine::Color color, RayMesher::Mark mark, float seconds = FlashSeconds);
    /// Adds this frame's marks to `mesher`.
    void Draw(RayPuzzle& puzzle, RayMesher& mesher, engine::Vector3 eye, engine::Vector3 up);

private:
    /// A point's bar where it makes the chain wrong, its glow or the ring of a point the chain can take next, the ring
    /// of a snap that links and a barred ring.
    static constexpr int RingsAtAPoint = 4;
    /// A lost chain flashes each point that it got wrong, and a refusal two.
    static int MostFlares(int points) { return points + 2; }

    struct Flare {
        engine::Vector3 at;
        engine::Color color;
        RayMesher::Mark mark;
        float seconds, left;
    };
    /// A point's barred ring, as it fades in and out. It waits for a point that is carried to come to rest.
    struct Bar {
        float shown = 0;
        engine::Color color;
        engine::Vector3 seenAt;
        float still = 0;  ///< Seconds.
    };

    void DrawPoint(RayPuzzle& puzzle, int index, float breath, RayMesher& mesher, engine::Vector3 eye,
                   engine::Vector3 up);
    /// How much of the glow and the barred ring at a point show: little while they stand before her, as the camera sees
    /// her, since they are drawn over all that lies behind them.
    static float Clearance(engine::Vector3 at, engine::Vector3 eye);
    void DrawFlares(RayMesher& mesher, engine::Vector3 eye, engine::Vector3 up);

    std::vector<Flare> flares;
    std::vector<Bar> barred;
};
