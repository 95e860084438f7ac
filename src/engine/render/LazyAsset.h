#pragma once

#include "engine/assets/Asset.h"

namespace engine {

/// An asset that the engine itself names, loaded when it is first used and looked up only then.
template <class T> class LazyAsset {
public:
    explicit LazyAsset(const char* assetPath) : path(assetPath) {}

    T& operator*() const {
        if (!loaded) loaded = Assets::Load<T>(path);
        return *loaded;
    }
    T* operator->() const { return &**this; }

private:
    const char* path;
    mutable Ref<T> loaded;
};

}  // namespace engine
