/*
 * Checks the score screens and both kinds of ranking table against the managers they read. The
 * game-over screen compares the finished play with the records, shows the result and only then
 * commits the score, so its texts keep the old records while the manager already holds the new
 * ones. The live ranking rewrites a fixed set of rows as points change and adds an extra row for a
 * local player who falls below them; the static table copies a model row once for each player.
 * Widgets are wired on inactive objects where their waking code needs the fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/hud/RankingCell.h"
#include "game/hud/RankingWidget.h"
#include "game/hud/RealTimeRankingWidget.h"
#include "game/hud/ScoreWidget.h"
#include "game/progression/RankedPlayer.h"
#include "game/progression/Ranking.h"
#include "game/progression/ScoreManager.h"

using namespace engine;
using namespace TBGameplay;

namespace {

class ScoreWidgetTest : public KitTest {
protected:
    // Plain pointers into the scene, for checking only. They hold until the engine is reset, so
    // each case makes its own screen.
    struct Screen {
        ScoreWidget* widget;
        Text *score, *best, *session;
        GameObject *bestTag, *dailyTag, *onBest, *onSessionBest;
    };
    Screen MakeScreen(ScoreWidget::TYPE where) {
        GameObject* go = GameObject::Create("Scores");
        // Switching the object on at the end is what shows the screen, so all fields have to be
        // set before that.
        go->SetActive(false);
        Screen s{};
        s.score = GameObject::Create("Score", go->GetTransform())->AddComponent<Text>();
        s.best = GameObject::Create("Best", go->GetTransform())->AddComponent<Text>();
        s.session = GameObject::Create("Session", go->GetTransform())->AddComponent<Text>();
        s.bestTag = GameObject::Create("BestTag", go->GetTransform());
        s.dailyTag = GameObject::Create("DailyTag", go->GetTransform());
        s.onBest = GameObject::Create("HiddenOnBest", go->GetTransform());
        s.onSessionBest = GameObject::Create("HiddenOnSessionBest", go->GetTransform());
        s.widget = go->AddComponent<ScoreWidget>();
        s.widget->m_where = where;
        s.widget->m_score = Ref<Text>(s.score);
        s.widget->m_bestScore = Ref<Text>(s.best);
        s.widget->m_sessionBestScore = Ref<Text>(s.session);
        s.widget->m_bestTag = Ref<GameObject>(s.bestTag);
        s.widget->m_dailyBestTag = Ref<GameObject>(s.dailyTag);
        // Objects in this list are hidden when the best score is beaten; those in the next list
        // are hidden when the session's best is beaten.
        s.widget->m_toDisableOnBest = {Ref<GameObject>(s.onBest)};
        s.widget->m_toDisableOnSessionBest = {Ref<GameObject>(s.onSessionBest)};
        go->SetActive(true);
        return s;
    }
};

TEST_F(ScoreWidgetTest, TheGameOverScreenComparesThePlayWithTheRecordsThenCommits) {
    struct Case {
        int score;
        bool bestTag, dailyTag, onBest, onSessionBest, sound;
        int bestAfter, sessionAfter;
    };
    // The best is 100 and the session's best 90 in each case, and a record has to be beaten, not
    // equalled. 120 beats both, yet only the best tag shows. 95 and 100 beat just the session's
    // best, so the daily tag shows and the best stays 100. 90 and 50 beat nothing. The sound plays
    // for a new best alone.
    for (const Case& c : {Case{120, true, false, false, false, true, 120, 120},
                          Case{95, false, true, true, false, false, 100, 95},
                          Case{100, false, true, true, false, false, 100, 100},
                          Case{90, false, false, true, true, false, 100, 90},
                          Case{50, false, false, true, true, false, 100, 90}}) {
        SCOPED_TRACE(c.score);
        Engine::Get().Reset();
        TBCore::Umbrella::Instance().Clear();
        // A new store for each case; otherwise the best of 120 committed by the first case would
        // be the starting record of the next.
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
        StartServices();
        // The key has to match, letter for letter, the one the score code reads.
        PlayerPrefs::SetInt("bestScoreDetaulf", 100);
        ScoreManager* scores = ScoreManager::Instance();
        scores->SetScore(90);
        // Commits 90 as the session's best and leaves the stored best of 100 alone. The score set
        // next stays uncommitted until the screen shows it.
        scores->UpdateScores();  // best of this run: 90
        scores->SetScore(c.score);
        TakeEffectsPlaying();

        Screen s = MakeScreen(ScoreWidget::TYPE::GAMEOVER);
        Frames(1);
        EXPECT_EQ(s.bestTag->ActiveSelf(), c.bestTag);
        EXPECT_EQ(s.dailyTag->ActiveSelf(), c.dailyTag);
        EXPECT_EQ(s.onBest->ActiveSelf(), c.onBest);
        EXPECT_EQ(s.onSessionBest->ActiveSelf(), c.onSessionBest);
        EXPECT_EQ(TakeEffectsPlaying(), c.sound) << "the record sound";
        EXPECT_EQ(s.score->GetText(), std::to_string(c.score));
        // The text was filled before the commit: for 120 it still reads 100, while BestScore below
        // already gives 120.
        EXPECT_EQ(s.best->GetText(), "100") << "the old best beside the play";
        EXPECT_EQ(s.session->GetText(), "90");
        EXPECT_EQ(scores->BestScore(), c.bestAfter);
        EXPECT_EQ(scores->BestSessionScore(), c.sessionAfter);
        // The commit also clears the score, which is why showing the screen again finds nothing to
        // record.
        EXPECT_EQ(scores->Score(), 0);

        // Shown again: the committed records and a score of 0, nothing new committed.
        s.widget->GetGameObject()->SetActive(false);
        // Switching the object on refreshes the texts by itself; no frame runs before they are
        // read.
        s.widget->GetGameObject()->SetActive(true);
        EXPECT_EQ(s.score->GetText(), "0");
        EXPECT_EQ(s.best->GetText(), std::to_string(c.bestAfter));
        EXPECT_FALSE(s.bestTag->ActiveSelf());
        EXPECT_EQ(scores->BestScore(), c.bestAfter);
    }
}

TEST_F(ScoreWidgetTest, OnlyTheGameScreenFollowsTheScore) {
    StartServices();
    Screen game = MakeScreen(ScoreWidget::TYPE::GAME);
    Screen start = MakeScreen(ScoreWidget::TYPE::START);
    // Set after the screen was shown, so it appears with the next score text, which is "7 pts"
    // below.
    game.widget->m_suffix = " pts";
    Frames(1);
    // The game screen hears of the change during the call, so its text can be read without a
    // frame. The start screen keeps the value it had.
    ScoreManager::Instance()->AddScore(7);
    EXPECT_EQ(game.score->GetText(), "7 pts");
    EXPECT_EQ(start.score->GetText(), "0");
    ScoreManager::Instance()->ChangePlacement("Night");
    EXPECT_EQ(game.score->GetText(), "0 pts") << "a new category starts from 0";
}

TEST(RankingCellTest, FillsARowWithPodiumColours) {
    struct Case {
        int position;
        bool isPlayer;
        const char* place;
        Color placeColour, rowColour;
    };
    // Positions count from 0 and are shown from 1. The first three places have colours of their
    // own and the rest are black. The row's own colour depends on the player instead: grey for the
    // local one, black for others.
    for (const Case& c : {Case{0, false, "1", RankingCell::YELLOW, RankingCell::BLACK},
                          Case{1, true, "2", RankingCell::GREY, RankingCell::GREY},
                          Case{2, false, "3", RankingCell::MAGENTA, RankingCell::BLACK},
                          Case{3, false, "4", RankingCell::BLACK, RankingCell::BLACK}}) {
        // This test has no fixture, so it clears the scene itself before each case and once more
        // at the end.
        Engine::Get().Reset();
        GameObject* row = GameObject::Create("Row");
        auto* cell = row->AddComponent<RankingCell>();
        Image* image = row->AddComponent<Image>();
        Text* name = GameObject::Create("Name", row->GetTransform())->AddComponent<Text>();
        Text* points = GameObject::Create("Points", row->GetTransform())->AddComponent<Text>();
        Text* place = GameObject::Create("Place", row->GetTransform())->AddComponent<Text>();
        cell->m_renderer = Ref<Image>(image);
        cell->m_name = Ref<Text>(name);
        cell->m_points = Ref<Text>(points);
        cell->m_position = Ref<Text>(place);
        // Without this flag the local player's row is not asked to look different.
        cell->m_colorLocalPlayerDifferent = true;
        cell->Init("Ada", 12, c.position, c.isPlayer);
        EXPECT_EQ(name->GetText(), "Ada");
        // The test sets neither the "$" nor the "pts"; both come from the cell's own defaults.
        EXPECT_EQ(points->GetText(), "$12pts");
        EXPECT_EQ(place->GetText(), c.place);
        EXPECT_EQ(place->GetColor().r, c.placeColour.r) << c.position;
        EXPECT_EQ(place->GetColor().b, c.placeColour.b) << c.position;
        EXPECT_EQ(image->GetColor().r, c.rowColour.r) << c.position;
    }
    Engine::Get().Reset();
}

class RankingWidgetsTest : public KitTest {
protected:
    // Points fall by one per player, from 100, so the order of creation is also the ranking:
    // player i is in place i + 1. A localIndex of -1 leaves everyone non-local.
    void Players(int count, int localIndex) {
        for (int i = 0; i < count; ++i) {
            auto* p = GameObject::Create("P" + std::to_string(i))->AddComponent<RankedPlayer>();
            p->Init(i == localIndex ? "Me" : "P" + std::to_string(i), i == localIndex);
            p->SetPoints(100 - i);
        }
    }
    // The widget's rows as plain pointers, valid until the next engine reset. The extra row is
    // kept apart because the widget treats it separately.
    struct Rows {
        RealTimeRankingWidget* widget;
        std::vector<GameObject*> rows;
        std::vector<Text*> names;
        GameObject* extra;
        Text *extraName, *extraRank;
    };
    Rows MakeRows(int count, bool colouring = true) {
        GameObject* go = GameObject::Create("Ranking");
        go->SetActive(false);
        Rows r{};
        r.widget = go->AddComponent<RealTimeRankingWidget>();
        r.widget->m_colorLocalPlayerDifferent = colouring;
        for (int i = 0; i < count; ++i) {
            GameObject* row = GameObject::Create("Row" + std::to_string(i), go->GetTransform());
            r.rows.push_back(row);
            r.names.push_back(
                GameObject::Create("Name", row->GetTransform())->AddComponent<Text>());
            // The three lists run in parallel: entry i of the elements, names and renderers has to
            // belong to the same row, so each pass adds one to each.
            r.widget->m_elements.emplace_back(row);
            r.widget->m_rankingNames.emplace_back(r.names.back());
            r.widget->m_rankingRenderers.emplace_back(row->AddComponent<Image>());
        }
        r.extra = GameObject::Create("Extra", go->GetTransform());
        r.extraName = GameObject::Create("Name", r.extra->GetTransform())->AddComponent<Text>();
        r.extraRank = GameObject::Create("Rank", r.extra->GetTransform())->AddComponent<Text>();
        // A marker: if it is still there after a frame, the widget has not written to the extra
        // row. The rank text starts empty for the same check.
        r.extraName->SetText("stale");
        r.widget->m_extraElement = Ref<GameObject>(r.extra);
        r.widget->m_rankingExtraName = Ref<Text>(r.extraName);
        r.widget->m_extraRank = Ref<Text>(r.extraRank);
        go->SetActive(true);
        return r;
    }
};

TEST_F(RankingWidgetsTest, TheLiveRowsShowTheRankingAndTheLocalPlayerBelowThem) {
    struct Case {
        const char* what;
        int players, local, rows;
        bool colouring;
        bool extraShown;
        const char* extraName;
        const char* extraRank;
        int rowsShown;
    };
    // The extra row appears when the local player's index is at or past the number of rows. Index
    // 6 with 5 rows shows "Me" and rank 7; index 1 is already in the rows, so the extra row is
    // hidden and its texts stay untouched. Colouring makes no difference to this. With 3 players,
    // the last two of the 5 rows are hidden.
    for (const Case& c :
         {Case{"7th of 7 in 5 rows", 7, 6, 5, true, true, "Me", "7", 5},
          Case{"7th of 7, colouring off", 7, 6, 5, false, true, "Me", "7", 5},
          Case{"2nd, in the rows", 7, 1, 5, true, false, "stale", "", 5},
          Case{"2nd, in the rows, colouring off", 7, 1, 5, false, false, "stale", "", 5},
          Case{"no local player", 7, -1, 5, true, false, "stale", "", 5},
          Case{"fewer players than rows", 3, 0, 5, true, false, "stale", "", 3}}) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's players and rows before new ones are made, so the ranking
        // holds this case's players alone.
        Engine::Get().Reset();
        Players(c.players, c.local);
        Rows r = MakeRows(c.rows, c.colouring);
        Frames(1);
        EXPECT_EQ(r.extra->ActiveSelf(), c.extraShown);
        EXPECT_EQ(r.extraName->GetText(), c.extraName);
        EXPECT_EQ(r.extraRank->GetText(), c.extraRank);
        int shown = 0;
        // Each active row adds 1, as true counts as 1.
        for (GameObject* row : r.rows)
            shown += row->ActiveSelf();
        EXPECT_EQ(shown, c.rowsShown);
        EXPECT_EQ(r.names[0]->GetText(), c.local == 0 ? "Me" : "P0");
        // The colours can be checked only when the local player is in one of the rows and
        // colouring is on.
        if (c.local >= 0 && c.local < c.rows && c.colouring) {
            EXPECT_EQ(r.names[size_t(c.local)]->GetColor().r, r.widget->m_playerTextColour.r);
            // Compares with a row that is not the local player's: row 1 when that player leads,
            // otherwise row 0.
            EXPECT_EQ(r.names[size_t(c.local) == 0 ? 1 : 0]->GetColor().r,
                      r.widget->m_otherPlayerTextColour.r);
        }
    }
}

TEST_F(RankingWidgetsTest, TheLiveRowsFollowTheRankingAfterTheFrame) {
    Players(3, 2);
    Rows r = MakeRows(3);
    Frames(1);
    EXPECT_EQ(r.names[2]->GetText(), "Me");
    // Lifts "Me" from 98 points to 1000, above P0 with 100 and P1 with 99, so the others each move
    // down one row.
    for (const auto& entry : Ranking::RankedPlayers())
        if (entry->IsLocalPlayer())
            entry->SetPoints(1000);
    EXPECT_EQ(r.names[0]->GetText(), "P0") << "the rows change after the frame";
    Frames(1);
    EXPECT_EQ(r.names[0]->GetText(), "Me");
    EXPECT_EQ(r.names[1]->GetText(), "P0");
}

TEST_F(RankingWidgetsTest, TheStaticTableIsBuiltOnceInRankingOrder) {
    Players(3, 1);
    // Lets the players settle into the ranking before the table is made, since the table is built
    // just once.
    Frames(1);
    GameObject* layoutObject = GameObject::Create("Rows");
    auto* layout = layoutObject->AddComponent<VerticalLayoutGroup>();
    GameObject* model = GameObject::Create("RowModel");
    // The model has only a name and a place. Its points text and image stay unset, and filling a
    // row has to work without them.
    auto* cell = model->AddComponent<RankingCell>();
    cell->m_name =
        Ref<Text>(GameObject::Create("Name", model->GetTransform())->AddComponent<Text>());
    cell->m_position =
        Ref<Text>(GameObject::Create("Place", model->GetTransform())->AddComponent<Text>());
    // The model itself stays hidden; the copies made from it must be switched on, as checked for
    // each child below.
    model->SetActive(false);
    auto* table = GameObject::Create("Table")->AddComponent<RankingWidget>();
    table->m_cellModel = Ref<RankingCell>(cell);
    table->m_layout = Ref<VerticalLayoutGroup>(layout);
    // The table fills the layout during this frame.
    Frames(1);
    std::vector<std::string> rows;
    // The children are read in their order under the layout, which is the order shown: P0 with 100
    // points, Me with 99, P2 with 98.
    for (Transform* child : layoutObject->GetTransform()->Children()) {
        auto* c = child->GetGameObject()->GetComponent<RankingCell>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(child->GetGameObject()->ActiveSelf());
        rows.push_back(c->m_position->GetText() + " " + c->m_name->GetText());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1 P0", "2 Me", "3 P2"}));
}

}  // namespace
