#pragma once

#include <list>

#include "engine/scene/World.h"

namespace engine {

/// Callbacks that last as long as their owners. They may be added and removed while they are being run.
template <class Entry> class OwnedCallbacks {
public:
    void Add(const Object& owner, Entry entry) { entries.emplace_back(owner, std::move(entry)); }

    void Remove(const Object& owner) {
        for (auto& entry : entries) {
            if (entry.first == &owner) entry.first = nullptr;
        }
    }

    /// Calls `run(entry)` for each in order of adding, and logs what it throws.
    template <class Run> void RunEach(Run run) {
        std::erase_if(entries, [](const auto& entry) { return !entry.first; });
        for (const auto& entry : entries) {
            if (entry.first) World::Guarded(entry.first.Get(), [&] { run(entry.second); });
        }
    }

private:
    std::list<std::pair<Ref<const Object>, Entry>> entries;
};

}  // namespace engine
