/*
 * Checks that switching an object on plays the named animator state from its beginning, each time.
 * The controller's default state is a different one, so reaching "countdown" shows that the
 * component started it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "game/race/PlayAnimationOnEnable.h"

using namespace engine;

TEST(PlayAnimationOnEnable, RestartsTheStateEachTimeTheObjectIsSwitchedOn) {
    Engine::Get().Reset();
    GameObject* go = GameObject::Create("Countdown");
    go->SetActive(false);
    auto* animator = go->AddComponent<Animator>();
    std::string error;
    animator->SetController(
        AnimatorController::FromJson(nlohmann::json::parse(R"({"defaultState": "hidden", "states": [
            {"name": "hidden"}, {"name": "countdown", "clip": {"length": 4}}]})"),
                                     "countdown", error));
    // Added and named while the object is inactive, so the state name is in place when enabling
    // plays it.
    go->AddComponent<PlayAnimationOnEnable>()->m_stateName = "countdown";
    go->SetActive(true);
    for (int i = 0; i < 60; ++i)
        Engine::Get().Tick(1.0f / 60.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("countdown"));
    // 60 ticks make one second of a four-second clip, hence 0.25.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 0.01f);
    go->SetActive(false);
    go->SetActive(true);
    // No tick has run since the object was switched back on, so the time is exactly 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Engine::Get().Reset();
}
