/*
 * Checks that a label follows the selected locale, and that the string tables on disk are
 * complete, drawable and listed. The table tests walk the data files themselves, so new entries
 * are covered without a change here.
 */
#include "engine/locale/Localization.h"
#include "engine/platform/Files.h"
#include "engine/types/Data.h"
#include "engine/ui/TextLabel.h"
#include "support/Fixtures.h"

using namespace engine;

namespace {

using LocalizationTest = EngineTest;

TEST_F(LocalizationTest, ALabelFollowsTheSelectedLocale) {
    LoadSceneText(R"([{ "name": "Label", "LocalizedText": { "key": "menu.back" } }])");
    EXPECT_EQ(Find<TextLabel>("Label").text, "Back");

    EXPECT_TRUE(Localization::Select("de"));
    // An unknown locale is refused and leaves German selected, as the label shows a frame later.
    EXPECT_FALSE(Localization::Select("tlh"));
    RunFrames(1);
    EXPECT_EQ(Find<TextLabel>("Label").text, "Zurück");

    // An unknown key comes back as its own text, along with a logged error.
    EXPECT_EQ(Localization::Translate("no.such.key"), "no.such.key");
    EXPECT_TRUE(TookError({"no.such.key"}));
}

TEST_F(LocalizationTest, EveryTextExistsInEveryLocaleAndCanBeDrawn) {
    const Font& serif = Assets::Load<Font>("fonts/serif");
    // Proves that CanDraw can say no, without which the checks below would mean nothing.
    ASSERT_FALSE(serif.CanDraw("\U0010FFFD"));

    for (const std::string& path : Files::ListData("locales/tables")) {
        const Document table(path, Files::ReadData(path));
        for (const Data& entry : table.Top().Members()) {
            for (const Locale& locale : Localization::AvailableLocales()) {
                const Data text = entry[locale.code];
                EXPECT_TRUE(serif.CanDraw(text.Text()) && Font::Default().CanDraw(text.Text())) << text.Where();
            }
        }
    }
}

/// A table that the list leaves out is never read.
TEST_F(LocalizationTest, TheListNamesEveryStringTable) {
    const Document list("locales/locales.json", Files::ReadData("locales/locales.json"));
    std::vector<std::string> listed;
    for (const Data& table : list.Top()["tables"].Elements())
        listed.push_back("locales/tables/" + table.Text() + ".json");
    // The file listing is expected in sorted order, while the JSON may name its tables in any
    // order.
    std::ranges::sort(listed);
    EXPECT_EQ(listed, Files::ListData("locales/tables"));
}

}  // namespace
