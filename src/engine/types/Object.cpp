/*
 * Keeps the table of slots through which handles find objects, and supplies each object's memory
 * and id. Constructing an Object claims a slot and records its index and generation; expiring the
 * object raises the slot's generation, so handles taken earlier stop resolving. The state is plain
 * globals without locks.
 */
#include "engine/types/Object.h"

#include <fmt/core.h>

#include <algorithm>
#include <memory_resource>

#include "engine/types/Type.h"

namespace engine {
namespace {

std::uint32_t slotCapacity = 1;
std::uint32_t slotsUsed = 1;
// Head of a chain through `nextFree`. 0 ends it, because slot 0 belongs to empty handles and is
// never handed out.
std::uint32_t firstFreeSlot = 0;
int lastInstanceId = 0;

std::pmr::memory_resource& Storage() {
#ifdef __SANITIZE_ADDRESS__
    return *std::pmr::new_delete_resource();  // A pool would hide a use after free.
#else
    static auto* const pool = new std::pmr::unsynchronized_pool_resource;
    return *pool;
#endif
}

}  // namespace

// The table is never freed, so that a reference in a static can be read to the very end.
constinit Handle::Slot Handle::emptySlot{};
constinit Handle::Slot* Handle::slots = &emptySlot;

void Handle::ThrowMissing(const std::type_info& wanted) const {
    throw MissingObjectError(
        fmt::format("{} {} was used", index == 0 ? "a missing" : "a destroyed", Type::NameOf(wanted)));
}

void* Object::operator new(std::size_t size) { return Storage().allocate(size); }
void Object::operator delete(void* object, std::size_t size) { Storage().deallocate(object, size); }

Object::Object() : instanceId(++lastInstanceId), type(&TypeOf<Object>()) {
    if (firstFreeSlot != 0) {
        handle.index = firstFreeSlot;
        firstFreeSlot = Handle::slots[firstFreeSlot].nextFree;
    } else {
        if (slotsUsed == slotCapacity) {
            // The first growth goes from 1 to 4096, the next to 8192. Handles hold indices, so
            // they survive the move; a kept `Slot*` would not.
            slotCapacity = std::max(slotCapacity * 2, 4096u);
            auto* grown = new Handle::Slot[slotCapacity]();
            std::copy_n(Handle::slots, slotsUsed, grown);
            if (Handle::slots != &Handle::emptySlot) delete[] Handle::slots;
            Handle::slots = grown;
        }
        handle.index = slotsUsed++;
    }
    Handle::slots[handle.index].object = this;
    handle.generation = Handle::slots[handle.index].generation;
}

Object::~Object() { ExpireReferences(); }

void Object::ExpireReferences() {
    // A second call, as from the destructor after an early expiry, stops here; otherwise the slot
    // would enter the free chain twice.
    if (handle.Resolve() != this) return;
    Handle::slots[handle.index] = {nullptr, handle.generation + 1, firstFreeSlot};
    firstFreeSlot = handle.index;
}

void ThrowBadIndex(std::ptrdiff_t index, std::size_t size) {
    throw IndexError(fmt::format("index {} is outside a list of {}", index, size));
}

}  // namespace engine
