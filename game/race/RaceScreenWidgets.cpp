/*
 * Places the joypad and the opponents' name tags on the canvas each frame, and fills in the
 * tutorial and placing captions when their displays are enabled. Race state is read from the
 * GameController instance, and each widget has a fallback for when there is none. Screen pixels
 * are divided by the controller's screen scale and shifted by half the canvas size, giving units
 * from the screen's centre. The geometry sits in static functions that touch no scene objects; the
 * LateUpdate methods gather their input and apply the results.
 */
#include "game/race/RaceScreenWidgets.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Utils.h"
#include "game/race/GameController.h"
#include "game/race/RaceRules.h"
#include "game/racer/Giraffe.h"
#include "game/racer/Ragdoll.h"

using namespace engine;

namespace {
// An unset object or one without a RectTransform is passed over, so callers hand in references
// unchecked.
void Place(GameObject* go, Vector2 at) {
    if (!go)
        return;
    if (auto* rt = go->GetComponent<RectTransform>())
        rt->SetAnchoredPosition(at);
}
// Compares the object's own flag first, so the calls made every frame reach SetActive only on a
// change.
void SetShown(GameObject* go, bool shown) {
    if (go && go->ActiveSelf() != shown)
        go->SetActive(shown);
}
// The widgets use this as the canvas size, so their element has to fill the screen. Without a
// RectTransform it is zero.
Vector2 OwnSize(const Component& c) {
    auto* rt = c.GetGameObject()->GetComponent<RectTransform>();
    if (!rt)
        return {0, 0};
    Rect r = rt->GetRect();
    return {r.width, r.height};
}
}  // namespace

// ---- joypad ---------------------------------------------------------------------------------

JoypadLayout JoypadLayout::For(Vector2 down, Vector2 pointer, Vector2 canvasSize,
                               float pixelsPerUnit, float ringRadius) {
    // A scale of zero or less is replaced by 1, as both positions are divided by it.
    const float scale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    JoypadLayout l;
    // A press at (600, 400) pixels with scale 2 on a 1000 by 800 canvas is (300, 200) units from
    // the corner and (-200, -200) from the centre.
    l.ring = down / scale - canvasSize * 0.5f;
    Vector2 drag = (pointer - down) / scale;
    const float length = Vec::Magnitude(drag);
    // A longer drag keeps its direction and is cut to the radius: (300, 0) with radius 150 becomes
    // (150, 0). The second test keeps a zero length out of the division.
    if (length > ringRadius && length > 0.0f)
        drag *= ringRadius / length;
    l.knob = l.ring + drag;
    return l;
}

void JoypadView::Reflect(TypeBuilder<JoypadView>& t) {
    ENGINE_FIELD(t, m_ring);
    ENGINE_FIELD(t, m_deadZone);
    ENGINE_FIELD(t, m_knob);
}

void JoypadView::Show(bool shown) {
    SetShown(m_ring.Get(), shown);
    SetShown(m_deadZone.Get(), shown);
    SetShown(m_knob.Get(), shown);
}

// The pieces are objects of their own, so they are switched off here instead of staying where the
// last frame put them.
void JoypadView::OnDisable() {
    Show(false);
}

void JoypadView::LateUpdate() {
    GameController* controller = GameController::Instance();
    if (!controller || !controller->IsJoypadHeld()) {
        Show(false);
        return;
    }
    // MAX_RADIUS is also where JoypadDrag reaches full strength, so the knob meets the ring just
    // as the racer is asked for full speed. Both sides apply the same screen scale.
    JoypadLayout l =
        JoypadLayout::For(controller->JoypadCentre(), Input::MousePosition(), OwnSize(*this),
                          controller->ScreenScale(), RaceRules::MAX_RADIUS);
    Place(m_ring.Get(), l.ring);
    Place(m_deadZone.Get(), l.ring);
    Place(m_knob.Get(), l.knob);
    // Shown only after placing, so that the pieces do not appear at the previous press's position.
    Show(true);
}

// ---- name tags --------------------------------------------------------------------------------

void NameTags::Reflect(TypeBuilder<NameTags>& t) {
    // The three lists run in parallel by opponent. Labels and backs may be shorter than the tags;
    // LateUpdate checks their sizes.
    ENGINE_FIELD(t, m_tags);
    ENGINE_FIELD(t, m_labels);
    ENGINE_FIELD(t, m_backs);
    ENGINE_FIELD(t, m_heightAboveHead);
    ENGINE_FIELD(t, m_topBand);
}

Vector2 NameTags::BelowTopBand(Vector2 at, float canvasHeight, float topBand, float halfHeight) {
    // The highest centre allowed. On a canvas 800 high with a band of 100 and a half height of 20
    // it is 280: a tag at 350 comes down to 280, one at 100 stays.
    const float highest = canvasHeight * 0.5f - topBand - halfHeight;
    return {at.x, std::min(at.y, highest)};
}

Vector3 NameTags::TagAnchor(const Giraffe& racer) {
    // A body that fell off lies where it fell until the racer grows a new one; the name goes
    // with the racer walking on, over its hips.
    const Ragdoll* body = racer.GetRagdoll();
    return body && body->HasFallenOff() ? racer.GetTransform()->Position() : racer.HeadPos();
}

bool NameTags::InViewAcross(float x, float canvasWidth, float halfWidth) {
    // On a canvas 1000 wide with a half width of 60 the limit is 560: a centre at 540 still counts
    // as in view, one at 561 does not.
    return std::fabs(x) <= canvasWidth * 0.5f + halfWidth;
}

Vector2 NameTags::InsideTheSides(Vector2 at, float canvasWidth, float halfWidth) {
    // A tag wider than the canvas gets a side of 0 and is centred. Without the max, std::clamp
    // would receive a lower bound above its upper one, which is undefined behaviour.
    const float side = std::max(0.0f, canvasWidth * 0.5f - halfWidth);
    return {std::clamp(at.x, -side, side), at.y};
}

std::vector<Vector2> NameTags::Separate(std::vector<Vector2> centres,
                                        const std::vector<Vector2>& sizes, float gap) {
    // Indices are sorted, not the centres, so the result keeps the caller's order and still
    // matches sizes, which needs an entry for each centre.
    std::vector<size_t> order(centres.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Higher tags come first and keep their place; at equal height the left one does. Full ties
    // keep the input order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return centres[a].y > centres[b].y ||
               (centres[a].y == centres[b].y && centres[a].x < centres[b].x);
    });
    std::vector<size_t> placed;
    for (size_t i : order) {
        // Each drop moves the tag below one placed tag, so a tag drops at most once per tag.
        for (size_t round = 0; round <= placed.size(); ++round) {
            // Dropping below one tag can land on another that this pass has already checked, so
            // passes repeat until one moves nothing.
            bool moved = false;
            for (size_t j : placed) {
                // The distance between centres at which the two boxes just touch. The gap is added
                // to the height only, so tags side by side may stand closer than the gap.
                const Vector2 apart = (sizes[i] + sizes[j]) * 0.5f;
                if (std::fabs(centres[i].x - centres[j].x) < apart.x &&
                    std::fabs(centres[i].y - centres[j].y) < apart.y + gap) {
                    // With both tags 40 high, a gap of 6 and the placed one at 100, a tag at 90
                    // goes to 54.
                    centres[i].y = centres[j].y - apart.y - gap;
                    moved = true;
                }
            }
            if (!moved)
                break;
        }
        placed.push_back(i);
    }
    return centres;
}

void NameTags::OnDisable() {
    for (const Ref<GameObject>& tag : m_tags)
        SetShown(tag.Get(), false);
}

void NameTags::LateUpdate() {
    GameController* controller = GameController::Instance();
    Camera* camera = Camera::Main();
    // The conditional yields a temporary list, and binding it to this reference keeps it alive to
    // the end of the function.
    const auto& racers = controller ? controller->AllGiraffes() : std::vector<Ref<Giraffe>>{};
    const Vector2 size = OwnSize(*this);
    const float scale = controller ? controller->ScreenScale() : 1.0f;
    std::vector<GameObject*> shownTags;
    // Filled together with shownTags, one entry per visible tag, so that index i means the same
    // tag in all three.
    std::vector<Vector2> centres, sizes;
    for (size_t n = 0; n < m_tags.size(); ++n) {
        GameObject* tag = m_tags[n].Get();
        const size_t racer = n + 1;  // opponents follow the player in the racer list
        const Giraffe* g = racer < racers.size() ? racers[racer].Get() : nullptr;
        // A non-null g implies a controller, because the list is empty without one; that is why
        // the controller is used here unchecked. A racer with a finish place loses its tag.
        bool shown = camera && g && g->GetGameObject()->ActiveInHierarchy() &&
                     controller->FinishPlace(racer) == 0;
        Vector3 screen{0.0f};
        if (shown) {
            screen = camera->WorldToScreenPoint(TagAnchor(*g) + Vector3(0, m_heightAboveHead, 0));
            shown = screen.z > 0.0f;  // behind the camera: not seen
        }
        if (shown && tag) {
            const std::string name = controller->RacerName(racer);
            auto* tagRect = tag->GetComponent<RectTransform>();
            Vector2 tagSize(0.0f);
            if (tagRect) {
                const Rect box = tagRect->GetRect();  // one walk of the canvas for both sides
                tagSize = Vector2(box.width, box.height);
            }
            if (n < m_labels.size())
                if (Text* label = m_labels[n].Get()) {
                    if (label->GetText() != name)
                        label->SetText(name);
                    if (n < m_backs.size())
                        if (Image* back = m_backs[n].Get())
                            if (auto* rt = back->GetGameObject()->GetComponent<RectTransform>()) {
                                rt->SetSizeDelta(
                                    {label->PreferredWidth() + 48.0f, rt->SizeDelta().y});
                                // Read again after the resize, since the view, side and overlap
                                // tests below all need the width of the current name.
                                tagSize.x = rt->GetRect().width;
                            }
                }
            // Racers far ahead would put their tags up in the HUD's band, over the placement:
            // the tag waits just under it, still over its racer's side of the course.
            const Vector2 at = BelowTopBand(Vector2(screen.x, screen.y) / scale - size * 0.5f,
                                            size.y, m_topBand, tagSize.y * 0.5f);
            // A racer out of view to the side has no tag; one at the edge keeps its whole name.
            shown = InViewAcross(at.x, size.x, tagSize.x * 0.5f);
            if (shown) {
                shownTags.push_back(tag);
                // Moved in only after the view test: once clamped, a centre would pass that test
                // however far out its racer is.
                centres.push_back(InsideTheSides(at, size.x, tagSize.x * 0.5f));
                sizes.push_back(tagSize);
            }
        }
        SetShown(tag, shown);
    }
    // Separation needs all visible tags at once, so placing waits until the loop is done. Hidden
    // tags were left out and push nobody down.
    centres = Separate(std::move(centres), sizes, 6.0f);
    for (size_t i = 0; i < shownTags.size(); ++i)
        Place(shownTags[i], centres[i]);
}

// ---- tutorial hint ------------------------------------------------------------------------------

void TutorialHint::Reflect(TypeBuilder<TutorialHint>& t) {
    ENGINE_FIELD(t, m_texts);
}

std::string TutorialHint::Caption(int controlMode) {
    // Any value other than PRESS_TO_MOVE gets the steering caption.
    return controlMode == int(GameController::ControlMode::PRESS_TO_MOVE) ? "HOLD TO MOVE"
                                                                          : "DRAG TO STEER";
}

// The mode is read on enabling only; a change made while the hint is up shows the next time it is
// enabled.
void TutorialHint::OnEnable() {
    GameController* controller = GameController::Instance();
    const std::string caption = Caption(int(
        controller ? controller->GetControlMode() : GameController::ControlMode::VIRTUAL_JOYPAD));
    for (const Ref<Text>& text : m_texts)
        if (Text* t = text.Get())
            t->SetText(caption);
}

// ---- level complete ---------------------------------------------------------------------------

void LevelCompleteDisplay::Reflect(TypeBuilder<LevelCompleteDisplay>& t) {
    ENGINE_FIELD(t, m_placeText);
}

std::string LevelCompleteDisplay::PlaceCaption(int place) {
    return place > 0 ? "You came " + Utils::OrdinalNumber(place) : std::string();
}

// The place is read once, so the player's finish has to be recorded before this display is
// enabled; a place of 0 leaves the text empty.
void LevelCompleteDisplay::OnEnable() {
    GameController* controller = GameController::Instance();
    if (Text* t = m_placeText.Get())
        t->SetText(PlaceCaption(controller ? controller->PlayerPlace() : 0));
}

ENGINE_REGISTER_COMPONENT(JoypadView);
ENGINE_REGISTER_COMPONENT(NameTags);
ENGINE_REGISTER_COMPONENT(LevelCompleteDisplay);
ENGINE_REGISTER_COMPONENT(TutorialHint);
