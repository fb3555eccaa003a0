#pragma once
// Runs timed sequences for objects that are not components (the audio manager's fades, for
// example): they are started on this persistent singleton.
#include "game/services/MonoSingleton.h"

namespace TBCore {

/// The framework's shared sequence runner.
class SequenceRunner final : public MonoSingleton<SequenceRunner> {
public:
    /// Nothing to set up.
    void Init() override {}
};

}  // namespace TBCore
