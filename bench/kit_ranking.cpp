// Cost of the gameplay kit's live ranking: N ranked racers whose points all change every frame
// (as a race's progress ranking does), one sort and one refresh of five live rows per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameTiming.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/hud/RealTimeRankingWidget.h"
#include "game/progression/RankedPlayer.h"

using namespace engine;
using namespace TBGameplay;

namespace {

/// Moves its racer's points on every frame, like progress along a course.
class Mover : public Component {
public:
    void Update() { m_player->SetPoints(m_player->Points() + m_step); }
    RankedPlayer* m_player = nullptr;
    int m_step = 1;
};

void BM_RankingFrame(benchmark::State& state) {
    Engine::Get().Reset();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("Racer" + std::to_string(i));
        auto* player = go->AddComponent<RankedPlayer>();
        player->Init("Racer" + std::to_string(i), i == 0);
        auto* mover = go->AddComponent<Mover>();
        mover->m_player = player;
        mover->m_step = 1 + (i * 7) % 5;  // overtakes keep happening
    }
    GameObject* ui = GameObject::Create("Rows");
    ui->SetActive(false);
    auto* rows = ui->AddComponent<RealTimeRankingWidget>();
    for (int i = 0; i < 5; ++i) {
        GameObject* row = GameObject::Create("Row", ui->GetTransform());
        rows->m_elements.emplace_back(row);
        rows->m_rankingNames.emplace_back(row->AddComponent<Text>());
    }
    ui->SetActive(true);
    Engine::Get().Tick(1.0f / 60.0f);
    TimeFrames(state);
    Engine::Get().Reset();
}
BENCHMARK(BM_RankingFrame)->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
