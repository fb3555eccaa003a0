#include "game/core/Permission.h"

#include <algorithm>

#include "engine/core/ResetHooks.h"

namespace TBCore {
namespace {
// Being a function-local static, the back-end is created on first use, even if that happens during
// static initialisation.
std::unique_ptr<Permission>& Slot() {
    static std::unique_ptr<Permission> platform = std::make_unique<PermissionDesktop>();
    return platform;
}
}  // namespace

bool Permission::HasUserAuthorizedPermission(const std::string& permission) {
    return Slot()->IsGranted(permission);
}
void Permission::RequestUserPermission(const std::string& permission) {
    Slot()->Request(permission);
}
Permission& Permission::Current() {
    return *Slot();
}
void Permission::SetCurrent(std::unique_ptr<Permission> platform) {
    // The previous back-end is destroyed here, so references obtained from Current() must not be
    // kept across this call.
    Slot() = platform ? std::move(platform) : std::make_unique<PermissionDesktop>();
}

bool PermissionDesktop::IsGranted(const std::string& permission) {
    return std::find(m_denied.begin(), m_denied.end(), permission) == m_denied.end();
}
void PermissionDesktop::Request(const std::string& permission) {
    m_requests.push_back(permission);
}

}  // namespace TBCore

// Back to the desktop stand-in with the engine (a second run in one process meets no bridge the
// first one set).
ENGINE_REGISTER_RESET(Permission, [] { TBCore::Permission::SetCurrent(nullptr); });
