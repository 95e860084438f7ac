/*
 * Queues objects for destruction at a given time and destroys those that are due when the frame
 * calls `FinishDestruction`. The other frame steps pass straight on to the lifecycle and the
 * scheduler. Exceptions caught by `Guarded` end up in `LogCurrentException`, so one failing object
 * does not stop the rest.
 */
#include "engine/scene/World.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/platform/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

struct Doomed {
    Ref<Object> object;
    double time;
};

// An entry whose object is empty has been dealt with and waits to be erased.
std::vector<Doomed> doomed;

std::string Describe(const Object& culprit) {
    const auto* component = dynamic_cast<const Component*>(&culprit);
    return fmt::format("{} on {}", culprit.GetType().Name(), component ? component->Owner().Path() : culprit.Name());
}

}  // namespace

// Even without a delay the object lives on until the next `FinishDestruction`.
void Destroy(Ref<Object> object, float delay) {
    if (object) doomed.push_back({object, Time::state.now + delay});
}

void DestroyImmediately(Ref<Object> object) {
    if (const auto sceneObject = object.As<SceneObject>()) Lifecycle::DestroyNow(std::array{sceneObject.Get()});
    else if (const auto component = object.As<Component>()) Lifecycle::DestroyNow(*component);
    else if (const auto asset = object.As<Asset>()) AssetLibrary::Destroy(*asset);
}

void World::StartNewComponents() { Lifecycle::StartNewComponents(); }
void World::Broadcast(Callback callback, void* argument) { Lifecycle::Broadcast(callback, argument); }
void World::RunRoutines() { Scheduler::RunDue(); }

void World::FinishDestruction() {
    // Destroying one object may doom others.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        // Indexing survives the growth of the vector. Entries added during the loop with no delay
        // are destroyed in the same pass.
        if (doomed[i].time > Time::state.now) continue;
        // Emptied before the call, because the call may reallocate the vector, and so that an
        // object whose destruction throws is not tried again.
        const Ref<Object> object = std::exchange(doomed[i].object, {});
        Guarded(object.Get(), [&] { DestroyImmediately(object); });
    }
    std::erase_if(doomed, [](const Doomed& entry) { return !entry.object; });
    Lifecycle::FreeDestroyed();
    AssetLibrary::FreeOrphans();
}

void World::LogCurrentException(const Object* culprit) {
    const std::string where = culprit ? Describe(*culprit) + ": " : "";
    try {
        // Rethrows to find out the type, so this may be called only from within a catch block;
        // elsewhere it would end the program.
        throw;
    } catch (const std::exception& error) {
        Log::Error("{}{}", where, error.what());
    } catch (...) {
        Log::Error("{}unknown exception", where);
    }
}

}  // namespace engine
