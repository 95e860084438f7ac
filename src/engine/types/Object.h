#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/types/Errors.h"

namespace engine {

class Object;
class Type;
template <class T> class TypeBuilder;
class TypeRegistry;

/// The untyped part of `Ref`: a slot of the object table and which tenant of that slot is meant.
class Handle {
public:
    Handle() = default;
    explicit Handle(const Object* object);

    /// True once the object is destroyed; never for an empty handle, whose slot never changes.
    bool IsExpired() const { return slots[index].generation != generation; }
    /// Null once the object is destroyed.
    Object* Resolve() const { return IsExpired() ? nullptr : slots[index].object; }

protected:
    [[noreturn]] void ThrowMissing(const std::type_info& wanted) const;

private:
    friend class Object;

    struct Slot {
        Object* object;
        std::uint32_t generation;
        std::uint32_t nextFree;
    };

    static Slot emptySlot;
    static Slot* slots;  ///< Slot 0 is always empty.

    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

/// The base of scene objects, components and assets. Main thread only.
/// It must be the first base of whatever derives from it.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Objects of one size lie side by side, so that a frame's walk over them stays in the cache.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size);

    virtual const std::string& Name() const = 0;
    /// The type it was created as.
    const Type& GetType() const { return *type; }
    /// Unique within a run, and rising in order of creation.
    int InstanceId() const { return instanceId; }

protected:
    /// Makes every reference to this object read as empty, ahead of its deletion.
    void ExpireReferences();

private:
    friend class Handle;
    friend class Type;
    friend class SceneObject;

    Handle handle;
    int instanceId;
    const Type* type = nullptr;
};

inline Handle::Handle(const Object* object) {
    if (object) *this = object->handle;
}

/// A weak reference that reads as empty once its object is destroyed. Using an empty one throws.
template <class T> class Ref : public Handle {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : Handle(object) {}
    Ref(T& object) : Handle(&object) {}
    template <class Derived>
    requires(!std::is_same_v<Derived, T> && std::is_convertible_v<Derived*, T*>) Ref(const Ref<Derived>& other)
        : Handle(other) {}

    /// Null when empty. Do not keep the pointer past the current call.
    T* Get() const { return static_cast<T*>(Resolve()); }
    T& operator*() const {
        T* object = Get();
        if (!object) ThrowMissing(typeid(T));
        return *object;
    }
    T* operator->() const { return &**this; }
    explicit operator bool() const { return Resolve() != nullptr; }

    /// Empty unless the object is a `U`.
    template <class U> Ref<U> As() const { return dynamic_cast<U*>(Resolve()); }

    /// All empty references are equal.
    template <class U> bool operator==(const Ref<U>& other) const { return Resolve() == other.Resolve(); }
    bool operator==(const Object* other) const { return Resolve() == other; }
};

template <class T> Ref(T&) -> Ref<T>;
template <class T> Ref(Ref<T>) -> Ref<T>;

}  // namespace engine
