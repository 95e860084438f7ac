#include "harness/Route.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <iomanip>
#include <random>
#include <sstream>

#include "core/extensions/VectorExt.h"
#include "core/reflection/ValueText.h"
#include "core/text/NumberFormat.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/scene/Binding.h"
#include "engine/scripting/StateMachine.h"
#include "engine/types/TypeRegistry.h"
#include "game/player/PlayerAutoWalk.h"
#include "game/player/PlayerController.h"
#include "game/player/SwarmWarp.h"
#include "game/swarm/PipeWarp.h"
#include "harness/Devices.h"
#include "harness/Harness.h"

using namespace engine;

namespace {

constexpr float DefaultTimeout = 40;
constexpr float DefaultRadius = 3;
/// The stick eases off as she nears where a line would have her, in proportion to how far short of it she is seen: from
/// this far short for a person who sees her up to this late, and from further in step with their lag for one who sees
/// her later, who must come in as slowly to stop in time.
constexpr float EasingDistance = 6, EasingLag = 0.2f;
/// The least tilt of the stick at which she walks rather than creeps: clear of its dead zone of 0.15, and of the
/// walk's, which takes a third of what is left.
constexpr float SlowestWalk = 0.43f;
/// A swarm that waits for a pipe stops this far into the ring under its mouth, as a share of the pipe's reach: well
/// inside the ring, and short of the throat, into which it would be steered.
constexpr float WaitingShare = 0.7f;

using Condition = std::function<bool()>;
using Place = std::function<Vector2()>;

/// Lines that a person begins as soon as she sees that a wait is over, with no lateness of their own as a press has.
bool BeginsAtOnce(std::string_view verb) {
    return verb == "go" || verb == "fly" || verb == "pipe" || verb == "stick" || verb == "voice" || verb == "circle";
}

std::optional<float> ToNumber(std::string_view word) {
    return VelmoraCore::Text::NumberFormat::Invariant().Parse<float>(word);
}

/// The words of one line, taken from the front.
class Words {
public:
    explicit Words(const std::string& line) {
        std::istringstream in(line);
        for (std::string word; (in >> std::ws).peek() != '#' && in >> std::quoted(word);) words.push_back(word);
    }

    bool Empty() const { return words.empty(); }
    bool AtNumber() const { return !Empty() && ToNumber(words.front()); }

    std::string Next() {
        if (Empty()) throw Error("the line ends too soon");
        std::string word = std::move(words.front());
        words.pop_front();
        return word;
    }

    float Number() {
        if (!AtNumber()) throw Error("expected a number, not \"" + Next() + "\"");
        return *ToNumber(Next());
    }

    Vector2 Pair() { return {Number(), Number()}; }
    bool Take(std::string_view word) { return !Empty() && words.front() == word && !Next().empty(); }

    /// Takes `name NUMBER` from anywhere in the line.
    float Option(std::string_view name, float fallback) {
        const auto found = std::ranges::find(words, name);
        if (found == words.end() || found + 1 == words.end() || !ToNumber(found[1])) return fallback;
        const float value = *ToNumber(found[1]);
        words.erase(found, found + 2);
        return value;
    }

private:
    std::deque<std::string> words;
};

SceneObject& FindObject(const std::string& name) {
    const Ref<SceneObject> active = SceneObject::Find(name);
    return active ? *active : Harness::Find(name);
}

/// "Object#member", "Object#Component.member" or "asset/path#member".
MemberBinding FindMember(const std::string& text) {
    const std::size_t hash = text.find('#');
    if (hash == std::string::npos) throw Error("\"" + text + "\" names no member");
    const std::string owner = text.substr(0, hash), member = text.substr(hash + 1);
    if (Assets::Exists(owner)) return {Assets::Load<Asset>(owner), member};

    const std::size_t dot = member.find('.');
    if (dot == std::string::npos) return {FindObject(owner), member};
    const Type* type = TypeRegistry::Find(member.substr(0, dot));
    const Ref<Component> component = type ? FindObject(owner).GetComponent(*type) : nullptr;
    if (!component) throw Error(owner + " has no " + member.substr(0, dot));
    return {*component, member.substr(dot + 1)};
}

Condition ReadMemberCondition(Words& words) {
    const auto text = [member = FindMember(words.Next())] { return VelmoraCore::Reflection::ValueText(member.Get()); };
    const auto number = [text] { return VelmoraCore::Text::NumberFormat::Current().Parse<float>(text()).value(); };
    if (words.Take(">")) return [number, limit = words.Number()] { return number() > limit; };
    if (words.Take("<")) return [number, limit = words.Number()] { return number() < limit; };
    return [text, wanted = words.Take("=") ? words.Next() : "True"] { return text() == wanted; };
}

Place ReadPlace(Words& words) {
    if (words.AtNumber()) return [point = words.Pair()] { return point; };
    return [object = Ref(FindObject(words.Next()))] { return XZ(object->GetTransform().Position()); };
}

/// How the player is at a moment, as far as a route looks at her.
struct Sighting {
    float time;
    Vector3 position;
    bool grounded, swarm;
};

/// The errors of a person playing, drawn as the route goes.
class Person {
public:
    explicit Person(const Sloppiness& how) : sloppiness(how), random(how.seed) {}

    /// The place as this person takes it to be, for the whole of a line.
    Place Misjudged(Place place) {
        if (sloppiness.placeError <= 0) return place;
        // Evenly over the disc, so that large misses are as common as the area they cover.
        const Vector2 offset = vector2Ext::Rot({sloppiness.placeError * std::sqrt(Uniform(0, 1)), 0}, Uniform(0, 360));
        return [place = std::move(place), offset] { return place() + offset; };
    }

    /// The stick as the hand pushes it, when the route wants `stick`.
    Vector2 Hand(Vector2 stick) {
        if (sloppiness.aimError <= 0 && sloppiness.deflectionError <= 0) return stick;
        const float now = Time::UnscaledNow();
        if (now >= nextHandDraw) {
            aim = sloppiness.aimError > 0 ? std::normal_distribution<float>(0, sloppiness.aimError)(random) : 0;
            deflection = 1 + Uniform(-sloppiness.deflectionError, sloppiness.deflectionError);
            nextHandDraw = now + sloppiness.handPeriod;
        }
        return ClampLength(vector2Ext::Rot(stick, aim, deflection), 1);
    }

    /// How late a press, or the start or end of a hold, comes.
    float Late() { return Uniform(0, sloppiness.timingError); }
    float Span(float seconds) {
        return std::max(0.0f, seconds + Uniform(-sloppiness.timingError, sloppiness.timingError));
    }

    /// Takes in how the player is now; `Seen` gives back how she was `sightLag` ago.
    void Watch(const Sighting& now) {
        sightings.push_back(now);
        while (sightings.size() > 1 && sightings[1].time <= now.time - sloppiness.sightLag) sightings.pop_front();
    }
    const Sighting& Seen() const { return sightings.front(); }
    void Forget() { sightings.clear(); }

    /// How far short of where she is to be the stick begins to ease off.
    float EasesFrom() const { return EasingDistance * std::max(1.0f, sloppiness.sightLag / EasingLag); }
    /// The least that the stick is pushed, so that she still walks when the hand falls short.
    float LeastPush() const { return SlowestWalk / std::max(1 - sloppiness.deflectionError, SlowestWalk); }

private:
    float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }

    Sloppiness sloppiness;
    std::mt19937 random;
    std::deque<Sighting> sightings;
    float nextHandDraw = -Math::Infinity, aim = 0, deflection = 1;
};

/// Carries out the lines of a route.
class Driver {
public:
    Driver(VirtualPad& gamepad, const Route::Hooks& routeHooks, const Sloppiness& sloppiness)
        : pad(gamepad), hooks(routeHooks), person(sloppiness) {}

    /// Line `number` of the route, which reads `text`.
    void Run(int number, const std::string& text) {
        line = number;
        lineText = text;
        Words words(text);
        pad.SetLeftStick({});
        FindPlayer();
        timeout = words.Option("timeout", DefaultTimeout);
        radius = words.Option("radius", DefaultRadius);

        const std::string verb = words.Next();
        if ((verb == "go" || verb == "fly") && radius < DefaultRadius)
            throw Error(fmt::format("a person overshoots a radius under {}", DefaultRadius));
        // Her way to a place short of the exit may cross it, and then the places of the lines after are behind her.
        if (levelEnded && (verb == "go" || verb == "fly")) return;
        // What follows a wait comes as late as a person reacts to what she sees.
        if (verb != "expect" && std::exchange(reacting, false) && BeginsAtOnce(verb)) RunFor(person.Late());

        if (verb == "go") GoTo(person.Misjudged(ReadPlace(words)));
        else if (verb == "fly") FlyTo(person.Misjudged(ReadPlace(words)));
        else if (verb == "pipe") RideFrom(words.Next());
        else if (verb == "press") Press(words.Next());
        else if (verb == "hold") Hold(words);
        else if (verb == "release") Release(words.Next());
        else if (verb == "stick") Push(&VirtualPad::SetLeftStick, words);
        else if (verb == "voice") Push(&VirtualPad::SetRightStick, words);
        else if (verb == "circle") Circle(words);
        else if (verb == "wait" && words.Take("until")) RunUntil(ReadCondition(words, true)), reacting = true;
        else if (verb == "wait") RunFor(person.Span(words.Number()));
        else if (verb == "expect") Expect(ReadCondition(words, false));
        else throw Error("unknown command");
        if (!words.Empty()) throw Error("unexpected \"" + words.Next() + "\"");
    }

    std::string Whereabouts() const {
        if (!player) return "there is no player in " + Scenes::ActiveName();
        const Vector3 at = Position();
        return fmt::format("the player is at ({:.1f}, {:.1f}, {:.1f}) in {}", at.x, at.y, at.z, Scenes::ActiveName());
    }

private:
    using SetStick = void (VirtualPad::*)(Vector2);

    /// Finds her at the first line, and again in each scene that follows hers, which means that her level has ended.
    void FindPlayer() {
        if (player) return;
        levelEnded = levelEnded || found;
        player = SceneObject::FindComponent<PlayerController>();
        found = found || player;
        person.Forget();
    }

    Vector3 Position() const { return player->GetTransform().Position(); }
    bool IsGrounded() const { return player->playerState->IsGrounded(); }
    Sighting Now() const {
        if (!player) throw Error("there is nobody to watch");
        return {Time::UnscaledNow(), Position(), IsGrounded(), PlayerController::IsASwarmOfButterflys()};
    }
    /// How a person at the screen would take her to be.
    Sighting Seen() {
        person.Watch(Now());
        return person.Seen();
    }
    Vector3 SeenPosition() { return Seen().position; }

    /// `byEye` when the person judges it, as she does the end of a wait or of a hold, and not the route's own check.
    Condition ReadCondition(Words& words, bool byEye) {
        const std::string kind = words.Next();
        if (kind == "not") return std::not_fn(ReadCondition(words, byEye));
        if (kind == "scene") return [index = words.Number()] { return Scenes::ActiveIndex() == index; };
        if (kind == "active") return [object = Ref(FindObject(words.Next()))] { return object && object->IsActive(); };
        if (kind == "state") {
            return [machines = FindObject(words.Next()).GetComponents<StateMachine>(), state = words.Next()] {
                return std::ranges::any_of(machines, [&](const auto& one) { return one->ActiveStateName() == state; });
            };
        }
        if (kind == "is") return ReadMemberCondition(words);
        const auto her = [this, byEye] { return byEye ? Seen() : Now(); };
        if (kind == "at")
            return [this, her, place = ReadPlace(words)] { return Distance(XZ(her().position), place()) <= radius; };
        if (kind == "above") return [her, height = words.Number()] { return her().position.y > height; };
        if (kind == "grounded") return [her] { return her().grounded; };
        if (kind == "swarm") return [her] { return her().swarm; };
        if (kind == "autowalk") return &PlayerAutoWalk::IsWalking;
        throw Error("unknown condition \"" + kind + "\"");
    }

    static void Expect(const Condition& condition) {
        if (!condition()) throw Error("it does not hold");
    }

    /// Runs a frame, having let the person look.
    void Frame() {
        if (player) person.Watch(Now());
        hooks.runFrame();
    }

    void Moment() const {
        if (hooks.atMoment) hooks.atMoment(line, lineText);
    }

    /// `steer` is told the seconds gone by, ahead of each frame.
    void RunFor(float seconds, const std::function<void(float)>& steer = {}) {
        for (float elapsed = 0; elapsed < seconds - Math::TinyLength; elapsed += Time::UnscaledDelta()) {
            if (steer) steer(elapsed);
            Frame();
        }
    }

    void RunUntil(const Condition& done, const std::function<void()>& steer = {}) {
        for (float elapsed = 0; !done(); elapsed += Time::UnscaledDelta()) {
            if (elapsed > timeout) throw Error(fmt::format("timed out after {} s", timeout));
            if (steer) steer();
            Frame();
        }
    }

    bool SeenWithin(Vector2 target, float distance) { return Distance(XZ(SeenPosition()), target) <= distance; }
    bool SeenWithin(Vector2 target) { return SeenWithin(target, radius); }

    void SteerToward(Vector2 target) {
        const Vector3 way = FromXZ(target) - Horizontal(SeenPosition());
        const Vector3 forward = Normalized(Horizontal(Camera::Main()->GetTransform().Forward()));
        const Vector2 stick = Normalized(Vector2{Dot(way, Cross(Vector3::Up, forward)), Dot(way, forward)});
        const float deflection = Math::Clamp((Length(way) - radius) / person.EasesFrom(), person.LeastPush(), 1);
        pad.SetLeftStick(Length(way) > radius ? person.Hand(stick * deflection) : Vector2::Zero);
    }

    /// Also ends when the scene does, as it will on the way to an exit.
    void GoTo(const Place& place) {
        if (!player) throw Error("there is nobody to steer");
        RunUntil([&] { return !player || SeenWithin(place()); }, [&] { SteerToward(place()); });
    }

    void FlyTo(const Place& place) {
        Hold("fly");
        GoTo(place);
        Release("fly");
        Frame();
        RunUntil([&] { return !player || IsGrounded(); }, [&] { SteerToward(place()); });
    }

    /// As a player is taught: into the ring under the mouth, and then still there until the pipe takes the swarm.
    void RideFrom(const std::string& mouthName) {
        SceneObject& mouthObject = FindObject(mouthName);
        const Ref<PipeWarp> pipe = mouthObject.GetComponentInParent<PipeWarp>();
        if (!pipe) throw Error(mouthName + " is not the mouth of a pipe");
        const Place mouth = person.Misjudged([at = Ref(mouthObject.GetTransform())] { return XZ(at->Position()); });
        // She makes for the near side of the ring, and slows down as she comes to it.
        const float stop = pipe->detectRange * WaitingShare;
        const auto ring = [&] {
            const Vector2 from = XZ(SeenPosition()) - mouth();
            return mouth() + Normalized(from) * std::max(stop - radius, 0.0f);
        };
        RunUntil([&] { return SwarmWarp::Warping || SeenWithin(mouth(), stop); }, [&] { SteerToward(ring()); });
        pad.SetLeftStick({});
        if (!SwarmWarp::Warping) Moment();
        RunUntil([] { return SwarmWarp::Warping; });
        RunUntil([] { return !SwarmWarp::Warping; });
    }

    void Set(const std::string& control, bool held) {
        static const std::map<std::string, PadButton> buttons{
            {"snap", PadButton::A},        {"magnet", PadButton::B},      {"swarm", PadButton::X},
            {"pause", PadButton::Start},   {"choose", PadButton::A},      {"up", PadButton::DPadUp},
            {"down", PadButton::DPadDown}, {"left", PadButton::DPadLeft}, {"right", PadButton::DPadRight}};
        if (control == "fly") pad.SetRightTrigger(held);
        else if (control == "sing") pad.SetLeftTrigger(held);
        else if (buttons.contains(control)) pad.Set(buttons.at(control), held);
        else throw Error("unknown control \"" + control + "\"");
    }

    void Press(const std::string& control) {
        Hold(control);
        if (control == "snap" || control == "magnet") Moment();
        Frame();
        Set(control, false);
    }

    /// A person's hand is on it a little late, and off it a little late.
    void Hold(const std::string& control) {
        RunFor(person.Late());
        Set(control, true);
    }
    void Release(const std::string& control) {
        RunFor(person.Late());
        Set(control, false);
    }

    void Hold(Words& words) {
        const std::string control = words.Next();
        Hold(control);
        if (control == "sing") Moment();
        if (words.Empty()) return;
        if (words.Take("until")) {
            RunUntil(ReadCondition(words, true));
            Release(control);
        } else {
            RunFor(person.Span(words.Number()));
            Set(control, false);
        }
    }

    /// Steers for a time, or until a condition holds, and then lets go of the stick.
    void Sustain(SetStick setStick, Words& words, const std::function<Vector2(float)>& stickAt) {
        const float start = Time::UnscaledNow();
        const auto steer = [&](auto...) { (pad.*setStick)(person.Hand(stickAt(Time::UnscaledNow() - start))); };
        if (words.Take("until")) {
            RunUntil(ReadCondition(words, true), steer);
            RunFor(person.Late(), steer);
        } else {
            RunFor(person.Span(words.Number()), steer);
        }
        (pad.*setStick)({});
    }

    void Push(SetStick setStick, Words& words) {
        if (setStick == &VirtualPad::SetRightStick) Moment();
        Sustain(setStick, words, [stick = words.Pair()](float) { return stick; });
    }

    void Circle(Words& words) {
        const std::string which = words.Next();
        if (which != "stick" && which != "voice") throw Error("only the stick and the voice can circle");
        Sustain(which == "stick" ? &VirtualPad::SetLeftStick : &VirtualPad::SetRightStick, words,
                [degreesPerSecond = words.Number() * 360](float time) {
                    return Vector2{Math::SinDeg(degreesPerSecond * time), Math::CosDeg(degreesPerSecond * time)};
                });
    }

    VirtualPad& pad;
    const Route::Hooks& hooks;
    Person person;
    Ref<PlayerController> player;
    bool found = false;       ///< Some scene has had a player.
    bool levelEnded = false;  ///< The first that had one has gone.
    bool reacting = false;    ///< A wait has just ended.
    int line = 0;
    std::string lineText;
    float timeout = 0, radius = 0;  ///< Of the present line.
};

}  // namespace

Sloppiness Sloppiness::Person(unsigned seed, float scale) {
    return {.placeError = 1 * scale,
            .sightLag = 0.2f * scale,
            .aimError = 8 * scale,
            .deflectionError = 0.15f * scale,
            .handPeriod = 0.25f,
            .timingError = 0.15f * scale,
            .seed = seed};
}

Route::Route(std::string fileName, std::string_view text) : file(std::move(fileName)) {
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
}

std::vector<std::string> Route::SceneNames() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& entry :
         fs::directory_iterator(fs::read_symlink("/proc/self/exe").parent_path() / "test_data/routes")) {
        if (entry.path().extension() == ".route") names.push_back(entry.path().stem());
    }
    std::ranges::sort(names);
    return names;
}

Route Route::Of(std::string_view sceneName) {
    const std::string path = fmt::format("routes/{}.route", sceneName);
    return {path, Files::ReadData(path)};
}

void Route::LoadScene(Harness& harness, const std::string& sceneName) {
    for (int index = 0; index < Scenes::Count(); ++index) {
        if (Scenes::NameOf(index) == sceneName) return harness.LoadScene(index);
    }
    harness.LoadSceneFile("levels/" + sceneName);
}

std::string Route::TestName(std::string sceneName) {
    std::ranges::replace_if(
        sceneName, [](unsigned char letter) { return !std::isalnum(letter); }, '_');
    return sceneName;
}

void Route::Play(Harness& harness, VirtualPad& pad, Hooks hooks, const Sloppiness& sloppiness) const {
    if (!hooks.runFrame) hooks.runFrame = [&] { harness.RunFrames(1); };
    if (!hooks.runLastFrame) hooks.runLastFrame = [&](int) { hooks.runFrame(); };

    Driver driver(pad, hooks, sloppiness);
    for (int number = 1; number <= CountOf(lines); ++number) {
        const std::string& line = lines[number - 1];
        if (Words(line).Empty()) continue;
        try {
            driver.Run(number, line);
            hooks.runLastFrame(number);
        } catch (const std::exception& error) {
            throw Error(fmt::format("{}:{}: {}: {}; {}", file, number, line, error.what(), driver.Whereabouts()));
        }
    }
    pad.ReleaseAll();
}
