/*
 * Turns the errors that the engine logs into test results, and gives vectors a readable form in
 * failure messages. Errors that a test has not taken through `TookError` are reported as failures
 * when it ends.
 */
#include "support/Fixtures.h"

void EngineTest::TearDown() {
    // Quitting comes first, so that errors logged while the engine shuts down are reported too.
    Quit();
    for (const std::string& error : TakeErrors()) ADD_FAILURE() << "logged: " << error;
}

testing::AssertionResult EngineTest::TookError(std::initializer_list<std::string_view> texts) {
    const std::vector<std::string> taken = TakeErrors();
    if (taken.empty()) return testing::AssertionFailure() << "no error was logged";
    // Every error must hold every text, so one unexpected error among expected ones fails the
    // check.
    for (const std::string& error : taken) {
        for (const std::string_view text : texts) {
            if (error.find(text) == std::string::npos) {
                return testing::AssertionFailure() << '"' << error << "\" does not hold \"" << text << '"';
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult IsNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
    // A distance that is not a number compares false, and so counts as not near.
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not within " << tolerance << " of "
                                       << testing::PrintToString(expected);
}

void engine::PrintTo(Vector2 v, std::ostream* out) { *out << fmt::format("({}, {})", v.x, v.y); }
void engine::PrintTo(Vector3 v, std::ostream* out) { *out << fmt::format("({}, {}, {})", v.x, v.y, v.z); }
