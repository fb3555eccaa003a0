#pragma once
// The race screen's pieces that follow the race from frame to frame: the drawn joypad, the
// opponents' name tags and the finish placing on the level-complete display.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Giraffe;

/// Where the joypad's pieces go, in canvas units of a full-screen element centred on the screen.
struct JoypadLayout {
    engine::Vector2 ring;  ///< centre of the ring: where the press began
    engine::Vector2 knob;  ///< centre of the knob: the finger, held inside the ring
    /// The layout for a press that began at `down` and is now at `pointer` (screen pixels), on
    /// a canvas of `canvasSize` units drawn at `pixelsPerUnit`, the ring's radius in units.
    static JoypadLayout For(engine::Vector2 down, engine::Vector2 pointer,
                            engine::Vector2 canvasSize, float pixelsPerUnit, float ringRadius);
};

/// Draws the virtual joypad while a drag steers the player's racer: a ring of the full-speed
/// radius where the press began (with the dead zone inside it) and a knob under the finger.
class JoypadView : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<JoypadView>& t);
    void OnDisable();
    void LateUpdate();

    engine::Ref<engine::GameObject> m_ring;
    engine::Ref<engine::GameObject> m_deadZone;
    engine::Ref<engine::GameObject> m_knob;

private:
    void Show(bool shown);
};

/// A rectangle of the canvas that tags keep off, in canvas units from the screen's centre.
struct KeepOutBox {
    engine::Vector2 centre;
    engine::Vector2 size;
};

/// Name tags over the opponents' heads, the placings over the heads of the racers that have
/// finished, and the arrow over the player's racer, placed on the screen where each head is
/// seen. No tag covers the player's racer, another tag, the HUD's band or a box that shows
/// (the steering hint, a tip).
class NameTags : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<NameTags>& t);
    void OnDisable();
    void LateUpdate();

    /// One tag per opponent (opponent n uses tag n).
    std::vector<engine::Ref<engine::GameObject>> m_tags;
    std::vector<engine::Ref<engine::Text>> m_labels;
    /// The backing behind each label, sized to the name.
    std::vector<engine::Ref<engine::Image>> m_backs;
    /// One placing tag per racer ("2nd"), racer i using tag i (the player's first).
    std::vector<engine::Ref<engine::GameObject>> m_placeTags;
    std::vector<engine::Ref<engine::Text>> m_placeLabels;
    /// The arrow over the player's racer.
    engine::Ref<engine::GameObject> m_playerMarker;
    /// Boxes no tag covers while they show (active, and not faded out).
    std::vector<engine::Ref<engine::GameObject>> m_keepOut;
    /// World units above the head the tag is shown at.
    float m_heightAboveHead = 7.0f;
    /// World units above the head the player's arrow points down from.
    float m_markerHeight = 4.0f;
    /// Canvas units from the top of the screen the HUD's band takes (the top bar and the course
    /// bar): a tag never enters it, so the placement and time stay readable.
    float m_topBand = 0.0f;

    /// A tag's centre `at` (canvas units from the screen's centre) moved down, if need be, so
    /// that a tag of `halfHeight` stays below the top band of a canvas `canvasHeight` high.
    static engine::Vector2 BelowTopBand(engine::Vector2 at, float canvasHeight, float topBand,
                                        float halfHeight);
    /// The point a racer's tag is shown above: its head, or its hips while its body lies
    /// where it fell off.
    static engine::Vector3 TagAnchor(const Giraffe& racer);
    /// True when a tag of `halfWidth` centred at `x` would still show some of itself across a
    /// canvas `canvasWidth` wide: a racer wholly out of view to the side has no tag.
    static bool InViewAcross(float x, float canvasWidth, float halfWidth);
    /// A tag's centre `at` moved in, if need be, so that a tag of `halfWidth` at the side of
    /// the view keeps its whole name on a canvas `canvasWidth` wide.
    static engine::Vector2 InsideTheSides(engine::Vector2 at, float canvasWidth, float halfWidth);
    /// Tags' centres moved so that no two tags (centres and sizes in canvas units) overlap:
    /// taken from the top of the screen down, a tag that overlaps one already placed drops
    /// to just below it, gap apart. Racers side by side, or far ahead and held under the top
    /// band together, show each name whole.
    static std::vector<engine::Vector2> Separate(std::vector<engine::Vector2> centres,
                                                 const std::vector<engine::Vector2>& sizes,
                                                 float gap);
    /// The same, with the tags taken in the order of `rank` (highest first: where each tag's
    /// racer is really seen, before the band held it down, so that tags held together keep
    /// their order from frame to frame) and kept off `keepOut`: a tag over a box moves to the
    /// side of it (above or below) its centre is on, below where above would reach `ceiling`
    /// (the highest a tag's top may be, canvas units).
    static std::vector<engine::Vector2> Separate(std::vector<engine::Vector2> centres,
                                                 const std::vector<engine::Vector2>& sizes,
                                                 float gap, const std::vector<float>& rank,
                                                 const std::vector<KeepOutBox>& keepOut,
                                                 float ceiling);

private:
    struct Shown {
        engine::GameObject* tag;
        engine::Vector2 centre, size;
        float rank;
        bool nameTag;
    };
    bool PlaceTag(engine::GameObject* tag, engine::Text* label, const std::string& caption,
                  engine::Image* back, const Giraffe& racer, bool nameTag,
                  std::vector<Shown>& shown) const;
    bool PlaceMarker(const Giraffe& player, KeepOutBox& playerBox);
    std::vector<KeepOutBox> ShownBoxes() const;
};

/// The steering hint: "DRAG TO STEER" with the joypad, "HOLD TO MOVE" when pressing moves the
/// racer along its own path. It goes at once when the player steers (it never sits under the
/// finger's joypad) and, on the first races, fades back after a few idle seconds; a finger held
/// down through the countdown is told to let go first.
class TutorialHint : public engine::Component {
public:
    /// Seconds without steering before the hint comes back on the first races.
    static constexpr float IDLE_SECONDS = 3.0f;
    /// Seconds the hint takes to fade back in.
    static constexpr float FADE_IN_SECONDS = 0.4f;

    static void Reflect(engine::TypeBuilder<TutorialHint>& t);
    void OnEnable();
    void LateUpdate();
    /// The caption for a control mode.
    static std::string Caption(int controlMode);
    /// The caption while a finger held through the countdown steers nothing.
    static std::string HeldCaption();
    /// How much of the hint shows (0..1): always for a finger held through the countdown,
    /// never while steering, until the player first steers, and again after IDLE_SECONDS
    /// idle on the races that teach.
    static float TargetAlpha(bool heldThroughStart, bool steering, bool steeredYet,
                             float idleSeconds, bool teaching);
    /// The hint's opacity now.
    float Alpha() const { return m_alpha; }

    /// The hint's texts (the caption and its shadow).
    std::vector<engine::Ref<engine::Text>> m_texts;
    /// Fades the hint and its hand together.
    engine::Ref<engine::CanvasGroup> m_group;

private:
    void SetCaption(const std::string& caption);
    float m_alpha = 1.0f;
    float m_idle = 0.0f;
    bool m_steered = false;
};

/// The level-complete display's placing: "You came 3rd".
class LevelCompleteDisplay : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelCompleteDisplay>& t);
    void OnEnable();
    /// The caption of a placing ("You came 1st"); empty when the player has not finished.
    static std::string PlaceCaption(int place);

    engine::Ref<engine::Text> m_placeText;
};
