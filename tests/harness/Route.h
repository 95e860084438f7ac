#pragma once

#include <functional>
#include <string>
#include <vector>

class Harness;
class VirtualPad;

/// A way through a level, played on a gamepad. It only ever reads the game. docs/routes.md has the format.
class Route {
public:
    struct Hooks {
        /// Runs one frame, in place of `Harness::RunFrames`.
        std::function<void()> runFrame;
        /// Runs the frame that ends each line, in place of `runFrame`.
        std::function<void(int line)> runLastFrame;
    };

    /// `fileName` is only for messages.
    Route(std::string fileName, std::string_view text);

    /// The scenes that have a file in tests/data/routes, in order of name. It needs no running engine.
    static std::vector<std::string> SceneNames();
    static Route Of(std::string_view sceneName);

    /// Plays it in the running scene. A line that fails throws, with the file, the line and where the player is.
    void Play(Harness& harness, VirtualPad& pad, Hooks hooks = {}) const;

private:
    std::string file;
    std::vector<std::string> lines;
};
