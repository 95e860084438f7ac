/*
 * Loads every locale and string table into one catalogue, which is built when a function here
 * first needs it and kept from then on. Each key holds its texts in the order of the locale list,
 * so selecting a language only changes an index and `Translate` reads the slot at that index.
 */
#include "engine/locale/Localization.h"

#include <algorithm>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/types/Data.h"

namespace engine::Localization {
namespace {

constexpr const char* LocaleList = "locales/locales.json";
constexpr const char* TableFolder = "locales/tables";

struct Catalogue {
    std::vector<Locale> locales;
    /// For each key, its text in every locale.
    std::map<std::string, std::vector<std::string>, std::less<>> texts;
    int selected = 0;

    Catalogue() {
        const Document list(LocaleList, Files::ReadData(LocaleList));
        list.Top().ExpectOnly({"locales", "tables"});
        // Has to come before the tables, whose rows get one slot per locale.
        ReadLocales(list.Top()["locales"]);
        // One broken or missing table leaves the others usable.
        for (const Data& table : list.Top()["tables"].Elements()) {
            const std::string path = fmt::format("{}/{}.json", TableFolder, table.Text());
            // Entries read before the broken one remain in use.
            World::Guarded(nullptr, [&] { ReadTable(path); });
        }
    }

    // The position found is also the slot of that locale in every row of `texts`.
    std::optional<int> IndexOf(std::string_view code) const {
        const auto found = std::ranges::find(locales, code, &Locale::code);
        return found == locales.end() ? std::nullopt : std::optional(static_cast<int>(found - locales.begin()));
    }

    void ReadLocales(const Data& list) {
        for (const Data& locale : list.Members()) locales.push_back({locale.Key(), locale.Text()});
        if (locales.empty()) list.Fail("there must be at least one locale");
    }

    void ReadTable(const std::string& path) {
        const Document table(path, Files::ReadData(path));
        for (const Data& entry : table.Top().Members()) {
            // Every slot starts with the first locale's text, and the translations then overwrite
            // their own. With locales en, de and fr, an entry with "Yes" and "Ja" becomes "Yes",
            // "Ja", "Yes".
            std::vector<std::string> translations(locales.size(), entry[locales.front().code].Text());
            for (const Data& translation : entry.Members()) {
                const auto index = IndexOf(translation.Key());
                if (!index) translation.Fail("there is no such locale");
                At(translations, *index) = translation.Text();
            }
            // `emplace` does not overwrite, so on a duplicate key, even from another table, the
            // text read first stays.
            if (!texts.emplace(entry.Key(), std::move(translations)).second) entry.Fail("the key is already in use");
        }
    }
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

}  // namespace

std::span<const Locale> AvailableLocales() { return TheCatalogue().locales; }

const Locale& Selected() { return At(TheCatalogue().locales, TheCatalogue().selected); }

bool Select(std::string_view code) {
    const auto index = TheCatalogue().IndexOf(code);
    if (index) TheCatalogue().selected = *index;
    return index.has_value();
}

const std::string& Translate(std::string_view key) {
    Catalogue& catalogue = TheCatalogue();
    auto found = catalogue.texts.find(key);
    if (found == catalogue.texts.end()) {
        Log::Error("No string table has the key \"{}\"", key);
        // Storing the key as its own text in every slot makes the next lookup succeed, which keeps
        // the log to one error. It also gives the returned reference something lasting to point
        // to: map entries do not move when others are added.
        found = catalogue.texts.emplace(key, std::vector(catalogue.locales.size(), std::string(key))).first;
    }
    return At(found->second, catalogue.selected);
}

}  // namespace engine::Localization
