// The way ahead is in the picture: every level is played by the game's own player (its racer on
// its path-finder, as the --autoplay runs) and, frame by frame, the next way through whatever
// stands across the course (the gap beside a wall, a crusher's lane, the walkway onto a bridge,
// the next stepping plate, then the free bubble the racer takes) must be inside the race
// camera's picture, clear of the HUD band, from the moment it is 2.5 seconds of walking ahead
// until the racer is through it.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../race/RaceFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/race/AutoPlayer.h"
#include "game/racer/LegLengthTables.h"

using namespace engine;

namespace {

// Seconds of walking ahead from which the next way through must be in view.
constexpr float LOOK_AHEAD_SECONDS = 2.5f;
// The picture, in viewport fractions (y up): a margin at the sides and the bottom, and the top
// band the HUD covers (place, time, pause, the course progress and the name tags: the top
// 298 of 1920 reference units) with a margin below it.
constexpr float SIDE_MARGIN = 0.08f;
constexpr float BOTTOM_MARGIN = 0.06f;
constexpr float HUD_BOTTOM = 1.0f - 298.0f / 1920.0f;
constexpr float TOP_LIMIT = HUD_BOTTOM - 0.04f;
// After a respawn the camera has this long to come back behind the racer.
constexpr float RESPAWN_GRACE = 0.3f;
constexpr float RACE_LIMIT = 150.0f;
// Units before a way through at which a racer lined up with it is going through it.
constexpr float THROUGH = 15.0f;
// A racer's half width: its body may overlap the way's edge as it goes through.
constexpr float BODY = 10.0f;

struct Way {
    Vector3 centre;
    float width;
    std::string name;
};

struct Sample {
    float time;
    Vector3 racer;
    float reach;                    // 2.5 s of walking at the racer's top speed now
    std::vector<Vector3> viewport;  // of every way, then of every bubble
    bool live;                      // racing, standing, the camera settled after any respawn
    Vector3 self;                   // where the racer itself is in the picture
};

class RouteInViewTest : public RaceTest, public ::testing::WithParamInterface<int> {};

// The player's racer's top speed with its legs as they are now (the walking speed the race
// uses: the racer's maximum, its stride factor for its legs, the player's edge).
float TopSpeed(const Giraffe& g) {
    return g.m_maxSpeed * 1.5f * 1.1f * LegLengthTables::SpeedFactor(g.LegLength());
}

bool InPicture(const Vector3& v) {
    return v.z > 0.0f && v.x >= SIDE_MARGIN && v.x <= 1.0f - SIDE_MARGIN && v.y >= BOTTOM_MARGIN &&
           v.y <= TOP_LIMIT;
}

float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_P(RouteInViewTest, TheNextWayThroughIsInViewFromTwoAndAHalfSecondsAhead) {
    const int level = GetParam();
    LoadRace(level);
    GameObject* openings = GameObject::Find("Openings");
    ASSERT_NE(openings, nullptr) << "the level lists no ways through";
    std::vector<Way> ways;
    for (Transform* child : openings->GetTransform()->Children())
        ways.push_back({child->Position(), child->LocalScale().z, child->GetGameObject()->Name()});
    std::vector<Vector3> bubbles;
    for (const Ref<BubbleAtEnd>& b : Track::Instance()->m_endBubbles)
        bubbles.push_back(b->GetTransform()->Position());

    GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    std::vector<Sample> samples;
    float t = 0.0f, sinceRespawn = 100.0f;
    Transform* burst = nullptr;
    while (t < RACE_LIMIT) {
        Frames(1);
        t += 1.0f / 60.0f;
        Giraffe* player = Player();
        Camera* camera = Camera::Main();
        if (!player || !camera)
            continue;
        if (player->m_burstBubble) {
            burst = player->m_burstBubble.Get();
            break;
        }
        if (Controller()->GetGameState() != GameController::GameState::RACE)
            continue;
        const bool playing = player->GetPlayState() == Giraffe::PlayState::PLAYING &&
                             player->GetGameObject()->ActiveSelf();
        sinceRespawn = playing ? sinceRespawn + 1.0f / 60.0f : 0.0f;
        Sample s{t,
                 player->GetTransform()->Position(),
                 LOOK_AHEAD_SECONDS * TopSpeed(*player),
                 {},
                 playing && sinceRespawn > RESPAWN_GRACE,
                 camera->WorldToViewportPoint(player->GetTransform()->Position())};
        for (const Way& w : ways)
            s.viewport.push_back(camera->WorldToViewportPoint(w.centre));
        for (const Vector3& b : bubbles)
            s.viewport.push_back(camera->WorldToViewportPoint(b));
        samples.push_back(s);
    }
    ASSERT_NE(burst, nullptr) << "the player's racer did not finish in " << RACE_LIMIT << " s";

    std::ostringstream faults;
    int checked = 0;
    // The ways at one distance along the course are one barrier: the racer takes one of them,
    // the one it is nearest sideways as it passes.
    for (size_t i = 0; i < ways.size();) {
        size_t j = i;
        while (j < ways.size() && std::fabs(ways[j].centre.x - ways[i].centre.x) < 0.5f)
            ++j;
        const float x = ways[i].centre.x;
        size_t cross = 0;
        while (cross < samples.size() && samples[cross].racer.x < x)
            ++cross;
        if (cross == samples.size()) {
            faults << "  never passed x " << x << "\n";
            i = j;
            continue;
        }
        size_t taken = i;
        for (size_t k = i; k < j; ++k)
            if (std::fabs(ways[k].centre.z - samples[cross].racer.z) <
                std::fabs(ways[taken].centre.z - samples[cross].racer.z))
                taken = k;
        int misses = 0;
        const Sample* worst = nullptr;
        for (size_t s = 0; s < cross; ++s) {
            const Sample& sample = samples[s];
            if (!sample.live || Flat(sample.racer, ways[taken].centre) > sample.reach)
                continue;
            // Lined up with the way and at it: the racer is going through.
            if (x - sample.racer.x < THROUGH &&
                std::fabs(sample.racer.z - ways[taken].centre.z) < ways[taken].width / 2 + BODY)
                continue;
            ++checked;
            if (!InPicture(sample.viewport[taken])) {
                ++misses;
                if (!worst)
                    worst = &sample;
            }
        }
        if (worst) {
            const Vector3 v = worst->viewport[taken];
            faults << "  " << ways[taken].name << " at (" << x << ", " << ways[taken].centre.z
                   << ") out of view in " << misses << " frames, first at " << worst->time
                   << " s with the racer at (" << worst->racer.x << ", " << worst->racer.z
                   << "): viewport (" << v.x << ", " << v.y << ", " << v.z << "), the racer at ("
                   << worst->self.x << ", " << worst->self.y << ")\n";
        }
        i = j;
    }
    // The free bubble the racer took, from 2.5 s away until it is inside it.
    size_t bubble = 0;
    for (size_t b = 0; b < bubbles.size(); ++b)
        if (Flat(bubbles[b], burst->Position()) < Flat(bubbles[bubble], burst->Position()))
            bubble = b;
    int misses = 0;
    for (const Sample& sample : samples) {
        if (!sample.live || Flat(sample.racer, bubbles[bubble]) > sample.reach)
            continue;
        ++checked;
        if (!InPicture(sample.viewport[ways.size() + bubble]) && misses++ == 0) {
            const Vector3 v = sample.viewport[ways.size() + bubble];
            faults << "  the bubble taken out of view first at " << sample.time << " s: viewport ("
                   << v.x << ", " << v.y << ", " << v.z << ")\n";
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(faults.str().empty()) << "level " << level << ":\n" << faults.str();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RouteInViewTest, ::testing::Range(0, 12));

}  // namespace
