/*
 * Feeds arbitrary bytes to the readers of saves, INI text, git output, metadata, scenes, markup
 * and dance shapes, and then uses what was read. `Accepts` swallows the refusal that a reader is
 * allowed, while `Require` throws when a result breaks a rule, so whatever leaves a feed function
 * is a finding. State outlives an input in places, such as files in the user folder and the static
 * `Save`, so those feeds put their own bytes in place before they read.
 */
#include "support/FuzzTargets.h"

#include <cstdio>

#include "core/storage/INI.h"
#include "core/storage/SwitchSaveManager.h"
#include "core/versioning/Git.h"
#include "core/versioning/Metadata.h"
#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/types/Serializer.h"
#include "engine/ui/TextLayout.h"
#include "game/flow/Save.h"
#include "game/flow/SavingAndLoading.h"
#include "game/flow/TrophyManager.h"
#include "game/scenery/ButterflyDance.h"
#include "harness/Harness.h"
#include "support/Restart.h"

using namespace engine;
using namespace VelmoraCore;

namespace {

// Only `Refusal` and what derives from it counts as a refusal. Any other exception passes through
// to whoever runs the target.
template <class Refusal> bool Accepts(auto read) {
    try {
        read();
        return true;
    } catch (const Refusal&) {
        return false;
    }
}

void Require(bool holds, const char* what) {
    if (!holds) throw std::logic_error(what);
}

/// Puts the bytes in the user folder, in place of what earlier inputs have left there.
void Plant(std::string_view file, std::string_view bytes) {
    const std::string path = fmt::format("{}/{}", Files::UserFolder(), file);
    // A copy set aside from an earlier input would otherwise still lie beside the new file, and
    // the result could depend on the order of inputs.
    std::remove((path + ".damaged").c_str());
    Require(Files::Replace(path, bytes), "the user folder cannot be written");
}

// The store lives on from one input to the next, so a value that cannot be read is set to its
// default; otherwise the one from the previous input would stay.
template <class T> void ReadAgain(Persistence::ValueStore<T>& store) {
    T saved{};
    store.SetValue(store.TryGetSavedValue(saved) ? saved : store.DefaultValue());
    (void)store.ToString();
}

// Values that parsed may still be out of range, so they are passed through the code that uses them
// in the game.
void UseInTheGame(Save& save) {
    SavingAndLoading::SetLanguage(save.Language);
    SavingAndLoading::SetBrightness(save.Brightness);
    SavingAndLoading::SetVolumeDamp(save.VolumeDamp);
    SavingAndLoading::UpdateVolume();
    Require(SavingAndLoading::Volume >= 0 && SavingAndLoading::Volume <= 100, "the volume is out of range");
    SavingAndLoading::SetSavedLevel(save.SavedLevel);
    SavingAndLoading::GameLoad();

    Trophies::LocalTrophyPlatform trophies(save.Trophies);
    trophies.Initialize(*SceneObject::FindComponent<Trophies::TrophyManager>()->_trophySet).get();
    if (!trophies.Trophies().empty()) trophies.AddProgress(*trophies.Trophies().front(), 1).get();
}

void FeedPreferences(Harness& game, std::string_view bytes) {
    if (!SavingAndLoading::Inst) game.LoadScene(0);
    // Made once and never destroyed, so no destructor runs for it as the program exits.
    static Save& save = *new Save;
    Plant("preferences.json", bytes);
    // Without this the store could answer from memory, and the planted bytes would not be read.
    RereadPreferences();

    const auto readAgain = [](auto&... values) { (ReadAgain(values), ...); };
    readAgain(save.Language, save.Gamma, save.LampsFound, save.SavedLevel, save.Brightness, save.Volume,
              save.VolumeDamp, save.VibrationEnabled, save.WatchedCredits, save.Trophies);
    UseInTheGame(save);
    save.SaveToDisk();
    // Whatever the input was, the game must still be able to write its preferences afterwards.
    Require(Preferences::Flush(), "saving no longer works");
}

void FeedConsoleFile(Harness&, std::string_view bytes) {
    Plant("SavesDir/zvk_save.sf", bytes);
    // Refusing the planted bytes is fine, so the answer is ignored. The second load below stands
    // outside `Accepts`, because a file that the manager has just written itself must not be
    // refused.
    Accepts<DataError>(SwitchSaveManager::LoadData);
    SwitchSaveManager::SetInt("probe", 7);
    SwitchSaveManager::Save();
    SwitchSaveManager::LoadData();
    Require(SwitchSaveManager::GetInt("probe") == 7, "saving no longer works");
}

void FeedIni(Harness&, std::string_view bytes) {
    Persistence::INI ini;
    ini.ParseINI(bytes);
    for (const std::string& key : ini.GetKeys()) Require(ini.Get(key).has_value(), "a listed key has no value");
    // What the parser took in, it must be able to write and read again. No refusal is allowed
    // here, so anything thrown is a fault.
    ini.ParseINI(ini.ToINIString());
}

void FeedGitOutput(Harness&, std::string_view bytes) {
    using namespace Versioning::Git;
    // Both parsers get the same bytes, each with its own kind of refusal, and a refusal by the
    // first does not keep the second from running.
    Accepts<Text::FormatError>([&] {
        for (const GitCommit& commit : GitCommit::ParseMany(bytes))
            commit.ToString(), commit.ToRevision("1").ToString();
    });
    Accepts<GitFileStatusRecord::ParseException>([&] { GitFileStatusRecord::Parse(bytes).ToString(); });
}

void FeedMetadata(Harness&, std::string_view bytes) {
    Persistence::Metadata metadata;
    if (!Accepts<DataError>([&] { Serializer::Read(bytes, TypeOf<Persistence::Metadata>(), &metadata); })) return;
    for (const auto& [key, entry] : metadata.Lookup()) {
        // Each entry is asked for as its own type and as three others, to reach the conversions
        // that do not fit. Each request has its own `Accepts`, so one refusal does not skip the
        // rest.
        for (const Type* type : {entry.Type(), &TypeOf<int>(), &TypeOf<float>(), &TypeOf<std::string>()}) {
            Accepts<Error>([&] { metadata.GetValue(key, type); });
        }
    }
    Accepts<Error>([&] { metadata.ToString(); });
    // Unlike the text form above, writing JSON may not refuse anything that was read.
    Serializer::ToJson(metadata);
}

void FeedScene(Harness& game, std::string_view bytes) {
    game.RunFrames(0);
    if (Scenes::LoadText(bytes, "fuzzed scene")) game.RunFrames(2);
}

void FeedMarkup(Harness&, std::string_view bytes) {
    const Font& font = Assets::Load<Font>("fonts/mono");
    const Vector2 size = TextLayout::Shared().Set(bytes, {.font = font, .pixelSize = 14, .wrapWidth = 300}).Size();
    // Neither infinity nor NaN is finite, so this catches both.
    Require(std::isfinite(size.x) && std::isfinite(size.y), "the text has no size");
}

void FeedDanceShape(Harness&, std::string_view bytes) {
    Accepts<Error>([&] {
        for (const Vector3 point : ButterflyDance::ReadShape(bytes)) {
            Require(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z), "a point is nowhere");
        }
    });
}

// The names are also those of the seed folders, so renaming one here means renaming its folder.
constexpr FuzzTarget Targets[] = {
    {"preferences", FeedPreferences}, {"console_file", FeedConsoleFile}, {"ini", FeedIni},
    {"git_output", FeedGitOutput},    {"metadata", FeedMetadata},        {"scene", FeedScene},
    {"markup", FeedMarkup},           {"dance_shape", FeedDanceShape},
};

}  // namespace

std::span<const FuzzTarget> FuzzTarget::All() { return Targets; }
