/*
 * Passes the UI's pointer callbacks on to the shared Input event; the event data is dropped, so
 * subscribers learn only the press type, not which area was touched.
 */
#include "game/input/TouchArea.h"

#include "game/progression/GameplayEvents.h"

namespace TBGameplay {

void TouchArea::SendInputEvent(PressType press) {
    GameplayEvents::Send(Input, press);
}

void TouchArea::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    SendInputEvent(PressType::DOWN);
}

void TouchArea::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    SendInputEvent(PressType::UP);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::TouchArea, TouchArea);
