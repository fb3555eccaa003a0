#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
/// State time (seconds) at which state's exit transition fires when entered at time; infinity
/// without one. A looping state whose exit lies inside a pass leaves at the first such point at
/// or after its entry, so a state entered late in a pass plays round once more.
double ExitAt(const AnimatorState& state, double time) {
    if (state.exitState < 0)
        return std::numeric_limits<double>::infinity();
    const double length = state.Length();
    if (length <= 0.0)
        return 0.0;
    double at = double(state.exitTime) * length;
    if (state.Loops() && state.exitTime < 1.0f && time > at)
        at += std::ceil((time - at) / length) * length;
    return at;
}

/// Clip time of a state time under a wrap mode. At the very end of a pass (endOfPass) a looping
/// clip is read at its end, not at the start of the next pass.
float ClipTime(WrapMode wrap, double time, double length, bool endOfPass) {
    if (length <= 0.0)
        return 0.0f;
    switch (wrap) {
        case WrapMode::Once:
            return float(std::clamp(time, 0.0, length));
        case WrapMode::Loop: {
            double t = std::fmod(time, length);
            if (t < 0.0)
                t += length;
            if (endOfPass && t == 0.0 && time > 0.0)
                t = length;
            return float(t);
        }
        case WrapMode::PingPong: {
            double t = std::fmod(time, 2.0 * length);
            if (t < 0.0)
                t += 2.0 * length;
            return float(t <= length ? t : 2.0 * length - t);
        }
    }
    return 0.0f;
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int32_t h = HashName(name);
    return h == shortNameHash || h == fullPathHash;
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    ENGINE_FIELD(t, m_controller);
    ENGINE_FIELD(t, m_speed);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_controller = std::move(controller);
    m_bindings.clear();
    // Even the same controller starts over.
    m_layersFor = nullptr;
    m_layers.clear();
    EnsureLayers();
}

void Animator::EnsureLayers() const {
    if (m_layersFor == m_controller.get())
        return;
    m_layersFor = m_controller.get();
    m_layers.clear();
    if (!m_controller)
        return;
    for (const AnimatorLayer& l : m_controller->Layers()) {
        LayerState s;
        s.state = l.defaultState;
        s.exitAt = ExitAt(l.states[size_t(l.defaultState)], 0.0);
        s.entry = ++m_entrySerial;
        m_layers.push_back(std::move(s));
    }
}

const AnimatorState* Animator::StateOf(int layer) const {
    if (!m_controller || layer < 0 || layer >= int(m_layers.size()))
        return nullptr;
    int state = m_layers[size_t(layer)].state;
    const auto& states = m_controller->Layers()[size_t(layer)].states;
    return state >= 0 && state < int(states.size()) ? &states[size_t(state)] : nullptr;
}

int Animator::LayerCount() const {
    return m_controller ? int(m_controller->Layers().size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return m_controller ? m_controller->FindLayer(layerName) : -1;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
    if (!m_controller || layer < 0 || layer >= LayerCount())
        return false;
    return m_controller->Layers()[size_t(layer)].FindState(stateHash) >= 0;
}

// ---------------------------------------------------------------------------------------------
// Playing states.

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    PlayHash(HashName(stateName), layer, normalizedTime, stateName);
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    PlayHash(stateHash, layer, normalizedTime, std::to_string(stateHash));
}

void Animator::PlayHash(int32_t stateHash, int layer, float normalizedTime,
                        std::string_view nameForLog) {
    EnsureLayers();
    const std::string& who = GetGameObject()->Name();
    if (!m_controller) {
        Log::Warning(
            "Animator.Play(\"" + std::string(nameForLog) + "\"): the animator has no controller",
            who);
        return;
    }
    const auto& layers = m_controller->Layers();
    if (layer >= int(layers.size())) {
        Log::Error("Animator.Play(\"" + std::string(nameForLog) + "\"): no layer " +
                       std::to_string(layer) + " in " + m_controller->AssetPath(),
                   who);
        return;
    }
    for (int l = layer < 0 ? 0 : layer; l < int(layers.size()); ++l) {
        int state = layers[size_t(l)].FindState(stateHash);
        if (state >= 0) {
            Enter(l, state, normalizedTime);
            return;
        }
        if (layer >= 0)
            break;
    }
    Log::Warning("Animator.Play: no state \"" + std::string(nameForLog) + "\" in " +
                     m_controller->AssetPath(),
                 who);
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    LayerState& l = m_layers[size_t(layer)];
    // Playing the state that already plays, with no time given, leaves it running.
    if (normalizedTime == KEEP_TIME && l.state == state)
        return;
    if (!std::isfinite(normalizedTime))
        normalizedTime = 0.0f;
    l.state = state;
    const AnimatorState& s = m_controller->Layers()[size_t(layer)].states[size_t(state)];
    l.time = s.Length() > 0.0f ? double(normalizedTime) * s.Length() : 0.0;
    l.exitAt = ExitAt(s, l.time);
    l.advanced = false;
    l.entry = ++m_entrySerial;
    l.binding.reset();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    EnsureLayers();
    AnimatorStateInfo info;
    if (!m_controller)
        return info;
    assert(layer >= 0 && layer < int(m_layers.size()) &&
           "GetCurrentAnimatorStateInfo: no such layer");
    const AnimatorState* s = StateOf(layer);
    if (!s)
        return info;
    const LayerState& l = m_layers[size_t(layer)];
    info.shortNameHash = s->nameHash;
    info.fullPathHash = s->fullPathHash;
    info.length = s->Length();
    info.speed = s->speed;
    info.loop = s->Loops();
    if (info.length > 0.0f)
        info.normalizedTime = float(l.time / double(info.length));
    else
        info.normalizedTime = l.advanced ? 1.0f : 0.0f;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    EnsureLayers();
    const AnimatorState* s = StateOf(layer);
    if (!s || !s->clip)
        return {};
    return {AnimatorClipInfo{s->clip.get(), 1.0f}};
}

// ---------------------------------------------------------------------------------------------
// Advancing.

void Animator::Update(float deltaTime) {
    if (!IsActiveAndEnabled())
        return;
    if (m_advancing) {
        Log::Warning(
            "Animator.Update called while the animator is advancing (from one of its events); "
            "ignored",
            GetGameObject()->Name());
        return;
    }
    EnsureLayers();
    // Held here so that an event handler replacing the controller cannot free the states in use.
    std::shared_ptr<AnimatorController> controller = m_controller;
    if (!controller)
        return;
    m_advancing = true;
    const double step = double(deltaTime) * double(m_speed);
    for (int layer = 0; layer < int(controller->Layers().size()); ++layer) {
        if (!AdvanceLayer(*controller, layer, step))
            return;  // destroyed by an event handler
        if (m_controller != controller || !IsActiveAndEnabled())
            break;
    }
    m_advancing = false;
}

bool Animator::AdvanceLayer(const AnimatorController& controller, int layer, double deltaTime) {
    for (int hops = 0;; ++hops) {
        const AnimatorState* s = StateOf(layer);
        if (!s)
            return true;
        LayerState& l = m_layers[size_t(layer)];
        const double length = s->Length();
        const double from = l.time;
        double to = 0.0;
        double remaining = 0.0;
        bool exits = false;
        if (length <= 0.0) {
            // Nothing to play: the first advance poses and fires, an exit leaves at once.
            exits = s->exitState >= 0;
            remaining = deltaTime;
        } else {
            const double stateStep = deltaTime * double(s->speed);
            to = from + stateStep;
            if (!s->Loops() && to < 0.0)
                to = 0.0;  // played backwards, a one-shot stops at its start
            if (stateStep >= 0.0 && to >= l.exitAt) {
                exits = true;
                const double at = std::max(from, l.exitAt);
                // The rest of the step carries into the next state, so a long frame loses no time.
                remaining =
                    s->speed != 0.0f ? deltaTime - (at - from) / double(s->speed) : deltaTime;
                if (remaining * deltaTime < 0.0)
                    remaining = 0.0;
                to = at;
            }
        }
        l.time = to;
        const bool first = !l.advanced;
        l.advanced = true;
        const uint64_t entry = l.entry;
        SampleLayer(layer, exits);
        if (!FireEvents(layer, from, to, first))
            return false;
        // An event handler may have played another state, swapped the controller or switched us
        // off.
        if (m_controller.get() != &controller || m_layers[size_t(layer)].entry != entry ||
            !IsActiveAndEnabled())
            return true;
        if (!exits)
            return true;
        if (hops >= MAX_TRANSITIONS_PER_STEP) {
            if (!m_warnedTransitions) {
                m_warnedTransitions = true;
                Log::Warning("animator: more than " + std::to_string(MAX_TRANSITIONS_PER_STEP) +
                                 " exit transitions in one step (a ring of empty states?) in " +
                                 controller.AssetPath(),
                             GetGameObject()->Name());
            }
            return true;
        }
        Enter(layer, s->exitState, 0.0f);
        deltaTime = remaining;
    }
}

void Animator::SampleLayer(int layer, bool endOfPass) {
    const AnimatorState* s = StateOf(layer);
    if (!s || !s->clip)
        return;
    LayerState& l = m_layers[size_t(layer)];
    if (!l.binding)
        l.binding = BindingFor(s->clip);
    // A local share keeps the binding alive should a switched object's hook destroy us.
    std::shared_ptr<ClipBinding> binding = l.binding;
    binding->Sample(ClipTime(s->wrapMode, l.time, s->clip->Length(), endOfPass));
}

std::shared_ptr<ClipBinding> Animator::BindingFor(
    const std::shared_ptr<const AnimationClip>& clip) {
    for (const auto& b : m_bindings)
        if (b->Clip() == clip.get())
            return b;
    m_bindings.push_back(std::make_shared<ClipBinding>(clip, *GetGameObject()));
    return m_bindings.back();
}

void Animator::Rebind() {
    m_bindings.clear();
    for (LayerState& l : m_layers)
        l.binding.reset();
}

bool Animator::FireEvents(int layer, double from, double to, bool includeFrom) {
    const AnimatorState* s = StateOf(layer);
    if (!s || !s->clip || s->clip->Events().empty())
        return true;
    if (from == to && !includeFrom)
        return true;
    // Held here: a handler may replace the controller and with it the last owner of the clip.
    std::shared_ptr<const AnimationClip> clip = s->clip;
    const WrapMode wrap = s->wrapMode;
    const double length = clip->Length();
    const double lo = std::min(from, to), hi = std::max(from, to);
    auto inWindow = [&](double t) {
        if (t < lo || t > hi)
            return false;
        return t != from || includeFrom;
    };

    std::vector<std::pair<double, const ClipEvent*>> due;
    if (wrap == WrapMode::Once || length <= 0.0) {
        for (const ClipEvent& e : clip->Events())
            if (inWindow(e.time))
                due.emplace_back(e.time, &e);
    } else {
        // Pass k of a looping clip holds its events at k·period + time; ping-pong passes go out
        // and back, meeting the events between the ends twice.
        const double period = wrap == WrapMode::Loop ? length : 2.0 * length;
        double kFirst = std::max(0.0, std::floor(lo / period) - 1.0);
        const double kLast = std::floor(hi / period);
        kFirst = std::max(kFirst, kLast - double(MAX_EVENT_PASSES_PER_STEP));
        for (double k = kFirst; k <= kLast; k += 1.0) {
            const double base = k * period;
            for (const ClipEvent& e : clip->Events()) {
                if (inWindow(base + e.time))
                    due.emplace_back(base + e.time, &e);
                if (wrap == WrapMode::PingPong && e.time > 0.0f && e.time < length &&
                    inWindow(base + period - e.time))
                    due.emplace_back(base + period - e.time, &e);
            }
        }
    }
    if (due.empty())
        return true;
    const bool forward = to >= from;
    std::stable_sort(due.begin(), due.end(), [forward](const auto& a, const auto& b) {
        return forward ? a.first < b.first : a.first > b.first;
    });

    Ref<Animator> self(this);
    const uint64_t entry = m_layers[size_t(layer)].entry;
    const AnimatorController* controller = m_controller.get();
    for (const auto& [time, e] : due) {
        int receivers = GetGameObject()->SendMessage(e->function, e->argument);
        if (!self)
            return false;
        if (receivers == 0)
            WarnNoReceiver(e->function);
        // Once a handler leaves the state, the rest of its window no longer plays.
        if (m_controller.get() != controller || m_layers[size_t(layer)].entry != entry ||
            !IsActiveAndEnabled())
            break;
    }
    return true;
}

void Animator::WarnNoReceiver(const std::string& function) {
    if (std::find(m_warnedFunctions.begin(), m_warnedFunctions.end(), function) !=
        m_warnedFunctions.end())
        return;
    m_warnedFunctions.push_back(function);
    Log::Warning("animation event \"" + function + "\" has no receiver on the animated object",
                 GetGameObject()->Name());
}

// ---------------------------------------------------------------------------------------------
// Lifecycle.

void Animator::OnEnable() {
    EnsureLayers();
    // The hierarchy may have changed while the animator was off.
    Rebind();
    AnimationSystem::Add(this);
}

void Animator::OnDisable() {
    AnimationSystem::Remove(this);
}

// The disable hook normally takes it off the list; this covers a component freed without one.
Animator::~Animator() {
    AnimationSystem::Remove(this);
}

ENGINE_REGISTER_COMPONENT(Animator);

}  // namespace engine
