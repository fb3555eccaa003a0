/*
 * Checks how a message is typed into a Text step by step, when its callback runs and on which
 * steps the talk sound plays. The fixture puts a Text and a TextWriter on one object with a letter
 * pause of 0.01 s. Test frames last 0.02 s, longer than the pause, and the tests expect one step
 * per frame. The first step already appears inside SetText, before a frame runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "game/hud/TextWriter.h"

using namespace engine;
using TBGameplay::TextWriter;

namespace {

class TextWriterTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        StartServices();
        GameObject* go = GameObject::Create("Dialogue");
        m_text = go->AddComponent<Text>();
        m_writer = go->AddComponent<TextWriter>();
        m_writer->m_letterPause = 0.01f;
    }
    /// The text after typing started and after each following frame, until it stops changing.
    std::vector<std::string> Typed(int frames = 40) {
        // Seeded before a frame runs, so the step typed inside SetText is part of the result.
        // Later texts are added when they differ from the last one, so spare frames add nothing.
        std::vector<std::string> out{m_text->GetText()};
        for (int i = 0; i < frames; ++i) {
            Frames(1, 0.02f);
            if (out.back() != m_text->GetText())
                out.push_back(m_text->GetText());
        }
        return out;
    }
    Text* m_text = nullptr;
    TextWriter* m_writer = nullptr;
};

TEST_F(TextWriterTest, TypesCodePointsAndKeepsOneLetterTagsWhole) {
    struct Case {
        const char* message;
        bool rich;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"Hi!", true, {"H", "Hi", "Hi!"}},
        {"<b>Go</b>!", true, {"<b>Go</b>", "<b>Go</b>!"}},
        {"a<i>b</i>", true, {"a", "a<i>b</i>"}},
        // A tag that never closes is typed character by character.
        {"<b>x", true, {"<", "<b", "<b>", "<b>x"}},
        // Without rich text a tag is just text.
        {"<b>x</b>", false, {"<", "<b", "<b>", "<b>x", "<b>x<", "<b>x</", "<b>x</b", "<b>x</b>"}},
        {"\xE4\xBD\xA0\xE5\xA5\xBD", true, {"\xE4\xBD\xA0", "\xE4\xBD\xA0\xE5\xA5\xBD"}},
    };
    for (const Case& c : cases) {
        m_text->SetSupportRichText(c.rich);
        int done = 0;
        m_writer->SetText(c.message, [&done] { ++done; });
        EXPECT_EQ(Typed(), c.steps) << c.message;
        // The longest case has 8 steps and Typed ran 40 frames, so a repeated callback would raise
        // the count above 1.
        EXPECT_EQ(done, 1) << c.message;
    }
}

TEST_F(TextWriterTest, FinishingShowsEverythingAndSkipsTheCallback) {
    int done = 0;
    m_writer->SetText("Hello there", [&done] { ++done; });
    // Three of the eleven characters are typed by now, so FinishMessage interrupts a message in
    // progress.
    Frames(2, 0.02f);
    m_writer->FinishMessage();
    EXPECT_EQ(m_text->GetText(), "Hello there");
    Frames(20, 0.02f);
    EXPECT_EQ(done, 0);

    // A new message stops the old typing: only the new callback runs.
    int first = 0, second = 0;
    m_writer->SetText("abcdef", [&first] { ++first; });
    Frames(1, 0.02f);
    m_writer->SetText("xy", [&second] { ++second; });
    EXPECT_EQ(m_text->GetText(), "x");
    Frames(20, 0.02f);
    EXPECT_EQ(m_text->GetText(), "xy");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TextWriterTest, TheTalkSoundPlaysEverySecondStepAndTheFlagCarriesOver) {
    m_writer->m_sound = true;
    std::vector<bool> talked;
    m_writer->SetText("abcde", {});
    talked.push_back(TakeEffectsPlaying());
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.02f);
        talked.push_back(TakeEffectsPlaying());
    }
    // The flag decides whether a step plays and then flips: true for a, false for b, and so on up
    // to e.
    EXPECT_EQ(talked, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_FALSE(m_writer->m_sound) << "five steps flip the flag five times";
    m_writer->SetText("a", {});
    EXPECT_FALSE(TakeEffectsPlaying()) << "the next message starts on the silent step";
}

}  // namespace
