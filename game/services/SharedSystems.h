#pragma once
// Names of the framework's subsystems, as handed to the debugger at start-up.
#include <array>

namespace TBCore {

/// The subsystem name table.
class SharedSystems {
public:
    /// Subsystems in order; MAX_SYSTEMS is the count.
    enum class Systems {
        SERVER,
        OS_MESSAGES,
        HTTP_REQUEST,
        HTTP_RESPONSE,
        HTTP_PRETTY_RESPONSE,
        SERVER_OBJECT,
        SERVER_CACHE,
        ANALYTICS,
        UA_ANALYTICS,
        AUDIO,
        SCREEN_MANAGER,
        POPUP_MANAGER,
        DRAG_AND_DROP,
        QUEST,
        UIIMAGE_PICKER,
        CAMERA_FEED,
        CORE,
        WEB_IMAGE,
        SOCIAL_NETWORK_HELPER,
        MARKET,
        ADS,
        GDPR,
        TEXT_MANAGER,
        UPGRADES_SERVER,
        APPS_FLYER,
        DEBUG_UTILS,
        MENU_MEDIATOR,
        NOTIFICATIONS,
        SAVE_DATA,
        EVERYPLAY,
        CROSS_PROMOTION,
        GAME_SETTINGS,
        MUTATION_HISTORY,
        SPECIAL_OFFER,
        XPSYSTEM,
        ECONOMY,
        THEME_MANAGER,
        NETWORK_MANAGER,
        SUBSCRIPTIONS,
        PLAYER,
        HAPTICS,
        FORCE_AB_TEST,
        MAX_SYSTEMS
    };
    /// Number of subsystems.
    static constexpr int COUNT = int(Systems::MAX_SYSTEMS);
    /// The name of each subsystem, indexed by its value.
    static const std::array<const char*, COUNT>& Names();
};

}  // namespace TBCore
