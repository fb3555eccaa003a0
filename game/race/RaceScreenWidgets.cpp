/*
 * Drives the race screen's overlays: the joypad under the finger, the tags and arrow over the
 * racers, the steering hint and the placing on the results. The first three read GameController
 * anew in LateUpdate; the placing is read once, when its display is enabled. Screen pixels are
 * divided by the controller's scale and moved by half the canvas, so positions count from the
 * canvas centre. NameTags works in two stages: it collects the tags that are in view, then spreads
 * them apart and places them.
 */
#include "game/race/RaceScreenWidgets.h"

#include <algorithm>
#include <cmath>

#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/Utils.h"
#include "game/race/GameController.h"
#include "game/race/GameManager.h"
#include "game/race/RaceRules.h"
#include "game/race/RaceTips.h"
#include "game/racer/Giraffe.h"
#include "game/racer/Ragdoll.h"

using namespace engine;

namespace {
// A null object, or one without a RectTransform, is left alone, so widgets can have parts unset.
void Place(GameObject* go, Vector2 at) {
    if (!go)
        return;
    if (auto* rt = go->GetComponent<RectTransform>())
        rt->SetAnchoredPosition(at);
}
// Calls SetActive only on a change, so it can be called every frame without switching objects
// needlessly.
void SetShown(GameObject* go, bool shown) {
    if (go && go->ActiveSelf() != shown)
        go->SetActive(shown);
}
// World units either side of a racer's body and head that its box on the screen takes.
constexpr float BODY_HALF_WIDTH = 6.0f;
// The widgets use their own rectangle as the canvas size, so their object has to span the canvas
// for positions to come out right.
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
    // A scale of 0 or less counts as 1, which keeps the divisions below defined.
    const float scale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
    JoypadLayout l;
    // Pixels count from the screen's corner, canvas positions from its centre. On a 1000 by 600
    // canvas at scale 2, a press at (400, 300) becomes (200, 150) and then (-300, -150).
    l.ring = down / scale - canvasSize * 0.5f;
    Vector2 drag = (pointer - down) / scale;
    const float length = Vec::Magnitude(drag);
    // A longer drag keeps its direction but stops at the ring: 300 units with a ring of 150 is
    // halved.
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

// The parts are objects of their own, and LateUpdate no longer runs to hide them once this
// component is disabled.
void JoypadView::OnDisable() {
    Show(false);
}

void JoypadView::LateUpdate() {
    GameController* controller = GameController::Instance();
    if (!controller || !controller->IsJoypadHeld()) {
        Show(false);
        return;
    }
    // The ring radius is the drag length at which JoypadDrag reaches full strength, so the knob
    // meets the ring just as the racer gets full speed.
    JoypadLayout l =
        JoypadLayout::For(controller->JoypadCentre(), Input::MousePosition(), OwnSize(*this),
                          controller->ScreenScale(), RaceRules::MAX_RADIUS);
    Place(m_ring.Get(), l.ring);
    Place(m_deadZone.Get(), l.ring);
    Place(m_knob.Get(), l.knob);
    // Shown only after placing, so the joypad does not appear at the previous press.
    Show(true);
}

// ---- name tags --------------------------------------------------------------------------------

void NameTags::Reflect(TypeBuilder<NameTags>& t) {
    ENGINE_FIELD(t, m_tags);
    ENGINE_FIELD(t, m_labels);
    ENGINE_FIELD(t, m_backs);
    ENGINE_FIELD(t, m_placeTags);
    ENGINE_FIELD(t, m_placeLabels);
    ENGINE_FIELD(t, m_playerMarker);
    ENGINE_FIELD(t, m_keepOut);
    ENGINE_FIELD(t, m_heightAboveHead);
    ENGINE_FIELD(t, m_markerHeight);
    ENGINE_FIELD(t, m_topBand);
}

Vector2 NameTags::BelowTopBand(Vector2 at, float canvasHeight, float topBand, float halfHeight) {
    // The highest centre that keeps the whole tag under the band: a canvas 1000 high, a band of
    // 100 and a half height of 20 give 380. Lower positions stay as they are.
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
    // The half width lets a tag count while part of it would still show: on a 1000 wide canvas
    // with a half width of 50, x = 540 is in view. InsideTheSides then moves it to 450.
    return std::fabs(x) <= canvasWidth * 0.5f + halfWidth;
}

Vector2 NameTags::InsideTheSides(Vector2 at, float canvasWidth, float halfWidth) {
    // A tag wider than the canvas would make the side negative and the clamp's bounds cross; with
    // 0 it is centred.
    const float side = std::max(0.0f, canvasWidth * 0.5f - halfWidth);
    return {std::clamp(at.x, -side, side), at.y};
}

// Ranks the tags by their own height, with no boxes and no ceiling. No tag is sent up in this
// form: a lower one drops below those it meets.
std::vector<Vector2> NameTags::Separate(std::vector<Vector2> centres,
                                        const std::vector<Vector2>& sizes, float gap) {
    std::vector<float> rank(centres.size());
    for (size_t i = 0; i < centres.size(); ++i)
        rank[i] = centres[i].y;
    return Separate(std::move(centres), sizes, gap, rank, {},
                    std::numeric_limits<float>::infinity());
}

std::vector<Vector2> NameTags::Separate(std::vector<Vector2> centres,
                                        const std::vector<Vector2>& sizes, float gap,
                                        const std::vector<float>& rank,
                                        const std::vector<KeepOutBox>& keepOut, float ceiling) {
    // Sorts indices instead of the centres, so the result comes back in the caller's order.
    std::vector<size_t> order(centres.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        // The highest rank is placed first and keeps its spot where it can; equal ranks go from
        // left to right.
        return rank[a] > rank[b] || (rank[a] == rank[b] && centres[a].x < centres[b].x);
    });
    struct Placed {
        Vector2 centre, size;
        bool fixed;
    };
    std::vector<Placed> placed;
    // The boxes go in before any tag and do not move. Each settled tag joins the list, and later
    // tags then move around it.
    for (const KeepOutBox& box : keepOut)
        placed.push_back({box.centre, box.size, true});
    for (size_t i : order) {
        // Off a box, a tag goes to the side of it its centre is on (below where above would
        // reach the ceiling); a tag sent up over a box goes on up past tags placed above it,
        // any other drops below the tags it meets. Each move takes it past one placed box.
        bool goingUp = false, roomAbove = true;
        // A move can push the tag into something already checked, so passes repeat until one moves
        // nothing. The cap bounds the work: with 3 placed entries there are at most 7 passes.
        for (size_t round = 0; round <= 2 * placed.size(); ++round) {
            bool moved = false;
            for (const Placed& p : placed) {
                // Half the sum of both sizes is the centre distance at which they touch. The gap
                // counts in height only, so tags may stand side by side without one.
                const Vector2 apart = (sizes[i] + p.size) * 0.5f;
                if (std::fabs(centres[i].x - p.centre.x) >= apart.x ||
                    std::fabs(centres[i].y - p.centre.y) >= apart.y + gap)
                    continue;
                // For a tag 20 high at y = 50 over a box 40 high at 40, with a gap of 6, above is
                // 40 + 30 + 6 = 76. Its top edge at 86 fits under a ceiling of 100; under one of
                // 80 it goes to 40 - 30 - 6 = 4.
                const float above = p.centre.y + apart.y + gap;
                const bool fits = above + sizes[i].y * 0.5f <= ceiling;
                const bool wantsUp = p.fixed ? goingUp || centres[i].y >= p.centre.y : goingUp;
                // Once there is no room up there, the tag goes down past everything.
                roomAbove = roomAbove && (fits || !wantsUp);
                // roomAbove does not become true again for this tag, so after being turned down at
                // the ceiling it cannot bounce between a box and the tags above.
                const bool up = wantsUp && roomAbove;
                goingUp = up;
                centres[i].y = up ? above : p.centre.y - apart.y - gap;
                moved = true;
            }
            if (!moved)
                break;
        }
        placed.push_back({centres[i], sizes[i], false});
    }
    return centres;
}

// The tags and the arrow are separate objects that would otherwise stay on the screen at their
// last positions.
void NameTags::OnDisable() {
    for (const Ref<GameObject>& tag : m_tags)
        SetShown(tag.Get(), false);
    for (const Ref<GameObject>& tag : m_placeTags)
        SetShown(tag.Get(), false);
    SetShown(m_playerMarker.Get(), false);
}

namespace {
// True while a UI object shows: on, and not faded out by a canvas group over it.
bool ShowsOnCanvas(const GameObject* go) {
    if (!go || !go->ActiveInHierarchy())
        return false;
    // The walk starts at the object itself and goes up to the root, so one faded group anywhere
    // above is enough to hide it.
    for (const Transform* t = go->GetTransform(); t; t = t->Parent())
        if (const auto* group = t->GetGameObject()->GetComponent<CanvasGroup>())
            if (group->Alpha() < 0.05f)
                return false;
    return true;
}
}  // namespace

// Only boxes that show at the moment count, so tags may use the space of a hidden or faded HUD
// part.
std::vector<KeepOutBox> NameTags::ShownBoxes() const {
    std::vector<KeepOutBox> boxes;
    const GameController* controller = GameController::Instance();
    const float scale = controller ? controller->ScreenScale() : 1.0f;
    const Vector2 size = OwnSize(*this);
    for (const Ref<GameObject>& ref : m_keepOut) {
        const GameObject* go = ref.Get();
        if (!ShowsOnCanvas(go))
            continue;
        if (const auto* rt = go->GetComponent<RectTransform>()) {
            const Rect r = rt->ScreenRect();
            // Converts the pixel rectangle to the centre-based canvas units that the tag positions
            // use.
            boxes.push_back({r.Center() / scale - size * 0.5f, r.Size() / scale});
        }
    }
    return boxes;
}

// Places the arrow and gives the box around the arrow and the racer. On false, neither the arrow
// nor playerBox has been touched, so the caller must not use the box.
bool NameTags::PlaceMarker(const Giraffe& player, KeepOutBox& playerBox) {
    GameObject* marker = m_playerMarker.Get();
    Camera* camera = Camera::Main();
    const GameController* controller = GameController::Instance();
    if (!camera || !controller || !player.GetGameObject()->ActiveInHierarchy())
        return false;
    const float scale = controller->ScreenScale();
    const Vector2 size = OwnSize(*this);
    const auto toCanvas = [&](const Vector3& world, bool& inFront) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        // Gathers over all the points: a single one behind the camera makes the whole box
        // unusable, because its projection is meaningless.
        inFront = inFront && p.z > 0.0f;
        return Vector2(p.x, p.y) / scale - size * 0.5f;
    };
    bool inFront = true;
    const Vector3 head = TagAnchor(player);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 side = camera->GetTransform()->Right() * BODY_HALF_WIDTH;
    const Vector3 body = player.GetTransform()->Position();
    const Vector3 feet = body - up * player.LegLength();
    const Vector2 tip = toCanvas(head + up * m_markerHeight, inFront);
    Vector2 lo = tip, hi = tip;
    // The box grows from the arrow's tip over both sides of the body and head and down to the
    // feet. The sides follow the camera's right axis, so the width holds at any yaw.
    for (const Vector3& p : {body - side, body + side, head - side, head + side, feet}) {
        const Vector2 c = toCanvas(p, inFront);
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    if (!inFront)
        return false;
    Vector2 markerSize(0.0f);
    if (marker)
        if (auto* rt = marker->GetComponent<RectTransform>())
            markerSize = rt->SizeDelta();
    // The arrow points down at the head from above it, bobbing gently.
    const float bob = 10.0f * std::sin(float(Time::TimeSinceStartDouble()) * 5.0f);
    // Half the arrow's height is added because positions are of its centre and its tip should be
    // on the point. The bob moves it up to 10 units either way.
    Vector2 at = tip + Vector2(0.0f, markerSize.y * 0.5f + bob);
    at = BelowTopBand(at, size.y, m_topBand, markerSize.y * 0.5f);
    // Taken after the band has lowered the arrow, so the box covers where it really is.
    hi = glm::max(hi, at + markerSize * 0.5f);
    lo = glm::min(lo, at - markerSize * 0.5f);
    playerBox = {(lo + hi) * 0.5f, hi - lo};
    Place(marker, at);
    return true;
}

// Adds the tag to shown with its wanted position and returns true, or returns false for a tag to
// be hidden. It does not move the tag; LateUpdate does that once all tags are known and spread
// apart.
bool NameTags::PlaceTag(GameObject* tag, Text* label, const std::string& caption, Image* back,
                        const Giraffe& racer, bool nameTag, std::vector<Shown>& shown) const {
    Camera* camera = Camera::Main();
    const GameController* controller = GameController::Instance();
    if (!tag || !camera || !controller || !racer.GetGameObject()->ActiveInHierarchy())
        return false;
    const Vector3 screen =
        camera->WorldToScreenPoint(TagAnchor(racer) + Vector3(0, m_heightAboveHead, 0));
    // Both the tag's point and the body must be in front of the camera; the body's height on the
    // screen also decides whether the racer is still in the picture.
    const Vector3 bodyOnScreen = camera->WorldToScreenPoint(racer.GetTransform()->Position());
    if (screen.z <= 0.0f || bodyOnScreen.z <= 0.0f)
        return false;  // behind the camera: not seen
    const float scale = controller->ScreenScale();
    const Vector2 size = OwnSize(*this);
    // A racer far ahead, its body up in the HUD's band or beyond, is out of the picture: the
    // course bar shows where it is, and its tag does not wait piled at the top of the screen.
    if (bodyOnScreen.y / scale > size.y - m_topBand)
        return false;
    Vector2 tagSize(0.0f);
    if (auto* tagRect = tag->GetComponent<RectTransform>()) {
        const Rect box = tagRect->GetRect();
        tagSize = Vector2(box.width, box.height);
    }
    if (label) {
        // The text is set before the plate is sized, since PreferredWidth has to measure the new
        // caption.
        if (label->GetText() != caption)
            label->SetText(caption);
        if (back)
            if (auto* rt = back->GetGameObject()->GetComponent<RectTransform>()) {
                // Fits the plate to the name with 48 units to spare and keeps its height. The
                // plate's width then becomes the tag's width for the side and overlap checks.
                rt->SetSizeDelta({label->PreferredWidth() + 48.0f, rt->SizeDelta().y});
                tagSize.x = rt->GetRect().width;
            }
    }
    const Vector2 seen = Vector2(screen.x, screen.y) / scale - size * 0.5f;
    // Racers just ahead would put their tags up in the HUD's band, over the placement: the tag
    // waits just under it, still over its racer's side of the course.
    const Vector2 at = BelowTopBand(seen, size.y, m_topBand, tagSize.y * 0.5f);
    // A racer out of view to the side has no tag; one at the edge keeps its whole name. A
    // placing shows over a racer in the picture only: finishers off to the side would stack
    // their placings down the screen's edge, over nobody.
    if (!InViewAcross(at.x, size.x, nameTag ? tagSize.x * 0.5f : 0.0f))
        return false;
    // The rank is the height before the band lowered the tag. Two tags seen at 420 and 400 may
    // both be lowered to 380, and the rank still puts the one further up first.
    shown.push_back({tag, InsideTheSides(at, size.x, tagSize.x * 0.5f), tagSize, seen.y, nameTag});
    return true;
}

// Decides for each racer which tag it gets, switches the tags, then gathers the areas to keep
// clear and places the shown tags around them. Tags without a racer stay off because their flags
// start as false.
void NameTags::LateUpdate() {
    GameController* controller = GameController::Instance();
    const auto& racers = controller ? controller->AllGiraffes() : std::vector<Ref<Giraffe>>{};
    std::vector<Shown> shown;
    std::vector<bool> tagOn(m_tags.size(), false), placeOn(m_placeTags.size(), false);
    for (size_t i = 0; i < racers.size(); ++i) {
        const Giraffe* g = racers[i].Get();
        if (!g)
            continue;
        // A finisher swaps its name for its placing. Place tags are indexed by racer, the player
        // included, while name tags start at the first opponent, so racer 3 has place tag 3 and
        // name tag 2.
        if (const int place = controller->FinishPlace(i); place > 0) {
            if (i < m_placeTags.size())
                placeOn[i] = PlaceTag(m_placeTags[i].Get(),
                                      i < m_placeLabels.size() ? m_placeLabels[i].Get() : nullptr,
                                      Utils::OrdinalNumber(place), nullptr, *g, false, shown);
        } else if (i > 0 && i - 1 < m_tags.size()) {
            const size_t n = i - 1;  // opponents follow the player in the racer list
            tagOn[n] = PlaceTag(m_tags[n].Get(), n < m_labels.size() ? m_labels[n].Get() : nullptr,
                                controller->RacerName(i),
                                n < m_backs.size() ? m_backs[n].Get() : nullptr, *g, true, shown);
        }
    }
    for (size_t n = 0; n < m_tags.size(); ++n)
        SetShown(m_tags[n].Get(), tagOn[n]);
    for (size_t i = 0; i < m_placeTags.size(); ++i)
        SetShown(m_placeTags[i].Get(), placeOn[i]);

    // The player's arrow, while the player races; the box it and the racer take is kept clear.
    std::vector<KeepOutBox> keepOut = ShownBoxes();
    const Giraffe* player = controller ? controller->PlayerGiraffe() : nullptr;
    KeepOutBox playerBox;
    // Place 0 means the player has not finished. playerBox is filled only when this comes out
    // true, so it is added to keepOut only then.
    const bool marked = player && controller->PlayerPlace() == 0 && PlaceMarker(*player, playerBox);
    SetShown(m_playerMarker.Get(), marked);
    if (marked)
        keepOut.push_back(playerBox);

    // These lists run parallel to shown, and Separate keeps their order, so index i is the same
    // tag throughout.
    std::vector<Vector2> centres, sizes;
    std::vector<float> rank;
    for (const Shown& s : shown) {
        centres.push_back(s.centre);
        sizes.push_back(s.size);
        rank.push_back(s.rank);
    }
    // The lower edge of the top band, counted from the canvas centre: tags sent up over a box must
    // stay below it.
    const float ceiling = OwnSize(*this).y * 0.5f - m_topBand;
    centres = Separate(std::move(centres), sizes, 6.0f, rank, keepOut, ceiling);
    for (size_t i = 0; i < shown.size(); ++i)
        Place(shown[i].tag, centres[i]);
}

// ---- tutorial hint ------------------------------------------------------------------------------

void TutorialHint::Reflect(TypeBuilder<TutorialHint>& t) {
    ENGINE_FIELD(t, m_texts);
    ENGINE_FIELD(t, m_group);
}

std::string TutorialHint::Caption(int controlMode) {
    return controlMode == int(GameController::ControlMode::PRESS_TO_MOVE) ? "HOLD TO MOVE"
                                                                          : "DRAG TO STEER";
}

std::string TutorialHint::HeldCaption() {
    return "LET GO, THEN DRAG TO STEER";
}

// The order of the tests matters. A press held since before the start shows the hint although the
// screen is pressed; any other press hides it. Until the first steering it stays up, and
// afterwards it returns only on teaching levels, after IDLE_SECONDS without steering.
float TutorialHint::TargetAlpha(bool heldThroughStart, bool steering, bool steeredYet,
                                float idleSeconds, bool teaching) {
    if (heldThroughStart)
        return 1.0f;
    if (steering)
        return 0.0f;
    if (!steeredYet)
        return 1.0f;
    return teaching && idleSeconds >= IDLE_SECONDS ? 1.0f : 0.0f;
}

void TutorialHint::SetCaption(const std::string& caption) {
    // Several texts carry the same caption, and each is set only when it differs.
    for (const Ref<Text>& text : m_texts)
        if (Text* t = text.Get(); t && t->GetText() != caption)
            t->SetText(caption);
}

// Starts over for a new race: fully shown, with no steering seen. Running LateUpdate at once sets
// the caption and alpha before the hint is first drawn.
void TutorialHint::OnEnable() {
    m_alpha = 1.0f;
    m_idle = 0.0f;
    m_steered = false;
    LateUpdate();
}

void TutorialHint::LateUpdate() {
    GameController* controller = GameController::Instance();
    const auto mode =
        controller ? controller->GetControlMode() : GameController::ControlMode::VIRTUAL_JOYPAD;
    // A press held through the start matters only with the joypad, where the finger has to lift
    // before a drag can begin. It is not counted as steering, so m_steered stays false and the
    // idle time runs on.
    const bool held = controller && controller->IsHeldThroughStart() &&
                      mode == GameController::ControlMode::VIRTUAL_JOYPAD;
    const bool steering = controller && controller->IsPressingScreen() && !held;
    const bool finished = controller && controller->PlayerPlace() != 0;
    if (steering) {
        m_steered = true;
        m_idle = 0.0f;
    } else {
        m_idle += Time::DeltaTime();
    }
    SetCaption(held ? HeldCaption() : Caption(int(mode)));
    const bool teaching = GameManager::GetCurrentLevel() < RaceTips::TEACHING_LEVELS;
    // Finishing overrides the other cases and takes the hint away for good, as the place does not
    // go back to 0 during the race.
    const float target = finished ? 0.0f : TargetAlpha(held, steering, m_steered, m_idle, teaching);
    // Gone at once, so it never shows under the finger; back gently.
    m_alpha =
        target < m_alpha ? target : std::min(target, m_alpha + Time::DeltaTime() / FADE_IN_SECONDS);
    if (CanvasGroup* group = m_group.Get())
        group->SetAlpha(m_alpha);
}

// ---- level complete ---------------------------------------------------------------------------

void LevelCompleteDisplay::Reflect(TypeBuilder<LevelCompleteDisplay>& t) {
    ENGINE_FIELD(t, m_placeText);
}

// A place of 0, meaning not finished, gives an empty caption.
std::string LevelCompleteDisplay::PlaceCaption(int place) {
    return place > 0 ? "You came " + Utils::OrdinalNumber(place) : std::string();
}

// The place is read only here, so the player's placing must be settled before this display is
// enabled.
void LevelCompleteDisplay::OnEnable() {
    GameController* controller = GameController::Instance();
    if (Text* t = m_placeText.Get())
        t->SetText(PlaceCaption(controller ? controller->PlayerPlace() : 0));
}

ENGINE_REGISTER_COMPONENT(JoypadView);
ENGINE_REGISTER_COMPONENT(NameTags);
ENGINE_REGISTER_COMPONENT(LevelCompleteDisplay);
ENGINE_REGISTER_COMPONENT(TutorialHint);
