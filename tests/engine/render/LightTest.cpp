#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"

using namespace engine;

// A level loaded on top of the race scene brings its own sun: the light switched on last is the
// one the renderer uses, and the earlier one takes over again when it goes.
TEST_F(EngineTest, TheLightSwitchedOnLastLightsTheSceneUntilItGoes) {
    EXPECT_EQ(Light::Main(), nullptr);
    Light* race = GameObject::Create("RaceSun")->AddComponent<Light>();
    EXPECT_EQ(Light::Main(), race);
    GameObject* levelSun = GameObject::Create("LevelSun");
    Light* level = levelSun->AddComponent<Light>();
    EXPECT_EQ(Light::Main(), level);
    levelSun->SetActive(false);
    EXPECT_EQ(Light::Main(), race);
    levelSun->SetActive(true);
    EXPECT_EQ(Light::Main(), level);
}
