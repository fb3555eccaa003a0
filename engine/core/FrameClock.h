#pragma once
// The game advances in frames of one fixed length, whatever the display's frame intervals: the
// same race on a 60 Hz desktop, a 120 Hz phone, a busy browser tab and a headless run. The clock
// is told the real time between two display frames and answers how many game frames to run
// before drawing: usually one, none on a display faster than the game, several on a slow one —
// up to a cap, beyond which game time slows rather than the frames piling up. An interval a
// little short of a frame still runs one (displays jitter by a millisecond or two); the game is
// then at most a quarter of a frame ahead of real time, and the next interval pays it back.
#include <cstdint>

namespace engine {

/// Real time in, whole fixed game frames out.
class FrameClock {
public:
    /// Length of one game frame, seconds (before the game's time scale).
    static constexpr float STEP_SECONDS = 1.0f / 60.0f;
    /// Most game frames one display frame runs (a 15 fps display still runs at real time).
    static constexpr int MAX_STEPS = 4;
    /// How early (a fraction of a frame) a frame may run to absorb the display's jitter.
    static constexpr double EARLY_FRACTION = 0.25;

    FrameClock() { Restart(); }
    /// Forgets the time owed: the next Advance runs one frame whatever its interval (the first
    /// frame, and the one after a hidden window or a stopped tab comes back, whose interval
    /// holds the time nothing was shown).
    void Restart();
    /// Counts realSeconds since the last display frame (negative counts as 0) and returns the
    /// game frames to run now, 0 … MAX_STEPS. Time beyond the cap is dropped.
    int Advance(double realSeconds);
    /// Game frames dropped so far because a display frame came later than the cap allows.
    uint64_t DroppedSteps() const { return m_dropped; }

private:
    double m_owed = 0.0;  // real time not yet run as game frames, seconds (may be a little < 0)
    bool m_restarted = true;
    uint64_t m_dropped = 0;
};

}  // namespace engine
