#include <string>
#include <utility>
#include <vector>

#include "CourseFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/course/Pattern.h"
#include "game/course/PatternMovement.h"

using engine::LogCapture;
using engine::LogLevel;
using TBGameplay::Pattern;
using TBGameplay::PatternMovement;

namespace {

// A position movement along x from `from` to `to` taking `duration` seconds.
std::string Move(float duration, float from = 0, float to = 1) {
    return R"({"type": "PatternMovement", "m_type": "POSITION", "m_duration": )" +
           std::to_string(duration) + R"(, "m_initial": [)" + std::to_string(from) +
           R"(, 0, 0], "m_end": [)" + std::to_string(to) + ", 0, 0]}";
}

// An object "Seq" with a pattern (its fields as JSON members) and the given movements; the
// pattern comes first or last among the components.
std::string SeqScene(const std::string& patternFields, const std::vector<std::string>& movements,
                     bool patternFirst = true) {
    const std::string pattern =
        R"({"type": "Pattern")" + (patternFields.empty() ? "" : ", " + patternFields) + "}";
    std::string list;
    if (patternFirst)
        list = pattern;
    for (const std::string& m : movements)
        list += (list.empty() ? "" : ", ") + m;
    if (!patternFirst)
        list += (list.empty() ? "" : ", ") + pattern;
    return R"({"objects": [{"name": "Seq", "components": [)" + list + "]}]}";
}

}  // namespace

class PatternTest : public CourseTest {
protected:
    Pattern* Load(const std::string& patternFields, const std::vector<std::string>& movements,
                  bool patternFirst = true) {
        LoadScene(SeqScene(patternFields, movements, patternFirst));
        return Get<Pattern>("Seq");
    }
    PatternMovement* Movement(Pattern* p, int i) { return p->Movements()[size_t(i)].Get(); }
    int ActiveCount(Pattern* p) {
        int n = 0;
        for (const auto& m : p->Movements())
            n += m->IsActive() ? 1 : 0;
        return n;
    }
    // The (movement, backwards) steps the pattern goes through over `frames` frames.
    std::vector<std::pair<int, bool>> Steps(Pattern* p, int frames, float dt) {
        std::vector<std::pair<int, bool>> steps;
        for (int i = 0; i < frames; ++i) {
            Frames(1, dt);
            std::pair<int, bool> now{p->Current(), p->PlayingBackwards()};
            if (steps.empty() || steps.back() != now)
                steps.push_back(now);
            EXPECT_EQ(ActiveCount(p), 1) << "frame " << i;
        }
        return steps;
    }
};

TEST_F(PatternTest, StartOffsetBeginsPartWayThroughALaterMovement) {
    Pattern* p = Load(R"("m_timeOffset": 2.5)", {Move(1), Move(1), Move(1, 10, 20)});
    ASSERT_TRUE(p);
    Frames(1, 0.25f);
    EXPECT_EQ(p->Current(), 2);
    EXPECT_TRUE(Movement(p, 2)->IsActive());
    EXPECT_NEAR(Movement(p, 2)->Timer(), 0.5f, 1e-6f);
    Frames(1, 0.25f);
    EXPECT_NEAR(p->GetTransform()->LocalPosition().x, 17.5f, 1e-4f);
}

TEST_F(PatternTest, PlaysInOrderForEver) {
    Pattern* p = Load("", {Move(0.5f), Move(0.5f), Move(0.5f)});
    ASSERT_TRUE(p);
    const std::vector<std::pair<int, bool>> expected{{0, false}, {1, false}, {2, false}, {0, false},
                                                     {1, false}, {2, false}, {0, false}};
    EXPECT_EQ(Steps(p, 33, 0.1f), expected);
}

TEST_F(PatternTest, PingPongTurnsAtBothEnds) {
    // A, B, B reversed, A reversed, A, B, ...
    Pattern* p = Load(R"("m_pingpong": true)", {Move(0.5f, 0, 1), Move(0.5f, 1, 2)});
    ASSERT_TRUE(p);
    const std::vector<std::pair<int, bool>> expected{{0, false}, {1, false}, {1, true}, {0, true},
                                                     {0, false}, {1, false}, {1, true}};
    EXPECT_EQ(Steps(p, 32, 0.1f), expected);
    // Played backwards, the last movement runs from its end to its start.
    engine::Engine::Get().Reset();
    p = Load(R"("m_pingpong": true)", {Move(0.5f, 0, 1), Move(0.5f, 1, 2)});
    Frames(12, 0.1f);  // the starting frame, then 1.1 s: 0.1 s into B reversed
    EXPECT_TRUE(p->PlayingBackwards());
    EXPECT_NEAR(p->GetTransform()->LocalPosition().x, 1.8f, 1e-3f);
}

TEST_F(PatternTest, ChainKeepsExactTime) {
    // 0.7 + 0.4 + 0.9 = 2 s a round, frames of 0.3 s that never meet a hand-over: 4.8 s of
    // play is 0.1 s into the second movement, whichever order the components are in.
    struct Case {
        bool patternFirst;
        const char* speed;
        int frames;
    };
    const Case cases[] = {{true, "1", 16}, {false, "1", 16}, {true, "2", 8}, {false, "2", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pattern first " << c.patternFirst << " speed " << c.speed);
        engine::Engine::Get().Reset();
        Pattern* p = Load(std::string(R"("m_speedMultiplier": )") + c.speed,
                          {Move(0.7f), Move(0.4f), Move(0.9f)}, c.patternFirst);
        ASSERT_TRUE(p);
        Frames(1, 0.0f);  // the first frame starts the chain
        Frames(c.frames, 0.3f);
        EXPECT_EQ(p->Current(), 1);
        EXPECT_NEAR(Movement(p, 1)->Timer(), 0.1f, 1e-4f);
        EXPECT_EQ(ActiveCount(p), 1);
    }
}

TEST_F(PatternTest, StopHaltsAndPlayGoesOnWithTheNext) {
    Pattern* p = Load(R"("m_playOnStart": false)", {Move(1), Move(1, 5, 6), Move(1)});
    ASSERT_TRUE(p);
    p->StopPattern();  // nothing has played: nothing happens
    Frames(3, 0.1f);
    EXPECT_EQ(p->Current(), -1);
    EXPECT_EQ(ActiveCount(p), 0);
    p->PlayPattern();
    Frames(3, 0.1f);
    p->StopPattern();
    const float x = p->GetTransform()->LocalPosition().x;
    Frames(20, 0.1f);
    EXPECT_EQ(ActiveCount(p), 0);
    EXPECT_EQ(p->Current(), 0);
    EXPECT_EQ(p->GetTransform()->LocalPosition().x, x) << "stopping does not reset the transform";
    p->PlayPattern();
    EXPECT_EQ(p->Current(), 1);
    Frames(1, 0.5f);
    EXPECT_NEAR(p->GetTransform()->LocalPosition().x, 5.5f, 1e-4f);
    // Playing on while a movement runs stops it first: one movement at a time.
    p->PlayPattern();
    EXPECT_EQ(p->Current(), 2);
    EXPECT_EQ(ActiveCount(p), 1);
}

TEST_F(PatternTest, TakesOverItsMovementsStartUp) {
    Pattern* p =
        Load(R"("m_playOnStart": false)",
             {R"({"type": "PatternMovement", "m_duration": 1, "m_playAtStart": true, "m_loops": 5,
                          "m_pingpong": true, "m_timeOffset": 0.5})"},
             false);
    ASSERT_TRUE(p);
    Frames(5, 0.1f);
    PatternMovement* m = Movement(p, 0);
    EXPECT_FALSE(m->IsActive());
    EXPECT_FALSE(m->PlayAtStart());
    EXPECT_EQ(m->Loops(), 0);
}

TEST_F(PatternTest, UnplayableMovementsAreRefusedWithAnError) {
    struct Case {
        std::vector<std::string> movements;
        const char* message;
    };
    const Case cases[] = {
        {{Move(0), Move(0), Move(0)}, "all have zero duration"},
        {{}, "no PatternMovement"},
        {{Move(1), Move(-1)}, "movement 1 has m_duration -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        engine::Engine::Get().Reset();
        LogCapture log;
        Pattern* p = Load("", c.movements);
        ASSERT_TRUE(p);
        ASSERT_TRUE(log.Contains(c.message, LogLevel::Error));
        EXPECT_EQ(log.Entries().back().context, "Seq");
        EXPECT_FALSE(p->Playable());
        Frames(3, 0.1f);
        p->PlayPattern();
        EXPECT_EQ(p->Current(), -1);
        EXPECT_EQ(ActiveCount(p), 0);
    }
}

TEST_F(PatternTest, ZeroLengthStepsAndOffsetsNeverHang) {
    {  // A negative offset on a zero-length first movement goes on to the next one.
        Pattern* p = Load(R"("m_timeOffset": -0.25)", {Move(0), Move(1)});
        ASSERT_TRUE(p);
        Frames(1, 0.1f);
        EXPECT_EQ(p->Current(), 1);
        EXPECT_NEAR(Movement(p, 1)->Timer(), 0.75f, 1e-6f);
    }
    {  // Zero-length steps inside the chain are passed over with the time carried on.
        engine::Engine::Get().Reset();
        Pattern* p = Load("", {Move(0.5f), Move(0), Move(0.5f)});
        ASSERT_TRUE(p);
        Frames(1, 0.0f);
        Frames(4, 0.15f);  // 0.6 s
        EXPECT_EQ(p->Current(), 2);
        EXPECT_NEAR(Movement(p, 2)->Timer(), 0.1f, 1e-4f);
    }
    {  // An offset too large for float steps to use up stops with an error instead of spinning.
        engine::Engine::Get().Reset();
        LogCapture log;
        Pattern* p = Load(R"("m_timeOffset": 1e9)", {Move(1), Move(1)});
        ASSERT_TRUE(p);
        Frames(1, 0.1f);
        EXPECT_TRUE(log.Contains("too large", LogLevel::Error));
        EXPECT_EQ(ActiveCount(p), 0);
    }
}
