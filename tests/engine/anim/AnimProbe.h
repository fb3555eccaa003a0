#pragma once
// A component for animation tests: fields that clips drive (an offset and roll like the race
// camera's, a tint like a UI image's), methods that clip events call, and what its frame hooks
// saw of the animator beside it.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class AnimProbe : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<AnimProbe>& t);

    void Hit(int n);
    void Note(std::string text);
    void Weigh(float w);
    void Flag(bool b);
    void Ping();
    void CountDown() { ++m_countDowns; }
    void StartCarDriving() { ++m_starts; }
    void OnIdleLoop() { ++m_idleLoops; }
    void Update();
    void LateUpdate();

    engine::Vector3 m_offset{0.0f};
    float m_roll = 0.0f;
    engine::Color m_tint;
    bool m_visible = true;
    std::string m_label;  // not animatable

    std::vector<std::string> m_calls;  // every event call with its argument, in order
    std::vector<int> m_hits;
    int m_countDowns = 0;
    int m_starts = 0;
    int m_idleLoops = 0;
    std::function<void(AnimProbe&)> m_onEvent;  // run after every event call
    std::vector<float> m_timesSeenInUpdate;     // animator normalised time read in Update
    std::vector<float> m_xSeenInLateUpdate;     // local x read in LateUpdate
};
