/*
 * Supplies the figures a run ends with: a shared JSON object for extra fields, a quantile over
 * samples, and a hash folded from the trees of the loaded scenes.
 */
#include "engine/runtime/RunReport.h"

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

nlohmann::json& RunReport::Fields() {
    static nlohmann::json fields = nlohmann::json::object();
    return fields;
}

namespace {
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
// Visits a parent before its children, in stored order, so reordering siblings changes the hash
// even when nothing has moved.
void HashObject(uint64_t& h, const GameObject* go) {
    if (go->CompareTag(RunReport::PRESENTATION_TAG))
        return;
    Mix(h, go->Name().data(), go->Name().size());
    bool active = go->ActiveSelf();
    Mix(h, &active, 1);
    // Positions are rounded to a millimetre so the hash reads the simulation, not float noise
    // of the last bit that a different compiler might produce.
    Vector3 p = go->GetTransform()->Position();
    // A coordinate of 1.2346 is hashed as 1235.
    int32_t q[3] = {int32_t(std::lround(p.x * 1000.0f)), int32_t(std::lround(p.y * 1000.0f)),
                    int32_t(std::lround(p.z * 1000.0f))};
    Mix(h, q, sizeof q);
    for (Transform* c : go->GetTransform()->Children())
        HashObject(h, c->GetGameObject());
}
}  // namespace

double RunReport::Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    // Rounds to the nearest index: for four samples and p = 0.95, 0.95 * 3 + 0.5 gives 3.35, so
    // index 3, the largest sample.
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

uint64_t RunReport::StateHash() {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
        for (GameObject* root : SceneManager::GetSceneAt(i)->RootObjects())
            HashObject(h, root);
    return h;
}

}  // namespace engine
