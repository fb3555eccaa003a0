#pragma once
// The race screen's head-up display: the player's live placement ("2nd / 5"), ranked by how far
// along the course each racer is (finishers by their finishing order, ahead of everyone still
// racing) through the kit's ranking, a progress bar of the course with a marker per racer, and
// the race time on the kit's count-up timer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
namespace TBGameplay {
class TimerWidget;
}
class GameController;

/// The standings of a race, free of scene objects.
class RaceStandings {
public:
    /// The ranking points of a racer: a finisher by its place (1st above 2nd), ahead of every
    /// racer still on the course; those by their progress (0..1) along it.
    static int32_t Points(float progress, int finishPlace);
    /// How far along the course a point at x is: 0 at the start line x, 1 at the finish x,
    /// clamped (the course runs along world +X).
    static float Progress(float x, float startX, float finishX);
    /// The placement caption: "2nd / 5"; "- / 5" for place 0 (before the start).
    static std::string PlaceCaption(int place, int racers);
    /// The local player's 1-based place in the kit's ranking (0 when it is not ranked).
    static int LocalPlayerPlace();
};

/// The race HUD component, on the in-race screen.
class RaceHud : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RaceHud>& t);

    void OnEnable();
    void LateUpdate();

    /// The placement caption.
    engine::Ref<engine::Text> m_placeText;
    /// The race time: counts up from the start signal, stops when the player finishes.
    engine::Ref<TBGameplay::TimerWidget> m_timer;
    /// The course's bar (its width is the course) and its fill (the player's progress).
    engine::Ref<engine::GameObject> m_progress;
    engine::Ref<engine::Image> m_progressFill;
    /// One marker per racer, by player number (the player's first).
    std::vector<engine::Ref<engine::GameObject>> m_markers;
    /// Fades the race screen in once the start screen has gone (never both at once).
    engine::Ref<engine::CanvasGroup> m_group;
    /// Seconds the race screen takes to fade in.
    static constexpr float FADE_IN_SECONDS = 0.25f;

private:
    void Refresh();
    void RunTimer(const GameController& controller);
    void FadeIn(const GameController& controller);
    float m_alpha = 0.0f;
    bool m_timerStarted = false;
    std::vector<float> m_progressScratch;
};
