#pragma once
// A UI element that turns a press on itself, and the release of that press, into one static
// event shared by every touch area. The element needs a graphic that catches presses (an Image,
// which may be fully transparent).
//
//   uint64_t id = TouchArea::Input.Subscribe([](TouchArea::PressType press) { ... });
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/CoreCallback.h"

namespace TBGameplay {

/// A screen area that reports presses.
class TouchArea : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    /// Which half of a press.
    enum class PressType { DOWN = 0, UP = 1 };

    /// Raised for every press and release on any touch area.
    static inline TBCore::Events::CoreCallback<PressType> Input;

    /// Raises Input when it has handlers.
    static void SendInputEvent(PressType press);

    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;
};

}  // namespace TBGameplay
