#pragma once
// Loading assets that a test needs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Result.h"

/// The asset of a load that must succeed; nullptr and a test failure with the loader's message
/// otherwise.
template <class T>
std::shared_ptr<T> MustLoad(const engine::Result<std::shared_ptr<T>>& loaded) {
    if (!loaded) {
        ADD_FAILURE() << "cannot load: " << loaded.Error();
        return nullptr;
    }
    return *loaded;
}
