#pragma once

#include <span>
#include <string_view>

class Harness;

/// One reader of outside bytes. Whatever it is fed, it must return: a refusal that the reader documents is caught
/// inside, and anything else that is thrown is a fault. Its seed inputs are the files of tests/data/fuzz/<name>.
struct FuzzTarget {
    const char* name;
    void (*feed)(Harness& game, std::string_view bytes);

    static std::span<const FuzzTarget> All();
};
