#pragma once
// Pointer hooks of UI components. A component that wants presses on its object inherits the
// interface and overrides the hook; the event system finds it on the topmost object under the
// pointer or on the nearest object above it that has one (a label inside a button passes the
// press to the button).
#include "engine/ui/PointerEventData.h"

namespace engine {

/// Receives the press that starts on its object.
class IPointerDownHandler {
public:
    /// Handlers are components: destroyed through the component.
    virtual ~IPointerDownHandler() = default;
    /// The pointer went down over the object.
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

/// Receives the release of a press that started on its object (wherever the pointer is then).
class IPointerUpHandler {
public:
    /// Handlers are components: destroyed through the component.
    virtual ~IPointerUpHandler() = default;
    /// The pointer that pressed the object went up.
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

/// Receives a press and release that both happened over its object.
class IPointerClickHandler {
public:
    /// Handlers are components: destroyed through the component.
    virtual ~IPointerClickHandler() = default;
    /// The object was clicked or tapped.
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
