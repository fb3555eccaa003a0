/*
 * Gives each subsystem its printable name through one constant table, handed out by reference. A
 * name is tied to its enumerator by position alone, so the enum in the header and the strings here
 * have to be edited together and in the same order. The array length comes from the enum's closing
 * MAX_SYSTEMS entry, and a compile-time check pins that length to the number the debugger expects.
 */
#include "game/services/SharedSystems.h"

namespace TBCore {

// Index the result with the enumerator cast to int: AUDIO has the value 9, and element 9 is
// "AUDIO". MAX_SYSTEMS is 42, one past the last valid index, so it must not be used as one.
const std::array<const char*, SharedSystems::COUNT>& SharedSystems::Names() {
    // A string too many fails to compile, but one too few leaves a null pointer in the last
    // element, and two swapped strings compile without a word.
    static const std::array<const char*, COUNT> names = {"SERVER",
                                                         "OS_MESSAGES",
                                                         "HTTP_REQUEST",
                                                         "HTTP_RESPONSE",
                                                         "HTTP_PRETTY_RESPONSE",
                                                         "SERVER_OBJECT",
                                                         "SERVER_CACHE",
                                                         "ANALYTICS",
                                                         "UA_ANALYTICS",
                                                         "AUDIO",
                                                         "SCREEN_MANAGER",
                                                         "POPUP_MANAGER",
                                                         "DRAG_AND_DROP",
                                                         "QUEST",
                                                         "UIIMAGE_PICKER",
                                                         "CAMERA_FEED",
                                                         "CORE",
                                                         "WEB_IMAGE",
                                                         "SOCIAL_NETWORK_HELPER",
                                                         "MARKET",
                                                         "ADS",
                                                         "GDPR",
                                                         "TEXT_MANAGER",
                                                         "UPGRADES_SERVER",
                                                         "APPS_FLYER",
                                                         "DEBUG_UTILS",
                                                         "MENU_MEDIATOR",
                                                         "NOTIFICATIONS",
                                                         "SAVE_DATA",
                                                         "EVERYPLAY",
                                                         "CROSS_PROMOTION",
                                                         "GAME_SETTINGS",
                                                         "MUTATION_HISTORY",
                                                         "SPECIAL_OFFER",
                                                         "XPSYSTEM",
                                                         "ECONOMY",
                                                         "THEME_MANAGER",
                                                         "NETWORK_MANAGER",
                                                         "SUBSCRIPTIONS",
                                                         "PLAYER",
                                                         "HAPTICS",
                                                         "FORCE_AB_TEST"};
    // The array is static and holds string literals, so callers may keep the reference and the
    // pointers until the program ends.
    return names;
}

// Adding an enumerator makes COUNT 43 and stops the build here, a reminder to extend the table and
// the debugger's side too. Only the size is compared, not the order or the text.
static_assert(SharedSystems::COUNT == 42, "the debugger expects 42 subsystem names");

}  // namespace TBCore
