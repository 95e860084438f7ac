// The game's own program in a window on a virtual display, worked by the mouse and keys of X. Tests that push
// SDL's events reach the game past what a window does to the real ones; these do not.

#include <fcntl.h>
#include <fmt/ranges.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/assets/Scenes.h"
#include "engine/platform/Window.h"
#include "engine/types/Json.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "harness/Capture.h"
#include "harness/Processes.h"
#include "support/Fixtures.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr auto Patience = std::chrono::seconds(60);
/// Longer than a menu takes to show what a click opened: a fade, or a frame of its script.
constexpr auto MenuChange = std::chrono::milliseconds(400);

/// An X server with a screen of the window's own size, or of `size`, on a display number that was free.
class VirtualDisplay {
public:
    explicit VirtualDisplay(Vector2Int size = Window::DefaultSize) : size(size) {
        int ready[2];
        if (pipe(ready) != 0) throw Error("no pipe for the display");
        const int quiet = open("/dev/null", O_WRONLY);
        server = Spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                        fmt::format("{}x{}x24", size.x, size.y), "-nolisten", "tcp"},
                       {}, quiet);
        close(quiet);
        close(ready[1]);
        char digits[16] = {};
        const ssize_t count = read(ready[0], digits, sizeof digits - 1);
        close(ready[0]);
        if (count <= 0) throw Error("Xvfb did not start: install the packages of packages.txt");
        name = ":" + std::string(digits, digits + std::strcspn(digits, "\n"));
    }
    ~VirtualDisplay() { Stop(server); }

    std::string name;
    Vector2Int size;

private:
    pid_t server = -1;
};

/// What a command printed, and whether it succeeded.
std::pair<std::string, bool> OutputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {"", false};
    std::string output;
    for (char chunk[4096]; const std::size_t count = std::fread(chunk, 1, sizeof chunk, pipe);)
        output.append(chunk, count);
    return {output, pclose(pipe) == 0};
}

/// The program, on a display, with a data folder of its own and its log kept as it comes.
class Game {
public:
    Game(const VirtualDisplay& display, const std::string& dataHome) : display(display.name), screen(display.size) {
        int log[2];
        if (pipe(log) != 0) throw Error("no pipe for the log");
        // The data folder moves, but not the home: the graphics driver's cache of shaders, which the build fills, is
        // kept there.
        process = Spawn({LANTERNWING_GAME},
                        {"DISPLAY=" + display.name, "XDG_DATA_HOME=" + dataHome, "ALSOFT_DRIVERS=null"}, log[1]);
        close(log[1]);
        reader = std::thread([this, input = log[0]] { Read(input); });
    }
    ~Game() {
        if (process > 0) Stop(process);
        reader.join();
    }

    /// Fails the test unless that many lines hold `text` in time.
    void Await(std::string_view text, int times = 1) {
        std::unique_lock lock(mutex);
        const bool logged = arrived.wait_for(lock, Patience, [&] { return Count(text) >= times; });
        if (!logged)
            ADD_FAILURE() << "the game never logged \"" << text << "\"; it logged:\n"
                          << fmt::format("{}", fmt::join(lines, "\n"));
    }
    int Errors() {
        const std::lock_guard lock(mutex);
        return Count("error: ");
    }

    /// In pixels from the upper left, as X counts. Each waits for the menus to follow, which nothing outside can see.
    void Click(Vector2Int at) const { X(fmt::format("mousemove --sync {} {} click 1", at.x, at.y)); }
    void Key(std::string_view name) const { X(fmt::format("key {}", name)); }

    /// Where the window lies on the screen, in pixels from the upper left.
    Rect WindowArea() const {
        const auto [output, succeeded] = OutputOf(
            fmt::format("DISPLAY={} xdotool search --sync --name '^Lanternwing$' getwindowgeometry --shell", display));
        if (!succeeded) ADD_FAILURE() << "xdotool found no window: " << output;
        const auto number = [&](std::string_view name) {
            const std::size_t at = output.find(fmt::format("\n{}=", name));
            return at == std::string::npos ? -1.0f : std::stof(output.substr(at + name.size() + 2));
        };
        return {number("X"), number("Y"), number("WIDTH"), number("HEIGHT")};
    }

    /// The whole screen as it shows now, bottom row first as a `Picture` is.
    Picture Look() const {
        const auto [bytes, succeeded] = OutputOf(fmt::format("DISPLAY={} import -window root -depth 8 rgb:-", display));
        Picture picture{screen.x, screen.y, std::vector<Color32>(static_cast<std::size_t>(screen.x) * screen.y)};
        if (!succeeded || bytes.size() != picture.pixels.size() * 3) {
            ADD_FAILURE() << "import took no picture of the screen";
            return picture;
        }
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            const std::size_t row = screen.y - 1 - i / screen.x, column = i % screen.x;
            const auto channel = [&](int c) { return static_cast<std::uint8_t>(bytes[i * 3 + c]); };
            picture.pixels[row * screen.x + column] = {channel(0), channel(1), channel(2)};
        }
        return picture;
    }

    /// Quits as a closed window does, and returns the exit status.
    int Quit() {
        const int status = Stop(std::exchange(process, -1));
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    int Count(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(
            lines, [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    void X(const std::string& command) const {
        const int status = std::system(fmt::format("DISPLAY={} xdotool {}", display, command).c_str());
        if (status != 0) ADD_FAILURE() << "xdotool " << command << " failed";
        std::this_thread::sleep_for(MenuChange);
    }

    void Read(int input) {
        FILE* stream = fdopen(input, "r");
        for (char line[1024]; std::fgets(line, sizeof line, stream);) {
            const std::lock_guard lock(mutex);
            lines.emplace_back(line, std::strcspn(line, "\n"));
            arrived.notify_all();
        }
        std::fclose(stream);
    }

    std::string display;
    Vector2Int screen;
    pid_t process = -1;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> lines;
    std::thread reader;
};

/// The share of the pixels in `area` that show `color`, as it lies over whatever is behind it.
float ShareOfColor(const Picture& picture, const Rect& area, Color color) {
    int near = 0, all = 0;
    for (int y = Math::CeilToInt(area.y); y < area.Max().y; ++y) {
        for (int x = Math::CeilToInt(area.x); x < area.Max().x; ++x, ++all) {
            const Color gap = picture.At(x, y) - color;
            near += std::max({std::abs(gap.r), std::abs(gap.g), std::abs(gap.b)}) < 1 - color.a + 0.02f;
        }
    }
    return Math::Ratio(static_cast<float>(near), static_cast<float>(all));
}

class RealWindow : public GameTest {
protected:
    RealWindow() : folder(fs::temp_directory_path() / fmt::format("lanternwing-window-{}", getpid())) {
        fs::create_directories(folder / "lanternwing");
    }
    ~RealWindow() override { fs::remove_all(folder); }

    /// Where the control at or below `object` lies in the window, `share` of the way along it, in pixels from the upper
    /// left as X counts.
    Vector2Int PlaceOf(int scene, std::string_view object, float share = 0.5f) {
        const Ref<Control> control = Laid(scene, object).GetComponentInChildren<Control>(true);
        const Placement place = control->GetComponent<RectTransform>()->GetPlacement();
        const Vector2 point = place.ToScreen({place.rect.x + place.rect.width * share, place.rect.Center().y});
        return {Math::RoundToInt(point.x), Window::DefaultSize.y - Math::RoundToInt(point.y)};
    }
    /// The rectangle of `object`, in pixels from the lower left as a `Picture` counts.
    Rect AreaOf(int scene, std::string_view object) {
        const Placement place = Laid(scene, object).GetComponent<RectTransform>()->GetPlacement();
        return Rect::Between(place.ToScreen(place.rect.Min()), place.ToScreen(place.rect.Max()));
    }

    void Seed(std::string_view preferences) { std::ofstream(folder / "lanternwing/preferences.json") << preferences; }
    /// As the game left it.
    std::string Stored(const std::string& name) const {
        std::ifstream file(folder / "lanternwing/preferences.json");
        const Json stored = Json::Parse(std::string(std::istreambuf_iterator<char>(file), {}));
        const Json* value = stored.Find("Roaming/" + name);
        return value ? value->AsText() : "absent";
    }

    fs::path folder;
    VirtualDisplay display;

private:
    /// `object` in this process's own copy of the scene, which lays out as the game's window does.
    SceneObject& Laid(int scene, std::string_view object) {
        if (Scenes::ActiveIndex() != scene) LoadScene(scene);
        RunFrames(2);
        return Find(object);
    }
};

TEST_F(RealWindow, OnAScreenTooSmallForItTheWindowOpensAsLargeAsFitsInItsShape) {
    const VirtualDisplay small({640, 480});
    Game game(small, folder.string());
    game.Await("Loaded scene 0: 000-TITLE");
    const Rect window = game.WindowArea();
    EXPECT_EQ(window.Size(), (Vector2{640, 360}));
    EXPECT_TRUE(window.x >= 0 && window.y >= 0 && window.Max().x <= 640 && window.Max().y <= 480)
        << "the window lies at " << window.x << ", " << window.y;
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Errors(), 0);
}

// The console that plays the game by turns, run from a shell with job control, as a person's shell runs it: the game
// must stand still between turns also once that shell has gone, or it plays on unseen and its clock runs back.
TEST_F(RealWindow, AGamePlayedByTurnsStandsStillBetweenThem) {
    const fs::path source = LANTERNWING_SOURCE;
    std::error_code unbuilt;
    if (!fs::equivalent(LANTERNWING_GAME, source / "build/dev/lanternwing", unbuilt))
        GTEST_SKIP() << "the console plays the dev build, and this is another";
    int number = 700;
    while (fs::exists(fmt::format("/tmp/.X{}-lock", number))) ++number;
    const std::string console =
        fmt::format("cd {} && TMPDIR={} PLAYTEST_DISPLAY=:{} tools/playtest", source.string(), folder.string(), number);

    // What the console leaves running keeps its output open, so that goes to a file rather than to a pipe.
    const fs::path log = folder / "console.log";
    const auto [failure, succeeded] = OutputOf(fmt::format(
        "bash -c 'set -m; {} start 1 --dev >{} 2>&1; exit $?' || cat {}", console, log.string(), log.string()));
    ASSERT_TRUE(succeeded && failure.empty()) << failure;
    std::ifstream pidFile(folder / fmt::format("lanternwing-playtest/{}/game.pid", number));
    int game = 0;
    pidFile >> game;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::ifstream stat(fmt::format("/proc/{}/stat", game));
    const std::string fields(std::istreambuf_iterator<char>(stat), {});
    const std::size_t state = fields.rfind(')') + 2;
    EXPECT_EQ(state < fields.size() ? fields[state] : '?', 'T') << "the game runs between turns";
    OutputOf(console + " stop");
}

TEST_F(RealWindow, ClickingContinueOnTheTitleOfASavedGameContinuesIt) {
    const Vector2Int press = PlaceOf(0, "Press"), resume = PlaceOf(0, "Continue");
    Seed(R"({ "Roaming/SavedLevel": "9", "Roaming/__KEYS": "___SavedLevel" })");
    Game game(display, folder.string());
    game.Await("Loaded scene 0: 000-TITLE");
    game.Click(press);
    game.Click(resume);
    game.Await("Loaded scene 37: 037-HUB 3");
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Errors(), 0);
}

TEST_F(RealWindow, TheMouseSetsUpANewGameShowsTheControlsSkipsTheIntroAndLeavesByThePauseMenu) {
    struct Press {
        int scene;
        std::string_view object;
        float share = 0.5f;
    };
    const auto clicks = [&](std::initializer_list<Press> presses) {
        std::vector<Vector2Int> places;
        for (const Press& press : presses) places.push_back(PlaceOf(press.scene, press.object, press.share));
        return places;
    };
    const auto options = clicks({{0, "Press"}, {0, "Options"}, {0, "Volume Slider", 0.25f}, {0, "Vibration Toggle"}});
    const auto title = clicks({{0, "Back"}, {0, "New Game"}, {0, "Darker"}, {0, "Done"}, {0, "Begin"}});
    const auto intro = clicks({{1, "Skip"}}), pause = clicks({{2, "Leave"}, {2, "Return"}});
    const Vector2Int pill = PlaceOf(0, "Show Controls");
    const Rect controls = AreaOf(0, "Controls Picture");
    const Color panel = Find("Controls Picture").GetComponent<Image>()->color;

    Game game(display, folder.string());
    const auto work = [&](const std::vector<Vector2Int>& places) {
        for (const Vector2Int place : places) game.Click(place);
    };
    // Most of the picture of the controls is its panel, between the gamepad and the table. A loaded machine may take a
    // while to fade it in or out.
    const auto showsControls = [&](bool shown) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while ((ShareOfColor(game.Look(), controls, panel) > 0.5f) != shown) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(MenuChange);
        }
        return true;
    };
    game.Await("Loaded scene 0: 000-TITLE");
    work(options);
    EXPECT_TRUE(showsControls(false));
    game.Click(pill);
    EXPECT_TRUE(showsControls(true)) << "the pill did not show the controls";
    game.Click(pill);
    EXPECT_TRUE(showsControls(false)) << "the pill did not put the controls away";
    work(title);
    game.Await("Loaded scene 1: 001-INTRO");
    work(intro);
    game.Await("Loaded scene 2: 002-HUB 1");
    std::this_thread::sleep_for(MenuChange);  // The pause menu waits as long after the scene begins.
    game.Key("Escape");
    work(pause);
    game.Await("Loaded scene 0: 000-TITLE", 2);
    EXPECT_EQ(game.Quit(), 0);
    EXPECT_EQ(game.Errors(), 0);

    EXPECT_NEAR(std::stof(Stored("VolumeDamp")), 0.75f, 0.02f);  // A quarter of the way, to the pixel.
    EXPECT_EQ(Stored("VibrationEnabled"), "0");
    EXPECT_EQ(Stored("Gamma"), "-1");
}

}  // namespace
