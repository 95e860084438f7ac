#pragma once

#include "engine/assets/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/types/Json.h"
#include "game/flow/SavingAndLoading.h"
#include "support/Fixtures.h"

class FlowTest : public GameTest {
protected:
    /// Ahead of the start: what an earlier run has left.
    static void Seed(const std::string& name, const std::string& text) {
        engine::Preferences::Set("Roaming/" + name, text);
    }

    /// What the next run would find.
    static std::string OnDisk(const std::string& name) {
        const auto file = engine::Files::Read(engine::Files::UserFolder() + "/preferences.json");
        const engine::Json stored = engine::Json::Parse(file.value_or("{}"));
        const engine::Json* value = stored.Find("Roaming/" + name);
        return value ? value->AsText() : "absent";
    }

    /// An empty level under any build index, with further objects after its own.
    void EnterRoom(int buildIndex, const std::string& objects = "null") {
        LoadSceneText(R"([{ "prefab": "bare_room" }, )" + objects + "]", buildIndex);
        RunFrames(1);
    }
};
