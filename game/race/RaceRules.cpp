/*
 * Holds the race's arithmetic as functions of their arguments, with no state between calls.
 * Steering goes through JoypadDrag, which gives a vector of length 0 to 1, and then
 * JoypadTargetVelocity, which turns it to the camera. The grid and respawn functions read small
 * offset tables, paired by index, along axes the caller passes in. FreeRespawnCandidate joins the
 * candidate table with the overlap test.
 */
#include "game/race/RaceRules.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Random.h"

using namespace engine;

namespace {
// Opponent grid, in the start marker's axes.
constexpr float OPPONENT_FORWARD_OFFSETS[RaceRules::MAX_OPPONENTS] = {-20, 0, -20, -10};
// Read with the forward offsets by the same index: opponent 1 stands level with the marker and 32
// units to its left, opponent 3 stands 10 behind and 64 to the left.
constexpr float OPPONENT_RIGHT_OFFSETS[RaceRules::MAX_OPPONENTS] = {0, -32, -32, -64};
// Respawn candidates in steps: along the marker's right axis (back along the course) and along
// its negated forward axis (sideways).
constexpr int RESPAWN_RIGHT_STEPS[RaceRules::RESPAWN_CANDIDATE_COUNT] = {0,  0,  0,  -1, -1,
                                                                         -1, -2, -2, -2};
// Paired with the steps above: candidate 4 is one step back along the course and one step to the
// side.
constexpr int RESPAWN_SIDE_STEPS[RaceRules::RESPAWN_CANDIDATE_COUNT] = {0,  1, -1, 0, 1,
                                                                        -1, 0, 1,  -1};
}  // namespace

float RaceRules::AGInterpolate(float key, float minKey, float maxKey, float minValue,
                               float maxValue) {
    return Mathf::Lerp(minValue, maxValue, Mathf::InverseLerp(minKey, maxKey, key));
}

Vector3 RaceRules::JoypadDrag(const Vector3& downPos, const Vector3& pointer, float pixelsPerUnit) {
    Vector3 d = pointer - downPos;
    float length = Vec::Magnitude(d);
    // A press that has not moved has length 0, so the division is skipped. At scale 1 a 105 pixel
    // drag gives (105 - 60) / (150 - 60) = 0.5.
    Vector3 direction = (d.x == 0.0f && d.y == 0.0f) ? Vec::Zero : d / length;
    return direction * AGInterpolate(length, DEAD_ZONE_RADIUS * pixelsPerUnit,
                                     MAX_RADIUS * pixelsPerUnit, 0.0f, 1.0f);
}

Vector3 RaceRules::JoypadTargetVelocity(const Vector3& drag, float cameraYaw) {
    // The screen's y grows upwards while the racer's forward component is its y: the drag is
    // mirrored in y and turned by the camera's yaw plus a quarter turn about the screen normal.
    float theta = (cameraYaw + 90.0f) * Mathf::Deg2Rad;
    float c = std::cos(theta), s = std::sin(theta);
    // The turn and mirror keep the drag's length. At yaw 90, up (0, 1) stays (0, 1) and right (1,
    // 0) becomes (-1, 0).
    return {drag.x * c + drag.y * s, drag.x * s - drag.y * c, drag.z};
}

Vector3 RaceRules::OpponentSpawnPosition(int n, const Vector3& start, const Vector3& forward,
                                         const Vector3& right) {
    assert(n >= 0 && n < MAX_OPPONENTS && "the opponent grid has four places");
    return start + forward * OPPONENT_FORWARD_OFFSETS[n] + right * OPPONENT_RIGHT_OFFSETS[n];
}

int RaceRules::OpponentBody(int n, int playerBody, int bodyCount) {
    if (bodyCount <= 0)
        return n + 1;
    // The second modulo brings negative numbers into range: -1 of 5 bodies is 4.
    const auto wrap = [bodyCount](int b) { return ((b % bodyCount) + bodyCount) % bodyCount; };
    const int player = wrap(playerBody);
    if (wrap(n + 1) != player)
        return wrap(n + 1);
    // Looks for a body that no grid place has by default. With 5 bodies and the player in 3,
    // opponent 2 would wear 3 and gets 0 instead.
    for (int b = 0; b < bodyCount; ++b) {
        bool taken = b == player;
        for (int k = 0; k < MAX_OPPONENTS && !taken; ++k)
            taken = wrap(k + 1) == b;
        if (!taken)
            return b;
    }
    return wrap(player + 1);  // fewer bodies than racers: any but the player's
}

float RaceRules::DrawOpponentPace(RandomStream& stream) {
    return stream.Range(MIN_OPPONENT_PACE, MAX_OPPONENT_PACE);
}

Vector3 RaceRules::RespawnCandidate(int i, const Vector3& marker, const Vector3& right,
                                    const Vector3& forward) {
    assert(i >= 0 && i < RESPAWN_CANDIDATE_COUNT && "nine respawn candidates");
    return marker + right * (float(RESPAWN_RIGHT_STEPS[i]) * RESPAWN_STEP) +
           (-forward) * (float(RESPAWN_SIDE_STEPS[i]) * RESPAWN_STEP);
}

bool RaceRules::IsOverlapping(const Vector3& point, std::span<const Vector3> racingPositions) {
    for (const Vector3& p : racingPositions) {
        Vector3 d = p - point;
        d.y = 0.0f;
        // Exactly 22 units apart counts as free. Candidates one step apart are 25 units from each
        // other, so a racer standing on one leaves its neighbour open.
        if (Vec::SqrMagnitude(d) < RESPAWN_OVERLAP_RADIUS_SQ)
            return true;
    }
    return false;
}

int RaceRules::FreeRespawnCandidate(const Vector3& marker, const Vector3& right,
                                    const Vector3& forward,
                                    std::span<const Vector3> racingPositions) {
    // The table's order is the preference: the marker's own row first, then the rows further back.
    for (int i = 0; i < RESPAWN_CANDIDATE_COUNT; ++i)
        if (!IsOverlapping(RespawnCandidate(i, marker, right, forward), racingPositions))
            return i;
    return -1;
}

int RaceRules::NumOpponents(std::span<const int> opponentsPerLevel, int levelIndex) {
    if (opponentsPerLevel.empty())
        return 0;
    // A negative level is raised to 0 before the cast, which would otherwise make it a huge index.
    // With a table of {1, 2, 4}, level 9 reads the last entry, 4.
    size_t i = std::min(size_t(std::max(levelIndex, 0)), opponentsPerLevel.size() - 1);
    return Mathf::Clamp(opponentsPerLevel[i], 0, MAX_OPPONENTS);
}
