#pragma once
// The platform's runtime permissions. Phones ask the player; the desktop has no such thing:
// PermissionDesktop reports every permission as granted and records any request made.
#include <memory>
#include <string>
#include <vector>

namespace TBCore {

/// Runtime permission queries and requests, through the current platform back-end.
class Permission {
public:
    /// Android's permission to write shared storage.
    static constexpr const char* EXTERNAL_STORAGE_WRITE =
        "android.permission.WRITE_EXTERNAL_STORAGE";

    virtual ~Permission() = default;
    /// True when the player has granted the permission.
    virtual bool IsGranted(const std::string& permission) = 0;
    /// Asks the player for the permission (the answer comes later, through IsGranted).
    virtual void Request(const std::string& permission) = 0;

    /// True when the current platform reports the permission as granted.
    static bool HasUserAuthorizedPermission(const std::string& permission);
    /// Asks the current platform to request the permission from the player.
    static void RequestUserPermission(const std::string& permission);
    /// The back-end in use (the desktop one unless another was set).
    static Permission& Current();
    /// Replaces the back-end; nullptr restores a fresh desktop one.
    static void SetCurrent(std::unique_ptr<Permission> platform);
};

/// Desktop permissions: all granted, requests recorded.
class PermissionDesktop : public Permission {
public:
    /// Permissions reported as not granted (none by default).
    std::vector<std::string> m_denied;
    /// Every request made, in order.
    std::vector<std::string> m_requests;

    bool IsGranted(const std::string& permission) override;
    void Request(const std::string& permission) override;
};

}  // namespace TBCore
