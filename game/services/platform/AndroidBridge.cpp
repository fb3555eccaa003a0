/*
 * Holds the process-wide bridge, created as the desktop one on first use.
 */
#include "game/services/platform/AndroidBridge.h"

#include "game/services/platform/AndroidBridgeDesktop.h"

namespace TBCore {
namespace {
std::unique_ptr<AndroidBridge>& BridgeSlot() {
    static std::unique_ptr<AndroidBridge> bridge = std::make_unique<AndroidBridgeDesktop>();
    return bridge;
}
}  // namespace

AndroidBridge& AndroidBridge::Current() {
    return *BridgeSlot();
}

void AndroidBridge::SetCurrent(std::unique_ptr<AndroidBridge> bridge) {
    // Destroys the previous bridge, so a reference obtained earlier from Current must not be used
    // afterwards.
    BridgeSlot() = bridge ? std::move(bridge) : std::make_unique<AndroidBridgeDesktop>();
}

}  // namespace TBCore
