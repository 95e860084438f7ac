/*
 * Keeps settings as text in a map and exchanges them with a JSON file. Whichever function is
 * called first loads the file, later calls work on the map alone, and a flush writes the whole map
 * back if something has changed it. The store belongs to one user folder: when the folder changes,
 * the next call loads that folder's store in its place, so changes must be flushed before the
 * switch.
 */
#include "engine/platform/Preferences.h"

#include <map>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/types/Errors.h"
#include "engine/types/Json.h"

namespace engine::Preferences {
namespace {

class Store {
public:
    std::map<std::string, std::string, std::less<>> values;
    bool changed = false;

    /// The store of the present user folder.
    static Store& Current() {
        // Never deleted, so that calls made while statics are being destroyed still find it.
        static auto& store = *new Store;
        if (store.folder != Files::UserFolder()) store = Store(Files::UserFolder());
        return store;
    }

    bool Flush() {
        if (!changed) return true;
        Json object = Json::Object();
        for (const auto& [key, value] : values) object.Set(key, value);

        if (damaged) SetAside();
        // While the damaged file is in the way, `||` skips the write and `changed` stays true, so
        // the next flush tries the move again.
        changed = damaged || !Files::Replace(Path(), object.Dump(true) + "\n");
        // Warns at the first failure of a row only; `failing` falls back once a write succeeds.
        if (changed && !failing) Log::Warning("{} cannot be written; saving will be tried again", Path());
        failing = changed;
        return !changed;
    }

private:
    Store() = default;

    explicit Store(std::string userFolder) : folder(std::move(userFolder)) {
        if (!Files::Exists(Path())) return;
        try {
            Parse(Files::ReadAtMost(Path(), MaxFileSize));
        } catch (const DataError& error) {
            if (const auto aside = SetAside()) {
                Log::Warning("{} cannot be read ({}); it is kept as {}", Path(), error.what(), *aside);
                return;
            }
            // A folder on some file systems, or a mount point, cannot be renamed. It is never emptied for the store.
            Log::Warning("{} cannot be read ({}) nor moved aside; the settings are saved once it can be moved", Path(),
                         error.what());
            failing = true;
        }
    }

    std::string Path() const { return folder + "/preferences.json"; }

    void Parse(std::string_view text) {
        const Json object = Json::Parse(text);
        if (!object.IsObject()) throw DataError("expected an object");
        for (const Json& member : object.Items()) {
            // Values become text: `true` is held as "1" and a number as its JSON form. The next
            // write puts them all out as text.
            if (member.IsBool()) values[member.Key()] = member.AsBool() ? "1" : "0";
            else values[member.Key()] = member.IsText() ? member.AsText() : member.Dump();
        }
    }

    std::optional<std::string> SetAside() {
        auto aside = Files::MoveAside(Path());
        // Looks at the disk rather than at the result of the move, as only a file that is still
        // there blocks writing.
        damaged = Files::Exists(Path());
        return aside;
    }

    std::string folder;
    bool damaged = false;  ///< A file that could not be read is still in the way, and must not be overwritten.
    bool failing = false;
};

}  // namespace

std::optional<std::string> Get(std::string_view key) {
    const auto& values = Store::Current().values;
    const auto found = values.find(key);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

void Set(std::string_view key, std::string_view value) {
    // An equal value leaves `changed` alone and so costs no write. A missing key equals nothing,
    // so even an empty text is stored for it.
    if (Get(key) == value) return;
    Store::Current().values[std::string(key)] = value;
    Store::Current().changed = true;
}

bool Has(std::string_view key) { return Store::Current().values.contains(key); }

void Delete(std::string_view key) {
    if (Store::Current().values.erase(std::string(key)) > 0) Store::Current().changed = true;
}

void DeleteAll() {
    Store::Current().values.clear();
    Store::Current().changed = true;
}

bool Flush() { return Store::Current().Flush(); }

}  // namespace engine::Preferences
