/*
 * Fills the debug menu with its built-in entries: facts about the build, and one entry for each
 * cheat member that the settings list. A cheat goes from the settings' finder through
 * `TryAddCheat` to the `AddCheat` for its kind; a property then goes to `Add`, which picks the
 * item by the property's type. Getters and setters stay untyped until `AddTyped` or `AddText`
 * wraps them. A failure during setup is logged and skips that cheat, while one from a running
 * command or setter becomes a notice.
 */
#include "devtools/menu/DMExtras.h"

#include <bit>

#include "core/versioning/Version.h"
#include "devtools/menu/CheatAttribute.h"
#include "devtools/menu/DM.h"
#include "devtools/menu/DMSettings.h"
#include "devtools/notices/DN.h"
#include "engine/platform/Log.h"

using namespace engine;
using VelmoraCore::Versioning::Version;

namespace Kestrom::DMExtras {
namespace {

// Entries 0 to 19 go on "Page 1" and entry 20 opens "Page 2", since the page is `index /
// EntriesPerPage + 1`.
constexpr int EntriesPerPage = 20;

void AddMetadataPages() {
    const auto metadata = Version::Metadata();
    int index = 0;
    for (const auto& [key, entry] : metadata->Lookup()) {
        const std::string path = fmt::format("Build Info/Metadata/Page {0}/{1}", index / EntriesPerPage + 1, key);
        // The lambda owns a copy of the text, so the entry does not depend on the metadata staying
        // loaded.
        DM::Add(
            path, [text = ShownMetadata(entry.value)] { return text; }, index);
        ++index;
    }
}

/// Unlike a default `T`, which for a colour or a rotation has a one in it.
template <class T> T Zero() { return std::bit_cast<T>(std::array<char, sizeof(T)>{}); }

// Bridges an untyped getter and setter to a typed item; a getter that has no value shows as zero.
template <class T> void AddTyped(std::string_view path, UntypedGetter getter, UntypedSetter setter) {
    const auto read = [getter] {
        const Value value = getter();
        return value ? value.Get<T>() : Zero<T>();
    };
    const std::function<void(T)> write = [setter](T value) { setter(Value::Of(value)); };
    // `write` is never empty, even around an empty `setter`. Passing it unchecked would make a
    // read-only item look editable and throw on the first change.
    DM::Add(path, read, setter ? write : nullptr);
}

// Types are compared by address, so this relies on one `Type` object for each type. The listed
// types differ, so at most one item is added.
template <class... T>
void AddIfAmong(const Type& type, std::string_view path, const UntypedGetter& getter, const UntypedSetter& setter) {
    ((&type == &TypeOf<T>() ? AddTyped<T>(path, getter, setter) : void()), ...);
}

void AddText(std::string_view path, UntypedGetter getter) {
    DM::Add(path, [getter] {
        const Value value = getter();
        return value ? std::optional(value.Get<std::string>()) : std::nullopt;
    });
}

// The callback keeps a reference to `method`, so the description must live as long as the entry. A
// method with parameters is skipped, as the menu has no arguments to give it.
void AddCheat(const MethodInfo& method, const CheatAttribute& cheat) {
    if (!method.parameters.empty()) return;
    DM::Add(cheat.Path(), WrapMethod([&method] { method.Invoke(nullptr); }, cheat.CloseOnExecute()));
}

void AddCheat(const PropertyInfo& property, const CheatAttribute& cheat) {
    const auto read = [&property] {
        try {
            return property.Get(nullptr);
        } catch (const std::exception&) {
            // The item calls the getter on construction and on each repaint, so a property that
            // throws reads as no value and does not break the menu.
            return Value();
        }
    };
    const auto write = [&property](Value value) {
        if (property.setter) RunOrNotifyFailure([&] { property.Set(nullptr, value); });
    };
    Add(property, cheat.Path(), read, write);
}

// The member must carry the mark, which is dereferenced unchecked. Catching here lets the
// remaining cheats be added after one fails.
template <class Info> void TryAddCheat(const Info& member) {
    try {
        AddCheat(member, *member.template FindMark<CheatAttribute>());
    } catch (const std::exception& error) {
        Log::Error("Failed to set up cheat attribute for {0}.{1}: {2}", member.declaringType->FullName(), member.name,
                   error.what());
    }
}

}  // namespace

std::string ShortCommit() {
    const auto repository = Version::RepositoryRevision();
    return repository && repository->Revision() ? repository->Revision()->ShortIdentifier() : "";
}

// The marker counts wherever it stands in the text, so "a [EMPTY] b" is shown as empty too.
std::string ShownMetadata(const std::string& value) { return value.find("[EMPTY]") == value.npos ? value : ""; }

void AddVersioning() {
    if (!Version::GetVersion()) return;
    // Gives a name such as "Product [1.2] [AB12CD]". With an unknown commit the last brackets stay
    // empty.
    DM::SetName(Version::ProductName() + " [" + Version::VersionName() + "] [" +
                VelmoraCore::Text::ToUpper(ShortCommit()) + "]");
    DM::Add("Build Info/Version", &Version::VersionName);
    DM::Add("Build Info/Commit", &ShortCommit);
    DM::Add("Build Info/Build Time", &Version::BuildTimeString);
    AddMetadataPages();
}

void SetupCheatAttributes(const DMSettings& settings) {
    for (const CheatsFinder::Member& member : settings.CheatsFinder.GetMembers()) {
        std::visit([](const auto* info) { TryAddCheat(*info); }, member);
    }
}

void Add(const PropertyInfo& property, std::string_view path, UntypedGetter getter, UntypedSetter setter) {
    // The wrappers below call the getter unchecked, and calling an empty function throws.
    if (!getter) getter = [] { return Value(); };
    const Type& type = *property.type;
    if (type.Kind() == TypeKind::Enum) DM::AddEnum(path, getter, setter);
    if (type.Kind() == TypeKind::Text) AddText(path, getter);
    // A type outside this list, such as `std::int8_t`, gets no entry and no message.
    AddIfAmong<bool, std::int16_t, std::int32_t, std::int64_t, std::uint8_t, std::uint16_t, std::uint32_t,
               std::uint64_t, float, Vector3, Vector2, Vector2Int, Vector3Int, Quaternion, Color>(type, path, getter,
                                                                                                  setter);
}

// Closing comes after the action within the same guarded block, so an exception skips it. An empty
// action is allowed and leaves just the closing.
Menu::DMAction::Callback WrapMethod(std::function<void()> action, bool closeOnExecute) {
    return [action = std::move(action), closeOnExecute](Menu::ActionEvent) {
        RunOrNotifyFailure([&] {
            if (action) action();
            if (closeOnExecute) DM::Close();
        });
    };
}

void NotifyFailure() { Notifications::DN::Notify("FAILED ", 1); }

void RunOrNotifyFailure(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception&) {
        NotifyFailure();
    }
}

}  // namespace Kestrom::DMExtras
