#include "game/progression/RankedPlayer.h"

#include "engine/scene/FieldCodec.h"
#include "game/progression/Ranking.h"

namespace TBGameplay {

void RankedPlayer::Reflect(engine::TypeBuilder<RankedPlayer>& t) {
    ENGINE_FIELD(t, m_points);
    ENGINE_FIELD(t, m_name);
    ENGINE_FIELD(t, m_isLocalPlayer);
    t.Method("AddPoints", &RankedPlayer::AddPoints);
    t.Method("SetPoints", &RankedPlayer::SetPoints);
    t.Method("Reset", &RankedPlayer::Reset);
}

void RankedPlayer::Init(const std::string& name, bool isLocalPlayer) {
    m_name = name;
    m_isLocalPlayer = isLocalPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int32_t points) {
    m_points += points;
    Ranking::ScoreChanged();
}

void RankedPlayer::SetPoints(int32_t points) {
    m_points = points;
    Ranking::ScoreChanged();
}

void RankedPlayer::Awake() {
    // Without a ranking service its marks would go nowhere and the list would never be sorted:
    // the first participant brings one into being.
    Ranking::Instance();
    Ranking::RegisterElement(this);
}

void RankedPlayer::OnDestroy() {
    Ranking::DeregisterElement(this);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::RankedPlayer, RankedPlayer);
