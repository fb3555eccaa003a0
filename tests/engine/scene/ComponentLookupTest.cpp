#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// A class that is not a component, placed first so that the component base of LookupMixed sits at
// an offset from the start of the object.
struct LookupExtra {
    virtual ~LookupExtra() = default;
    int pad[5] = {};
};
class LookupBase : public Component {};
class LookupDerived : public LookupBase {};
class LookupMixed : public LookupExtra, public LookupDerived {};
class LookupQuiet : public Component {};

using ComponentLookupTest = EngineTest;

// The first component of the object that dynamic_cast says is a T, found the slow way.
template <class T>
T* Reference(const GameObject& go) {
    for (Component* c : go.GetComponents<Component>())
        if (auto* t = dynamic_cast<T*>(c))
            return t;
    return nullptr;
}

TEST_F(ComponentLookupTest, LookupsAskedInAnyOrderAndAnyNumberOfTimesGiveWhatACastGives) {
    // Lookups remember dynamic_cast's answer per component type and keep the answers asked for
    // most near the front; whatever order they are asked in, the answers stay the casts'.
    GameObject* a = GameObject::Create("A");
    a->AddComponent<LookupDerived>();
    a->AddComponent<LookupQuiet>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<LookupQuiet>();
    b->AddComponent<LookupMixed>();
    GameObject* c = GameObject::Create("C");
    c->AddComponent<LookupBase>();
    GameObject* empty = GameObject::Create("Empty");
    const std::vector<GameObject*> objects = {a, b, c, empty};
    const std::vector<std::pair<const char*, std::function<bool(const GameObject&)>>> asks = {
        {"LookupBase",
         [](const GameObject& g) {
             return g.GetComponent<LookupBase>() == Reference<LookupBase>(g);
         }},
        {"LookupDerived",
         [](const GameObject& g) {
             return g.GetComponent<LookupDerived>() == Reference<LookupDerived>(g);
         }},
        {"LookupMixed",
         [](const GameObject& g) {
             return g.GetComponent<LookupMixed>() == Reference<LookupMixed>(g);
         }},
        {"LookupExtra",
         [](const GameObject& g) {
             return g.GetComponent<LookupExtra>() == Reference<LookupExtra>(g);
         }},
        {"LookupQuiet",
         [](const GameObject& g) {
             return g.GetComponent<LookupQuiet>() == Reference<LookupQuiet>(g);
         }},
        {"Transform",
         [](const GameObject& g) { return g.GetComponent<Transform>() == g.GetTransform(); }},
        {"Component",
         [](const GameObject& g) { return g.GetComponent<Component>() == g.GetTransform(); }},
    };
    // The casts themselves: a LookupMixed is found as each of its classes, at its own address for
    // each.
    LookupMixed* mixed = b->GetComponent<LookupMixed>();
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(b->GetComponent<LookupExtra>(), static_cast<LookupExtra*>(mixed));
    EXPECT_EQ(b->GetComponent<LookupBase>(), static_cast<LookupBase*>(mixed));
    EXPECT_NE(static_cast<void*>(b->GetComponent<LookupExtra>()),
              static_cast<void*>(b->GetComponent<LookupBase>()));
    EXPECT_EQ(a->GetComponent<LookupMixed>(), nullptr);
    EXPECT_EQ(c->GetComponent<LookupDerived>(), nullptr);
    uint32_t state = 12345;
    for (int round = 0; round < 400; ++round) {
        state = state * 1664525u + 1013904223u;
        const auto& [name, ask] = asks[(state >> 8) % asks.size()];
        const GameObject& go = *objects[(state >> 20) % objects.size()];
        ASSERT_TRUE(ask(go)) << name << " on " << go.Name() << " in round " << round;
    }
}

}  // namespace
