#pragma once
// The race's moments that something other than the race reacts to: the sounds, buzzes and
// bursts of feedback subscribe here, and the race code raises them where the moment happens.
// Each is a static list of handlers (raised in order of subscription); raising with nobody
// subscribed does nothing, so the race runs the same with or without its feedback.
#include "engine/math/Math.h"
#include "game/core/CoreCallback.h"

class Giraffe;

/// Static callbacks of the race's moments.
class RaceEvents {
public:
    template <class... Args>
    using Callback = TBCore::Events::CoreCallback<Args...>;

    /// A racer's foot was planted at the position (world units), at the end of its step.
    static inline Callback<Giraffe&, const engine::Vector3&> s_footfall;
    /// A racer exploded; raised before it is switched off, at its position then.
    static inline Callback<Giraffe&> s_exploded;
    /// An exploded racer is back on the course.
    static inline Callback<Giraffe&> s_respawned;
    /// A racer burst its finish bubble at the position (world units).
    static inline Callback<Giraffe&, const engine::Vector3&> s_bubbleBurst;
    /// A racer's foot smashed a breakable (the breakable's own burst is a course event).
    static inline Callback<Giraffe&> s_breakableSmashed;
    /// One step of the countdown: 3, 2, 1, then 0 for GO.
    static inline Callback<int> s_countdown;
};
