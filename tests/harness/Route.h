#pragma once

#include <functional>
#include <string>
#include <vector>

class Harness;
class VirtualPad;

/// How a person's play strays from the letter of a route. The default strays not at all.
struct Sloppiness {
    /// Each place of a `go`, `fly` or `pipe` line moves by up to this far, drawn once for the line: a misjudged depth.
    float placeError = 0;
    /// Seconds by which the steering sees the player late.
    float sightLag = 0;
    /// Degrees: the standard deviation of the stick's direction, drawn anew every `handPeriod` seconds.
    float aimError = 0;
    /// A share: the stick's deflection falls short or goes over by up to this much, drawn with the direction.
    float deflectionError = 0;
    float handPeriod = 0.25f;
    /// Seconds: each press and the start of each hold comes up to this late; a hold, a push or a wait lasts up to this
    /// much longer or shorter, and a hold until something lets go up to this late.
    float timingError = 0;
    unsigned seed = 0;

    /// At least as sloppy as a person at the keyboard who judges depth from the screen, with each error times `scale`:
    /// docs/routes.md.
    static Sloppiness Person(unsigned seed, float scale = 1);
};

/// A way through a level, played on a gamepad. It only ever reads the game. docs/routes.md has the format.
class Route {
public:
    struct Hooks {
        /// Runs one frame, in place of `Harness::RunFrames`.
        std::function<void()> runFrame;
        /// Runs the frame that ends each line, in place of `runFrame`.
        std::function<void(int line)> runLastFrame;
        /// Told, ahead of the frame in which it begins, of each moment at which she acts on something and a player
        /// must see her to judge it: a press of snap or magnet, the start of a song or of a push of the voice, and
        /// the start of a wait at a pipe's mouth.
        std::function<void(int line, std::string_view text)> atMoment;
    };

    /// `fileName` is only for messages.
    Route(std::string fileName, std::string_view text);

    /// The scenes that have a file in tests/data/routes, in order of name. It needs no running engine.
    static std::vector<std::string> SceneNames();
    static Route Of(std::string_view sceneName);
    /// Loads the scene of a route: one of the game's, or else one of tests/data/levels.
    static void LoadScene(Harness& harness, const std::string& sceneName);
    /// The scene's name as part of a test's name.
    static std::string TestName(std::string sceneName);

    /// Plays it in the running scene. A line that fails throws, with the file, the line and where the player is.
    void Play(Harness& harness, VirtualPad& pad, Hooks hooks = {}, const Sloppiness& sloppiness = {}) const;

private:
    std::string file;
    std::vector<std::string> lines;
};
