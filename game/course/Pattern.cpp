#include "game/course/Pattern.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "game/course/PatternMovement.h"

namespace TBGameplay {

namespace {
// Movements a single hand-over may pass over before the offset is taken as unplayable; far
// beyond any designed offset, it only stops an offset too large for float steps to consume.
constexpr int MAX_SKIPS = 1000000;
}  // namespace

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::Pattern, Pattern);

void Pattern::Reflect(engine::TypeBuilder<Pattern>& t) {
    ENGINE_FIELD(t, m_speedMultiplier);
    ENGINE_FIELD(t, m_timeOffset);
    ENGINE_FIELD(t, m_pingpong);
    ENGINE_FIELD(t, m_playOnStart);
    t.Method("PlayPattern", &Pattern::PlayPattern);
    t.Method("StopPattern", &Pattern::StopPattern);
}

void Pattern::Awake() {
    m_movements.clear();
    for (PatternMovement* movement : GetGameObject()->GetComponents<PatternMovement>()) {
        // A movement added before the pattern could not see it on its own creation.
        movement->GiveUpControl();
        m_movements.emplace_back(movement);
    }
    m_playable = CheckPlayable();
}

bool Pattern::CheckPlayable() {
    if (!std::isfinite(m_timeOffset)) {
        engine::Log::Error("Pattern m_timeOffset is not a number; starting at 0", Name());
        m_timeOffset = 0.0f;
    }
    if (m_movements.empty()) {
        engine::Log::Error("Pattern has no PatternMovement on its object; nothing to play", Name());
        return false;
    }
    float total = 0.0f;
    for (size_t i = 0; i < m_movements.size(); ++i) {
        const float d = m_movements[i]->Duration();
        if (!std::isfinite(d) || d < 0.0f) {
            engine::Log::Error(
                "Pattern movement " + std::to_string(i) + " has m_duration " + std::to_string(d) +
                    "; a duration must be zero or more seconds, so the pattern is refused",
                Name());
            return false;
        }
        total += d;
    }
    if (!(total > 0.0f)) {
        // Every hand-over would skip a movement without using time: the sequence would spin
        // for ever looking for one to play.
        engine::Log::Error(
            "Pattern movements all have zero duration, so the pattern never settles "
            "on one to play; it is refused",
            Name());
        return false;
    }
    return true;
}

void Pattern::Start() {
    if (m_playOnStart)
        PlayPattern();
}

void Pattern::PlayPattern() {
    if (!m_playable)
        return;
    // Exactly one movement plays at a time: one still running is stopped where it is.
    if (m_current >= 0 && m_current < int(m_movements.size()))
        if (PatternMovement* current = m_movements[size_t(m_current)].Get())
            if (current->IsActive())
                current->Stop(false);
    PlayNext();
}

void Pattern::StopPattern() {
    if (m_current < 0 || m_current >= int(m_movements.size()))
        return;
    if (PatternMovement* current = m_movements[size_t(m_current)].Get())
        current->Stop(false);
}

void Pattern::PlayNext() {
    Step();
    Play();
}

void Pattern::Step() {
    const int count = int(m_movements.size());
    m_current += m_backWards ? -1 : 1;
    if (m_backWards && m_current < 0) {
        m_current = 0;  // the first movement plays again, forwards
        m_backWards = false;
    } else if (!m_backWards && m_current >= count) {
        if (m_pingpong) {
            m_backWards = true;  // the last movement plays again, backwards
            m_current = count - 1;
        } else {
            m_current = 0;
        }
    }
}

void Pattern::Play() {
    const bool anyToPlay = std::any_of(m_movements.begin(), m_movements.end(),
                                       [](const auto& m) { return m && m->Duration() > 0.0f; });
    if (!anyToPlay) {
        engine::Log::Error("Pattern has no movement with time left to play; it stops", Name());
        m_playable = false;
        return;
    }
    // Movements the carried offset already covers are passed over without playing; this is a
    // loop rather than a chain of calls so that a long offset cannot exhaust the stack.
    for (int skips = 0; skips < MAX_SKIPS; ++skips) {
        PatternMovement* movement = m_movements[size_t(m_current)].Get();
        const float d = movement ? movement->Duration() : 0.0f;
        const float t = m_timeOffset;
        if (!(d > 0.0f)) {
            Step();  // a movement that takes no time uses none of the offset, early or late
            continue;
        }
        if (t < 0.0f) {
            m_timeOffset = t + d;
            --m_current;
            Step();
            continue;
        }
        if (t >= d) {
            m_timeOffset = t - d;  // the whole movement is skipped
            Step();
            continue;
        }
        auto callback = [self = engine::Ref<Pattern>(this)](float overshoot) {
            if (Pattern* pattern = self.Get())
                pattern->OnMovementEnded(overshoot);
        };
        if (m_backWards)
            movement->PlayBackwards(callback, t, m_speedMultiplier);
        else
            movement->Play(callback, t, m_speedMultiplier);
        return;
    }
    engine::Log::Error("Pattern offset of " + std::to_string(m_timeOffset) +
                           " s is too large to play through; the pattern stops",
                       Name());
    m_playable = false;
}

void Pattern::OnMovementEnded(float overshoot) {
    m_timeOffset = overshoot;
    PlayNext();
}

}  // namespace TBGameplay
