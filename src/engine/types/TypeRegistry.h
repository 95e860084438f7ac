#pragma once

#include "engine/types/Type.h"

namespace engine {

/// Adds types to one module, so that data and reflection can find them by name.
/// Each folder's `RegisterTypes` is handed one. Adding a type again does nothing.
class TypeRegistry {
public:
    struct Module {
        std::string name;
        std::vector<const Type*> types;
    };

    explicit TypeRegistry(std::string_view moduleName);

    template <class... T> void Add() { (Add(TypeOf<T>()), ...); }
    void Add(const Type& type);
    /// Registers a namespace of static members under a dotted name.
    const Type& AddNamespace(std::string_view fullName, void (*describe)(TypeBuilder<void>&));

    /// In the order they were made. A module never moves.
    static const std::vector<const Module*>& Modules();
    /// By full name, or else by plain name.
    static const Type* Find(std::string_view name);
    /// The same among the types that derive from `base`, for plain names that are used twice.
    static const Type* Find(std::string_view name, const Type& base);

private:
    Module& module;
};

}  // namespace engine
