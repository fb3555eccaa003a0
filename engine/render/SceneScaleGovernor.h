#pragma once
// Holds the frame rate by the 3D scene's resolution: the scene is what costs by the pixel (on a
// phone's graphics processor and even more on a software rasteriser), the UI over it is drawn
// sharp at the screen's full size whatever the scene's scale. Fed the time between displayed
// frames, it lowers the scale at once when frames come late (by the square root of the time
// over budget: the scene's cost goes with its pixels), and raises it slowly while they come on
// time, never back up to a scale that was too slow in the last while (no see-saw between two
// scales). A device that misses the budget even at the floor stays at the floor.
#include <cstdint>
#include <vector>

namespace engine {

/// Picks the scene's render scale from display frame intervals.
class SceneScaleGovernor {
public:
    /// Time between frames to hold, seconds (60 frames a second).
    static constexpr double TARGET_SECONDS = 1.0 / 60.0;
    /// Display frames measured before each decision.
    static constexpr int WINDOW = 20;
    /// Frames come late when their median interval is this much over the target.
    static constexpr double LATE = 1.2;
    /// Frames are on time when their median interval is within this of the target.
    static constexpr double ON_TIME = 1.08;
    /// On-time windows in a row before the scale is raised.
    static constexpr int WINDOWS_BEFORE_RAISE = 4;
    /// Windows a too-slow scale stays out of reach.
    static constexpr int MEMORY_WINDOWS = 30;

    /// Starts at initialScale, and never goes below floor nor above ceiling (fractions of the
    /// screen's resolution, 0 < floor ≤ initial ≤ ceiling ≤ 1).
    SceneScaleGovernor(float initialScale, float floor, float ceiling = 1.0f);
    /// Counts one displayed frame that came intervalSeconds after the last; returns true when
    /// the scale changed.
    bool AddFrame(double intervalSeconds);
    /// The scale to draw the scene with now.
    float Scale() const { return m_scale; }
    /// Forgets the intervals measured (after a pause, a hidden tab, a resize).
    void Restart() { m_intervals.clear(); }
    /// Late windows in a row while the scale was already at its floor: the scene's pixels are no
    /// longer what makes the frames late (the screen's own resolution may be).
    int LateWindowsAtFloor() const { return m_lateAtFloor; }

    /// The floor for a screen of that many device pixels per CSS pixel: about half the screen's
    /// CSS resolution at least, and never under a quarter of its device resolution.
    static float FloorFor(double devicePixelRatio);
    /// A first scale for a screen of that many device pixels: about a million pixels' worth of
    /// scene (a 540×960 phone's twice over), the rest left to the measurements.
    static float InitialFor(double devicePixels, float floor);

private:
    float m_scale;
    float m_floor, m_ceiling;
    float m_tooSlow = 2.0f;  // the lowest scale found too slow lately (2: none)
    int m_tooSlowAge = 0;    // windows since then
    int m_onTimeWindows = 0;
    int m_lateAtFloor = 0;
    std::vector<double> m_intervals;
};

}  // namespace engine
