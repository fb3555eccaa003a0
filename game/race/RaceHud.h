#pragma once
// The race screen's head-up display: the player's live placement ("2nd / 5"), ranked by how far
// along the course each racer is (finishers by their finishing order, ahead of everyone still
// racing), a progress bar of the course with a marker per racer, and the race time.
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

/// The standings of a race, free of scene objects.
class RaceStandings {
public:
    /// Racer indices from first to last: finishers by their place (1, 2, ...), then the others
    /// by progress along the course, further first; ties keep the racers' order.
    static std::vector<int> Order(std::span<const float> progress, std::span<const int> finishPlace);
    /// The 1-based placing of racer `racer` in that order (0 when it is not in it).
    static int PlaceOf(std::span<const int> order, int racer);
    /// How far along the course a point at x is: 0 at the start line x, 1 at the finish x,
    /// clamped (the course runs along world +X).
    static float Progress(float x, float startX, float finishX);
    /// The placement caption: "2nd / 5".
    static std::string PlaceCaption(int place, int racers);
    /// The race time as minutes and seconds: 75.4 s reads "01:15".
    static std::string TimeCaption(float seconds);
};

/// The race HUD component, on the in-race screen.
class RaceHud : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<RaceHud>& t);

    void OnEnable();
    void LateUpdate();

    /// The placement caption.
    engine::Ref<engine::Text> m_placeText;
    /// The race time.
    engine::Ref<engine::Text> m_timeText;
    /// The course's bar (its width is the course) and its fill (the player's progress).
    engine::Ref<engine::GameObject> m_progress;
    engine::Ref<engine::Image> m_progressFill;
    /// One marker per racer, by player number (the player's first).
    std::vector<engine::Ref<engine::GameObject>> m_markers;

private:
    void Refresh();
    float m_raceTime = 0.0f;
    bool m_timing = false;
    std::vector<float> m_progressScratch;
    std::vector<int> m_placeScratch;
};
