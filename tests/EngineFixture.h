#pragma once
// A fresh engine for every test: no scenes, objects, sequences or queued input are left over.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }
    /// Runs n frames of 1/60 s.
    void Frames(int n, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Tick(seconds);
    }
};
