/*
 * Hosts the engine for a test: sets up its folders, log listener and fixed seed, then steps it
 * frame by frame. Loading a scene or running frames starts the engine if Start has not been
 * called. Log lines and errors gather in the harness through the listener, and a failed load
 * throws the latest error. After Quit the host is gone, so running further frames throws.
 */
#include "harness/Harness.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "game/RegisterTypes.h"

using namespace engine;

namespace {

constexpr std::uint64_t Seed = 2030;

std::string MakeTemporaryFolder() {
    std::string folder = std::filesystem::temp_directory_path() / "lanternwing-XXXXXX";
    // mkdtemp writes the unique name over the six X's, so it needs a string it can change.
    if (!mkdtemp(folder.data())) throw Error("no temporary folder could be made");
    return folder;
}

}  // namespace

Harness::Harness(Scope scope)
    : temporaryFolder(MakeTemporaryFolder()), listener([this](Log::Level level, std::string_view line) {
          if (keepsLog) logLines.emplace_back(line);
          if (level == Log::Level::Error) errors.emplace_back(line);
      }) {
    // The folders are set before the engine is made, so it never runs with the user's own folder.
    // The listener is already in place by then and catches errors from the engine's construction.
    Files::SetUserFolder(temporaryFolder);
    Files::AddDataFolder(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "test_data");
    host.emplace(EngineSettings{.headless = true, .seed = Seed});
    if (scope == Scope::Game) game::RegisterTypes();
}

Harness::~Harness() {
    // The engine goes first, as it may still use the folder while it quits. The error code keeps a
    // failed removal from throwing out of the destructor.
    Quit();
    std::error_code ignored;
    std::filesystem::remove_all(temporaryFolder, ignored);
}

void Harness::Start(std::optional<int> firstScene) {
    started = true;
    host.value().Start(firstScene);
}

void Harness::Quit() { host.reset(); }

void Harness::EnsureStarted() {
    if (!started) Start(std::nullopt);
}

void Harness::ExpectLoaded(bool loaded) {
    if (!loaded) throw Error(errors.empty() ? "the scene did not load" : errors.back());
}

void Harness::LoadScene(int buildIndex) {
    if (!started) return Start(buildIndex);
    Scenes::Load(buildIndex);
    ExpectLoaded(Scenes::LoadRequested());
}

void Harness::LoadSceneFile(std::string_view path) {
    EnsureStarted();
    ExpectLoaded(Scenes::LoadFile(path));
}

void Harness::LoadSceneText(std::string_view json, int buildIndex) {
    EnsureStarted();
    // A bare array has its '[' before any '{'. For \"[]\" the brace is not found, and npos is
    // larger than any position, so that counts as an array too.
    const bool justObjects = json.find('[') < json.find('{');
    const std::string scene = justObjects ? fmt::format("{{\"objects\": {}\n}}", json) : std::string(json);
    ExpectLoaded(Scenes::LoadText(scene, "test scene", buildIndex));
}

void Harness::RunFrames(int count) {
    EnsureStarted();
    for (int i = 0; i < count; ++i) host.value().RunFrame(frameTime, drawing);
}

// Rounds to whole frames: at 1/30 a frame, 0.5 seconds runs 15 and 0.01 runs none.
void Harness::RunSeconds(float seconds) { RunFrames(Math::RoundToInt(seconds / frameTime)); }

bool Harness::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    // Asks before each frame, so a condition that already holds runs none, and once more after the
    // last. One second allows at most 30 frames at the default step.
    for (int left = Math::CeilToInt(maxSeconds / frameTime); left > 0 && !done(); --left) RunFrames(1);
    return done();
}

void Harness::DrawFrame() {
    EnsureStarted();
    host.value().RunFrame(frameTime, Engine::Drawing::On);
}

SceneObject& Harness::Find(std::string_view name) {
    // Splits at the last slash: \"A/B/C\" first finds \"A/B\" in the same way, then C from there.
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
        return Find(name.substr(0, slash)).GetTransform().Find(name.substr(slash + 1))->Owner();
    }
    // Each root's whole tree is searched before the next root, so a match deep in the first wins
    // over a later root of that name.
    for (Transform* root : SceneObject::Roots()) {
        if (root->Name() == name) return root->Owner();
        if (const auto found = root->FindDescendant(name)) return found->Owner();
    }
    throw MissingObjectError(fmt::format("no object is called \"{}\"", name));
}

bool Harness::Logged(std::string_view text) const {
    return std::any_of(logLines.begin(), logLines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> Harness::TakeErrors() { return std::exchange(errors, {}); }
