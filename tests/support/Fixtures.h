#pragma once

#include <gtest/gtest.h>

#include "harness/Harness.h"

/// A test on the running engine. It fails if an error is logged that it does not take.
class EngineTest : public testing::Test, public Harness {
protected:
    explicit EngineTest(Scope scope = Scope::Engine) : Harness(scope) {}

    void TearDown() override;

    /// Takes the logged errors, and passes if there is one and each holds all of `texts`.
    testing::AssertionResult TookError(std::initializer_list<std::string_view> texts);
};

/// The same with the whole game registered.
class GameTest : public EngineTest {
protected:
    GameTest() : EngineTest(Scope::Game) {}
};

/// EXPECT_TRUE(IsNear(position, {1, 2, 3}))
testing::AssertionResult IsNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f);

namespace engine {
void PrintTo(Vector2 v, std::ostream* out);
void PrintTo(Vector3 v, std::ostream* out);
}  // namespace engine
