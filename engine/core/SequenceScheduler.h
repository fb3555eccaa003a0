#pragma once
// Runs the timed sequences of every component: starts them, resumes the due ones once a frame
// after the updates, and stops them with their component.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Sequence.h"

namespace engine {

class Component;

/// The engine's scheduler of timed sequences.
class SequenceScheduler {
public:
    /// Starts seq owned by owner, running it at once up to its first wait.
    static SequenceHandle Start(Component* owner, Sequence seq);
    /// Stops one sequence.
    static void Stop(SequenceHandle handle);
    /// Stops every sequence owned by owner.
    static void StopAll(const Component* owner);
    /// Resumes every sequence whose wait is over (the engine calls this once a frame).
    static void Tick();
    /// Destroys every sequence (engine reset).
    static void Clear();
    /// Number of sequences not yet ended.
    static size_t Count();
    /// True while handle's sequence has not ended.
    static bool IsRunning(SequenceHandle handle);
};

}  // namespace engine
