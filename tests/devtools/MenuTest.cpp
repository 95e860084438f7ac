/*
 * Drives the debug menu through its public calls and through simulated keys, then compares names,
 * shown values, colours and notices with what is expected. Bind ties an item to a local variable,
 * the inherited Send and Navigate press keys, and Shown, Names and Notices read the result back.
 * The menu is global state, so the MenuLibrary constructor resets number format, root, input and
 * text settings before each test body. MenuStart works on GameTest instead and calls Start itself,
 * because it checks the phase in which the menu comes up.
 */
#include "core/text/NumberFormat.h"
#include "core/versioning/Version.h"
#include "devtools/menu/CheatAttribute.h"
#include "devtools/menu/DMDefaults.h"
#include "devtools/menu/DMExtras.h"
#include "devtools/menu/DMSettings.h"
#include "devtools/notices/DNDefaultRender.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "harness/Allocations.h"
#include "harness/Devices.h"
#include "support/MenuFixture.h"

using namespace engine;
using namespace Kestrom;
using namespace Kestrom::Menu;
using namespace Kestrom::Notifications;
using enum EventKey;
using VelmoraCore::Text::NumberFormat;

namespace MenuTestTypes {

// The members are single bits, declared out of numeric order, so the flags test can tell the order
// of the switches (Nothing, Sight, Smell) from the order in the combined text (Smell, Sight).
enum class Senses { Nothing = 0, Smell = 4, Sight = 1 };
void Describe(TypeBuilder<Senses>& type) {
    type.Values({{"Nothing", Senses::Nothing}, {"Smell", Senses::Smell}, {"Sight", Senses::Sight}});
    type.Flags();
}

// Access is what the type builder is told, not what C++ enforces: both entries point to the same
// public function. A protected member of a base is expected in the menu of the derived type, a
// private one is not.
struct BaseCheats {
    static void Nothing() {}
    static void Describe(TypeBuilder<BaseCheats>& type) {
        // MarkNamed takes a function that makes the mark from the member's name, so this one lands
        // at "Misc/Inherited".
        type.Method("Inherited", &Nothing).Protected().MarkNamed(CheatAttribute::For);
        type.Method("Secret", &Nothing).Private().MarkNamed(CheatAttribute::For);
    }
};

// Holds one member for each case the search has to decide: a method that throws, one that needs an
// argument, one without a mark, a property whose getter throws, and one of type double without a
// setter.
struct Cheats : BaseCheats {
    static inline std::int16_t lives = 3;
    static void Fail() { throw Error("no"); }
    static void Describe(TypeBuilder<Cheats>& type) {
        type.Base<BaseCheats>();
        type.Method("Fail", &Fail).MarkNamed(CheatAttribute::For);
        type.Method("Stay", &Nothing).Private().Mark(CheatAttribute("Misc/Stay", false));
        // The unary plus turns a captureless lambda into a plain function pointer, from which the
        // builder can read the parameter and result types.
        type.Method(
                "Takes", +[](int) {})
            .MarkNamed(CheatAttribute::For);
        type.Method("Unmarked", &Nothing);
        // The setter refuses values above 4 by throwing, so one step up from the initial 3
        // succeeds and the next fails.
        type.Property(
                "Lives", +[] { return lives; }, +[](std::int16_t n) { n > 4 ? Fail() : void(lives = n); })
            .MarkNamed(CheatAttribute::For);
        type.Property(
                "Tint", +[]() -> Color { throw Error("no"); })
            .MarkNamed(CheatAttribute::For);
        type.Property(
                "Wide", +[] { return 1.0; })
            .MarkNamed(CheatAttribute::For);
    }
};

}  // namespace MenuTestTypes

namespace {

using namespace MenuTestTypes;

/// The library alone: an empty root, the keyboard, and the settings of a new asset.
class MenuLibrary : public MenuTest {
protected:
    // The frames run before the clearing, so anything they add to the root is gone when the test
    // begins. The number format has to be reset because ValuesStepByTheirOwnRules switches it to a
    // decimal comma.
    MenuLibrary() {
        NumberFormat::SetCurrent({});
        RunFrames(30);
        DM::Root()->Clear();
        DM::SetInput(std::make_shared<DMDefaultInput>());
        DM::Settings()->Text = {};
    }

    // Getter and setter hold a reference to the variable, so it must still exist whenever the item
    // is read, stepped or drawn.
    template <class T> static auto Bind(std::string_view path, T& variable) {
        return DM::Add(
            path, [&variable] { return variable; }, [&variable](T value) { variable = value; });
    }

    // Steps a new item once and gives the text it then shows. Clearing the root first makes sure
    // that "x" is bound to this call's value and not to that of an earlier call.
    template <class T> static std::string Stepped(T value, EventKey key, bool shift = false) {
        DM::Root()->Clear();
        Bind("x", value);
        return Send("x", key, shift);
    }

    static DMBranch& OpenBranch() { return DM::Container()->CurrentBranch(); }
    static void Ignore(Menu::ActionEvent) {}
};

TEST_F(MenuLibrary, PathsMakeSortedBranchesAndStopAtOtherItems) {
    const auto c = DM::Add("A/B/c", &Ignore, "", 5);
    DM::Add("A/B/b", &Ignore);
    DM::Add("A/B/a", &Ignore);
    EXPECT_EQ(Names("A/B"), (Texts{"a", "b", "c"}));
    // Order counts before name: -1 moves c to the front although its name sorts last.
    c->SetOrder(-1);
    EXPECT_EQ(Names("A/B"), (Texts{"c", "a", "b"}));
    // Adding a path that already exists gives back the branch that is there.
    EXPECT_EQ(DM::Add("A/B"), c->Parent());
    // "A/B/c" is an action and cannot hold children, so the new item is made but hangs under no
    // branch.
    EXPECT_EQ(DM::Add("A/B/c/stray", &Ignore)->Parent(), nullptr);
}

TEST_F(MenuLibrary, HotkeysPreferTheLastWordAndStayTaken) {
    const auto branch = DM::Add("Keys");
    const auto keyFor = [&](const char* name) { return branch->GetHotkey(*branch->Add(name, &Ignore)); };
    // S comes from the last word, not R from the first. "Save" then finds S taken and falls back
    // to its second letter, A.
    EXPECT_EQ(keyFor("Reset Save"), KeyCode::S);
    EXPECT_EQ(keyFor("Load"), KeyCode::L);
    EXPECT_EQ(keyFor("Save"), KeyCode::A);
    // No key is found, although E and V of "Level" have gone to no other item of this branch.
    EXPECT_EQ(keyFor("Level 0"), KeyCode::None);
    branch->Clear();
    // Clear removes the items but not their claims: L stays with the old "Load", so the new one
    // gets O.
    EXPECT_EQ(keyFor("Load"), KeyCode::O);

    bool ran = false;
    // GetHotkey is not called for this item; the branch has to match Z to it without that help.
    branch->Add("Zap", [&](Menu::ActionEvent) { ran = true; });
    branch->SendEvent({.Tag = EventTag::Hotkey, .Hotkey = KeyCode::Z});
    EXPECT_TRUE(ran);
}

// Compares the whole rendered text, so column widths, rules and colours are all pinned. Names are
// padded to the widest, "Sub ▶▶". The jump from order 1 to order 3 puts a rule between Count and
// Go, while Sub and Count have none between them. The disabled Go has its colours dimmed to about
// two thirds: B2 (178) becomes 77 (119).
TEST_F(MenuLibrary, SetsASmallTreeAsText) {
    const auto tree = DM::Add("Tree");
    tree->Add("Sub", "more");
    tree->Add(
        "Count", [] { return 12; }, nullptr, 1);
    tree->Add("Go", &Ignore, "", 3)->SetEnabled(false);
    const auto text = [&] {
        DM::Open(tree);
        RunFrames(1);
        return dynamic_cast<DMDefaultRender&>(*DM::Render()).Text();
    };

    DM::Settings()->UseHotkeys = false;
    EXPECT_EQ(text(),
              " <color=#EEEEEE>Tree            </color>\n"
              "─────────────────\n"
              "  <color=#EEEEEE>Sub ▶▶</color>  <color=#C9E3DB>  </color>  <color=#707070>more</color>\n"
              " <color=#B2B2B2>Count </color>  <color=#97AAA4>12</color>  <color=#545454>    </color>\n"
              "─────────────────\n"
              " <color=#777777>Go    </color>  <color=#64726E>  </color>  <color=#383838>    </color>");

    // The hotkey's letter gets a colour tag of its own inside the name's tag, which splits "Count"
    // into "C" and "ount". That is why the full comparison above runs with hotkeys off.
    DM::Settings()->UseHotkeys = true;
    EXPECT_NE(text().find("<color=#B2B2B2><color=#FFEB04>C</color>ount</color>"), std::string::npos);
}

TEST_F(MenuLibrary, AFlashEndsEvenIfALongFrameSkipsItsFade) {
    DM::Settings()->UseHotkeys = false;
    DM::Add("Load", &Ignore);
    DM::Open();
    Navigate({Right});
    RunFrames(1);
    // One frame of a whole second jumps over the flash and its fade, and the name must still come
    // back to its plain colour.
    frameTime = 1;
    RunFrames(1);
    EXPECT_NE(dynamic_cast<DMDefaultRender&>(*DM::Render()).Text().find("#EEEEEE>Load"), std::string::npos);
}

TEST_F(MenuLibrary, AHeldKeyRepeatsAfterADelayAndWorksWhileHidden) {
    int value = 0;
    Bind("x", value);
    // Short frames let the key repeat at its own pace instead of once per frame.
    frameTime = 0.01f;
    Keyboard::Press(KeyCode::D);
    RunFrames(2);
    // With the menu hidden, D alone does nothing; it steps the item once Shift is held as well.
    EXPECT_EQ(value, 0);
    Keyboard::Press(KeyCode::LeftShift);
    RunSeconds(0.7f);
    EXPECT_EQ(value, 1);
    RunSeconds(0.32f);
    // The first 0.7 seconds give one step, because the delay before repeating is long; the next
    // 0.32 seconds give three. All four changes share a single notice that shows the latest value.
    EXPECT_EQ(value, 4);
    EXPECT_EQ(Notices(), Texts{"x <color=#5AB190>4</color>"});

    int shown = 0;
    DM::OnVisible += [&] { ++shown; };
    Keyboard::Tap(KeyCode::Q);
    RunFrames(2);
    EXPECT_EQ(shown, 1);
    // Both keys are still down when the menu appears, and there Shift means a step of ten: 4 + 10
    // = 14.
    EXPECT_EQ(value, 14);
}

TEST_F(MenuLibrary, KeysWalkTheTree) {
    Texts closed;
    DM::Add("A/B/C");
    for (const char* path : {"A", "A/B"})
        DM::Add(path)->OnClose += [&](DMBranch& left) { closed.push_back(left.Name()); };
    DM::Add("Z");
    DM::Open();
    // Up from the first entry wraps round to the last. Down then wraps back to A, and two presses
    // of Right open A and B.
    Navigate({Up});
    EXPECT_EQ(OpenBranch().Current()->Name(), "Z");
    Navigate({Down, Right, Right});
    EXPECT_EQ(OpenBranch().Name(), "B");
    // C was not disabled itself, yet with A disabled, Right on C leaves B as the open branch.
    DM::Add("A")->SetEnabled([] { return false; });
    Navigate({Right});
    EXPECT_EQ(OpenBranch().Name(), "B");

    DM::Close();
    // Closing the menu closes each open branch, the innermost first.
    EXPECT_EQ(closed, (Texts{"B", "A"}));
    DM::Open();
    Navigate({Back});
    EXPECT_FALSE(DM::IsVisible());
    EXPECT_THROW(DM::Open(nullptr), ArgumentError);
}

TEST_F(MenuLibrary, AListBranchIsRebuiltAtEachOpening) {
    std::vector<int> numbers{7, 3};
    int chosen = 0;
    const auto build = [&](DMBranch& branch, int) {
        // The event carries the list element for which this branch was built. The any_cast needs
        // exactly the element type, int.
        branch.Add("Choose", [&](Menu::ActionEvent event) { chosen = std::any_cast<int>(event.Data()); });
    };
    DM::Add("Numbers", std::function([&] { return numbers; }), build);
    DM::Open();
    // Opens the list, moves from 7 to 3, opens that entry and runs Choose. The list keeps the
    // vector's order, otherwise 3 would come first.
    Navigate({Right, Down, Right, Right});
    EXPECT_EQ(chosen, 3);
    numbers = {5};
    // Going back to the root and in again makes the menu ask for the numbers anew, so 7 and 3 are
    // gone.
    Navigate({Back, Back, Right});
    EXPECT_EQ(Names("Numbers"), Texts{"5"});
}

TEST_F(MenuLibrary, AnActionMayClearTheTreeThatHoldsIt) {
    // The pointer is weak so that the test does not keep the item alive. The action destroys its
    // own branch and the root's contents while it runs and then throws, so the menu has to hold on
    // to the item until the failure is reported, and let go of it afterwards.
    const std::weak_ptr<DMItem> action = DM::Add("A/B/Wipe", [](Menu::ActionEvent event) {
        event.Action().Parent()->Clear();
        DM::Root()->Clear();
        throw Error("and fail");
    });
    DM::Open();
    Navigate({Right, Right, Right});
    EXPECT_TRUE(action.expired());
    EXPECT_EQ(Notices(), Texts{"FAILED "});
    RunFrames(1);
    // The branch that was open no longer exists. Keys pressed on the emptied tree must do no harm
    // and leave the root as the current branch.
    Navigate({Down, Right, Back, Back});
    EXPECT_EQ(&OpenBranch(), DM::Root().get());
}

TEST_F(MenuLibrary, ValuesStepByTheirOwnRules) {
    // Shift steps integers by ten, and they wrap at the limits of their type: 127 + 10 = 137, and
    // 137 - 256 = -119.
    EXPECT_EQ(Stepped<std::int8_t>(127, Right, true), "-119");
    EXPECT_EQ(Stepped<std::uint32_t>(0, Left), "4294967295");
    EXPECT_EQ(Stepped(INT64_MAX, Right), "-9223372036854775808");
    // A bool has two values, so Left with Shift toggles it like any other step.
    EXPECT_EQ(Stepped(false, Left, true), "True");
    // Floats step by 0.01 and are rounded to two places: 0.999 becomes 1.009 and shows as 1.01.
    // The halfway results 0.985 and -0.495 come out as 0.98 and -0.50, each with an even last
    // digit.
    EXPECT_EQ(Stepped(0.999f, Right), "1.01");
    EXPECT_EQ(Stepped(0.995f, Left), "0.98");
    EXPECT_EQ(Stepped(-0.505f, Right), "-0.50");
    EXPECT_EQ(Stepped(1.0f, Right, true), "1.10");
    // On a record, Shift steps all components at once, by one unit and not by ten. The first wraps
    // without disturbing the others.
    EXPECT_EQ(Stepped(Vector3Int{INT32_MAX, 0, 0}, Right, true), "(-2147483648, 1, 1)");
    // Alpha is stepped along with the colours, and nothing is clamped to the range 0 to 1.
    EXPECT_EQ(Stepped(Color{1, 0.5f, 0}, Left, true), "RGBA(0.99, 0.49, -0.01, 0.99)");
    // The decimal comma applies to single numbers; vectors keep the point, as their commas
    // separate components.
    NumberFormat::SetCurrent({",", "."});
    EXPECT_EQ(Stepped(0.5f, Right), "0,51");
    EXPECT_EQ(Stepped(Vector2{1, 2}, Right, true), "(1.01, 2.01)");
}

TEST_F(MenuLibrary, ARecordOpensItsComponentsAndPresets) {
    Vector3 point{1, 2, 3};
    const auto item = Bind("Point", point);
    // One decimal place also sets the step to 0.1, which is why Y goes from 2 to 2.1 below.
    item->SetPrecision(1);
    item->AddPreset("Up", Vector3::Up);
    DM::Open();
    Navigate({Right, Down, Right});
    EXPECT_EQ(Names(OpenBranch()), (Texts{"X", "Y", "Z", "Presets", "Back"}));
    EXPECT_EQ(Shown("Point"), "(1.0, 2.1, 3.0)");
    EXPECT_EQ(item->ValueColor(), DM::Settings()->Colors.ValueFlash);
    Navigate({Down, Down, Right, Right});
    EXPECT_EQ(point, Vector3::Up);
    Navigate({Down, Right, Reset});
    // Reset brings back the value from the time of binding, not the (1.0, 2.1, 3.0) that the
    // preset replaced.
    EXPECT_EQ(point, (Vector3{1, 2, 3}));
}

TEST_F(MenuLibrary, FlagsOpenASwitchForEachMember) {
    Senses senses = Senses::Nothing;
    DM::AddEnum(
        "Senses", [&] { return senses; }, [&](Senses value) { senses = value; });
    // Zero reads as "None", even though the enum has a member for it called Nothing.
    EXPECT_EQ(Send("Senses"), "None");
    DM::Open();
    // Opens the branch, presses Nothing, then switches on Sight with Right and Smell with Left: 1
    // + 4 = 5. Either direction toggles a switch.
    Navigate({Right, Right, Down, Right, Down, Left});
    EXPECT_EQ(Names(OpenBranch()), (Texts{"Nothing", "Sight", "Smell", "Back"}));
    EXPECT_EQ(static_cast<int>(senses), 5);
    EXPECT_EQ(Shown("Senses"), "Smell, Sight");
}

TEST_F(MenuLibrary, AStorageLoadsAValueAndKeepsItsChanges) {
    // The stored texts must be in place before SetStorage, which loads at once. 300 does not fit a
    // uint8_t, whose limit is 255, so that variable keeps its 1. An enum is stored by member name.
    // A later change is written back: 5 is loaded, stepped and saved as 6.
    const auto storage = std::make_shared<DMPlayerStorage>();
    Preferences::Set("A/small", "5");
    Preferences::Set("A/too big", "300");
    Preferences::Set("A/sense", "Smell");
    std::uint8_t small = 1, tooBig = 1;
    Senses sense = Senses::Sight;
    Bind("A/small", small)->SetStorage(storage);
    Bind("A/too big", tooBig)->SetStorage(storage);
    DM::AddEnum(
        "A/sense", [&] { return sense; }, [&](Senses value) { sense = value; })
        ->SetStorage(storage);
    EXPECT_EQ(tooBig, 1);
    EXPECT_EQ(sense, Senses::Smell);
    Send("A/small");
    EXPECT_EQ(Preferences::Get("A/small"), "6");

    const auto unnamed = Bind("", small);
    unnamed->SetStorage(storage);
    Send("");
    EXPECT_EQ(unnamed->ValueColor(), DM::Settings()->Colors.ActionFailed);
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(MenuLibrary, MarkedMembersBecomeEntries) {
    TypeRegistry("Tests").Add<Cheats>();
    // A name that matches no type must not stop the search from reaching the next. Registered
    // names use a dot where C++ has two colons.
    DM::Settings()->CheatsFinder.FullyQualifiedTypes = {"Unknown", "MenuTestTypes.Cheats"};
    DMExtras::SetupCheatAttributes(*DM::Settings());
    // Secret, Takes, Unmarked and Wide are left out. Stay is listed although it is private,
    // because Cheats declares it itself.
    EXPECT_EQ(Names("Misc"), (Texts{"Fail", "Inherited", "Lives", "Stay", "Tint"}));

    DM::Open();
    // The getter throws, so the entry shows a zero colour and the step has nothing to change.
    EXPECT_EQ(Send("Misc/Tint", Right, true), "RGBA(0.00, 0.00, 0.00, 0.00)");
    EXPECT_EQ(Send("Misc/Lives"), "4");
    // The second step asks for 5, the setter throws, and the entry goes on showing the real value.
    EXPECT_EQ(Send("Misc/Lives"), "4");
    Send("Misc/Fail");
    Send("Misc/Stay");
    EXPECT_EQ(Notices(), (Texts{"FAILED ", "FAILED "}));
    EXPECT_TRUE(DM::IsVisible());
    // A successful cheat hides the menu, unless its mark says false as that of Stay does. Fail
    // leaves it open too.
    Send("Misc/Inherited");
    EXPECT_FALSE(DM::IsVisible());
}

using StartMode = std::tuple<InitializationMode, bool, bool>;
class MenuStart : public GameTest, public testing::WithParamInterface<StartMode> {};

// The array is indexed by the enum's number, so its order must follow InitializationMode. The test
// framework needs these names to be unique and free of spaces.
std::string ModeName(const testing::TestParamInfo<StartMode>& row) {
    constexpr const char* Names[] = {"Manual", "BeforeSceneLoad", "AfterSceneLoad"};
    return Names[static_cast<int>(std::get<0>(row.param))];
}

TEST_P(MenuStart, TheSettingsChooseTheHookThatStartsIt) {
    const auto [mode, beforeTheScene, atAll] = GetParam();
    // The mode has to be set before Start, during which the startup hooks run.
    DMSettings::Find()->InitializationMode = mode;
    // Stays empty if the hook never runs. An empty optional equals neither true nor false, so the
    // comparison would then fail in every row.
    std::optional<bool> startedBeforeTheScene;
    // After the menu's own hook of that phase.
    Application::AtStartup(Application::Phase::BeforeFirstScene,
                           [&] { startedBeforeTheScene = DM::Container() != nullptr; });
    Start(std::nullopt);
    EXPECT_EQ(startedBeforeTheScene, beforeTheScene);
    EXPECT_EQ(DM::Container() != nullptr, atAll);
}

// Each row gives the mode, whether the menu exists before the first scene, and whether it exists
// once the start is over.
INSTANTIATE_TEST_SUITE_P(, MenuStart,
                         testing::Values(StartMode{InitializationMode::BeforeSceneLoad, true, true},
                                         StartMode{InitializationMode::AfterSceneLoad, false, true},
                                         StartMode{InitializationMode::Manual, false, false}),
                         ModeName);

// A run of capitals stays together, but its last capital goes to the word that follows: HTMLParser
// gives HTML and Parser. Digits and underscores become words of their own.
TEST(CheatNames, ArePartedIntoWords) {
    for (auto [name, path] : {std::pair{"JoystickToggle", "Misc/Joystick Toggle"},
                              {"HTMLParser", "Misc/HTML Parser"},
                              {"Level2", "Misc/Level 2"},
                              {"m_Value", "Misc/m _ Value"},
                              {"ABC", "Misc/ABC"}}) {
        EXPECT_EQ(CheatAttribute::For(name).Path(), path);
    }
}

TEST_F(MenuLibrary, BuildMetadataFillsPagesOfTwenty) {
    auto& version = *VelmoraCore::Versioning::Version::GetVersion();
    version.productName = "Moth";
    version.versionName = "2";
    version.primaryRevision = nullptr;
    version.metadata.Clear();
    // Twenty-one entries are one more than a page holds, so key0 to key19 fill page 1 and key20
    // falls on page 2.
    for (int i = 0; i < 21; ++i)
        version.metadata.Add("key" + std::to_string(i), std::string(i ? "kept" : "an [EMPTY] one"));
    DMExtras::AddVersioning();
    EXPECT_EQ(DM::Name(), "Moth [2] []");
    EXPECT_EQ(Shown("Build Info/Metadata/Page 1/key0"), "");
    EXPECT_EQ(Shown("Build Info/Metadata/Page 2/key20"), "kept");
}

TEST_F(MenuLibrary, DefaultSettingsServeOnlyWhenAlone) {
    const Ref<DMSettings> defaults = Assets::CreateForTheRun<DMSettings>();
    defaults->SetName("DM Defaults");
    // The defaults are taken when they are the sole candidate and give way to other settings. Two
    // candidates that are both defaults yield nothing.
    EXPECT_EQ(DMSettings::Choose({defaults}), defaults);
    EXPECT_EQ(DMSettings::Choose({defaults, DM::Settings()}), DM::Settings());
    EXPECT_FALSE(DMSettings::Choose({defaults, defaults}));
}

TEST_F(MenuLibrary, NoticesStackAndLeaveEvenAtALowFrameRate) {
    const auto context = std::make_shared<int>();
    int left = 0;
    // A duration of -1 means no end, which needs a context by which Kill can find the notice
    // later. Without one, Notify throws.
    DN::Notify(context, "first", -1, [&](const NoticeContext&) { ++left; });
    DN::Notify("second", 10);
    EXPECT_THROW(DN::Notify("endless", -1), ArgumentError);
    frameTime = 0.3f;
    RunSeconds(9);
    const auto box = [](int i) { return std::any_cast<DNDefaultRender::NoticeData>(DN::LiveNotices().at(i)->Data); };
    EXPECT_NEAR(box(0).Position.x + box(0).Size.x, Screen::Width() - 10, 2);
    // The newer notice sits above the older one, with a small gap between the boxes.
    EXPECT_NEAR(box(1).Position.y + box(1).Size.y + 4, box(0).Position.y, 4);

    DN::Kill(context);
    RunFrames(2);
    // Kill starts the notice on its way out; the callback waits until it has really left. By then
    // 10.5 seconds have passed in frames of 0.3, so "second" with its 10 seconds is gone as well.
    EXPECT_EQ(left, 0);
    RunFrames(3);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(Notices(), Texts{});
}

TEST_F(MenuLibrary, AllocatesNothingWhileHidden) {
    // These four calls run in every frame of a game, so an idle menu must not touch the heap. The
    // constructor's thirty frames have already done any first-time setup.
    EXPECT_EQ(AllocationsIn([] { DM::Tick(), DM::DrawGui(), DN::Tick(), DN::DrawGui(); }), 0u);
}

}  // namespace
