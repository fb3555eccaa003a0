#pragma once
// The kit's static notification hub for four moments of play. Any code may subscribe or raise;
// the race flow drives its own screens and neither raises nor listens to these. The kit's
// managers use the same pattern for their change notifications: a static handler list and a
// static Send… that raises it only when it has handlers.
//
//   uint64_t id = GameplayEvents::LevelComplete.Subscribe([] { ... });
//   GameplayEvents::SendLevelCompleteEvent();
//   GameplayEvents::LevelComplete.Unsubscribe(id);   // subscribers remove their own handlers
#include <cstdint>
#include <functional>
#include <string>

#include "game/core/CoreCallback.h"

/// Static events of play (global namespace, beside the kit).
class GameplayEvents {
public:
    /// Callback kinds offered to game code.
    using BasicDelegate = std::function<void()>;
    using IntDelegate = std::function<void(int32_t integer)>;
    using StringDelegate = std::function<void(const std::string& text)>;
    using BoolDelegate = std::function<void(bool boolean)>;
    using FloatDelegate = std::function<void(float floatValue)>;
    using LongDelegate = std::function<void(int64_t longInteger)>;

    /// A static handler list: subscribing twice runs twice; a raise in progress keeps the list
    /// it started with when a handler subscribes or unsubscribes.
    template <class... Args>
    using Event = TBCore::Events::CoreCallback<Args...>;

    /// A level was completed.
    static inline Event<> LevelComplete;
    /// The game is over.
    static inline Event<> GameOver;
    /// The game was restarted.
    static inline Event<> RestartedGame;
    /// A game has started.
    static inline Event<> GameStarted;

    /// Raises LevelComplete.
    static void SendLevelCompleteEvent() { Send(LevelComplete); }
    /// Raises GameOver.
    static void SendGameOverEvent() { Send(GameOver); }
    /// Raises RestartedGame.
    static void SendRestartGameEvent() { Send(RestartedGame); }
    /// Raises GameStarted.
    static void SendGameStartedEvent() { Send(GameStarted); }

    /// Raises event with args when it has handlers (the kit's managers send through this).
    template <class... Args, class... Values>
    static void Send(const Event<Args...>& event, Values&&... values) {
        if (event.HasHandlers())
            event.Raise(std::forward<Values>(values)...);
    }
};
