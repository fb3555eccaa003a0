#pragma once
// The race controller's fixed tables and arithmetic, free of scene objects so that each rule can
// be checked on its own: the virtual joypad, the opponents' grid, the respawn candidates and the
// opponent count per level. GameController runs them on its racers every frame.
#include <span>

#include "engine/math/Math.h"

namespace engine {
class RandomStream;
}

/// Pure rules of the race controller.
class RaceRules {
public:
    /// Drags shorter than this give no motion (screen pixels).
    static constexpr float DEAD_ZONE_RADIUS = 60.0f;
    /// Drags this long or longer give full speed (screen pixels).
    static constexpr float MAX_RADIUS = 150.0f;
    /// Most opponents a level can hold (the grid has four places).
    static constexpr int MAX_OPPONENTS = 4;
    /// Candidate positions tried around a respawn marker.
    static constexpr int RESPAWN_CANDIDATE_COUNT = 9;
    /// Spacing of the respawn candidates, world units.
    static constexpr float RESPAWN_STEP = 25.0f;
    /// A candidate closer than 22 units (horizontally) to a racing racer is taken.
    static constexpr float RESPAWN_OVERLAP_RADIUS_SQ = 484.0f;

    /// Linear interpolation from minValue to maxValue by where key lies between minKey and maxKey,
    /// clamped at both ends (Mathf::InverseLerp): minValue on an empty key range.
    static float AGInterpolate(float key, float minKey, float maxKey, float minValue,
                               float maxValue);

    /// The joypad's drag vector for a press that began at downPos and is now at pointer
    /// (pixels, z = 0): the drag direction scaled from 0 at the dead zone to 1 at MAX_RADIUS.
    /// The radii are pixels of the reference screen; pixelsPerUnit (the canvas's scale, real
    /// pixels per reference pixel) turns them into the real screen's, so the same finger
    /// movement steers alike on a small and a large screen.
    static engine::Vector3 JoypadDrag(const engine::Vector3& downPos,
                                      const engine::Vector3& pointer, float pixelsPerUnit = 1.0f);
    /// The control-form target velocity of a drag seen through a camera of that yaw (degrees):
    /// with the camera at 90°, up the screen is forward and right is the camera's right.
    static engine::Vector3 JoypadTargetVelocity(const engine::Vector3& drag, float cameraYaw);

    /// Grid place of opponent n (0..3) behind and beside a start marker with the given world
    /// position, forward and right axes.
    static engine::Vector3 OpponentSpawnPosition(int n, const engine::Vector3& start,
                                                 const engine::Vector3& forward,
                                                 const engine::Vector3& right);

    /// The body opponent n wears when the player's racer wears playerBody, of bodyCount bodies:
    /// body n + 1 (wrapped), unless that is the player's; then a body no racer of the grid wears.
    static int OpponentBody(int n, int playerBody, int bodyCount);

    /// Slowest and fastest pace of an opponent: the factor on the racer's top speed it walks
    /// with in one race. Opponents of one template would otherwise walk alike, and the grid
    /// alone would decide who of them wins; a fast opponent still walks slower than the
    /// player's racer, which carries a tenth more speed.
    static constexpr float MIN_OPPONENT_PACE = 0.9f;
    static constexpr float MAX_OPPONENT_PACE = 1.06f;
    /// An opponent's pace for one race, drawn from stream.
    static float DrawOpponentPace(engine::RandomStream& stream);

    /// Respawn candidate i (0..8) around a marker: the marker, 25 units to either side, then the
    /// same one and two rows back along the course (the marker's right axis is the course's
    /// forward direction, its negated forward axis the sideways one).
    static engine::Vector3 RespawnCandidate(int i, const engine::Vector3& marker,
                                            const engine::Vector3& right,
                                            const engine::Vector3& forward);
    /// True when a racer at one of racingPositions stands within 22 units of point, heights
    /// ignored.
    static bool IsOverlapping(const engine::Vector3& point,
                              std::span<const engine::Vector3> racingPositions);
    /// Index of the first respawn candidate no racing racer overlaps, or −1 when all nine are
    /// taken.
    static int FreeRespawnCandidate(const engine::Vector3& marker, const engine::Vector3& right,
                                    const engine::Vector3& forward,
                                    std::span<const engine::Vector3> racingPositions);

    /// Opponents in the level of that index: its table entry, the last entry past the end, 0 for
    /// an empty table; clamped to the grid's four places.
    static int NumOpponents(std::span<const int> opponentsPerLevel, int levelIndex);
};
