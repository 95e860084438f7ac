#pragma once

#include "game/player/PlayerController.h"
#include "harness/Devices.h"
#include "support/Fixtures.h"

/// The real player, at rest in the middle of tests/data/levels/playground.json, with a pad to steer her by.
class Playground : public GameTest {
protected:
    void SetUp() override {
        LoadSceneFile("levels/playground");
        RunSeconds(0.5f);
    }

    static PlayerController& Player() { return Find<PlayerController>("PLAYER"); }
    static engine::Vector3 Position() { return Player().GetTransform().Position(); }
    static engine::Vector3 Momentum() { return Player().playerVariables->momentum->Value; }
    static bool IsGrounded() { return Player().playerState->IsGrounded(); }

    /// Puts her there and lets her settle.
    void PlaceAt(engine::Vector3 position) {
        Player().GetTransform().SetPosition(position);
        RunSeconds(1.5f);
    }

    void Tap(engine::PadButton button) {
        pad.Tap(button);
        RunFrames(2);
    }

    VirtualPad pad;
};
