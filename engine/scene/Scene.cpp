/*
 * Keeps a scene's root list in step with each root's back pointer, and empties it through the
 * world loop.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Lifetime.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : m_name(std::move(name)), m_path(std::move(path)), m_buildIndex(buildIndex) {}

Scene::~Scene() {
    DestroyAll();
}

void Scene::AddRoot(GameObject* go) {
    go->m_scene = this;
    m_roots.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(m_roots.begin(), m_roots.end(), go);
    if (it != m_roots.end())
        m_roots.erase(it);
    // A root already given to another scene keeps that scene's pointer.
    if (go->m_scene == this)
        go->m_scene = nullptr;
}

void Scene::DestroyAll() {
    // DestroyNow must take the object out of m_roots, or this loop never ends.
    while (!m_roots.empty())
        Lifetime::Get().DestroyNow(m_roots.back());
}

}  // namespace engine
