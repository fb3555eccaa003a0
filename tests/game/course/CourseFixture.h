#pragma once
// Shared set-up of the course tests: a fresh engine and small scenes read from JSON text, so the
// components are built the way level files build them.
#include <string>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "TestMath.h"
#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

class CourseTest : public EngineTest {
protected:
    /// Reads a scene document (the text of a level file) into a new scene.
    void LoadScene(const std::string& text) {
        engine::Scene* scene = engine::SceneManager::CreateScene("CourseTest");
        engine::LoadSceneDocument(nlohmann::json::parse(text), "course_test.json", *scene);
    }
    /// The component T on the object of that name (fails the test when missing).
    template <class T>
    T* Get(const std::string& objectName) {
        engine::GameObject* go = engine::GameObject::Find(objectName);
        EXPECT_NE(go, nullptr) << "no object " << objectName;
        T* c = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << "no component on " << objectName;
        return c;
    }
};
