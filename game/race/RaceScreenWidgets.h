#pragma once
// The race screen's pieces that follow the race from frame to frame: the drawn joypad, the
// opponents' name tags and the finish placing on the level-complete display.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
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

/// Name tags over the opponents' heads, placed on the screen where each head is seen.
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
    /// World units above the head the tag is shown at.
    float m_heightAboveHead = 7.0f;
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
};

/// The tutorial hint's caption for the control mode in use: "DRAG TO STEER" with the joypad,
/// "HOLD TO MOVE" when pressing moves the racer along its own path.
class TutorialHint : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TutorialHint>& t);
    void OnEnable();
    /// The caption for a control mode.
    static std::string Caption(int controlMode);

    /// The hint's texts (the caption and its shadow).
    std::vector<engine::Ref<engine::Text>> m_texts;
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
