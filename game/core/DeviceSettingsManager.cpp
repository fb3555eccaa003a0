/*
 * Derives language and region from the POSIX locale variables of the environment, read anew on
 * each call, and passes the storage question to Permission.
 */
#include "game/core/DeviceSettingsManager.h"

#include <cstdlib>

#include "game/core/Permission.h"

namespace TBCore {
namespace {
/// The locale name ("en_GB.UTF-8") the way POSIX picks it: LC_ALL, LC_MESSAGES, then LANG.
std::string LocaleName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset, so the next one is tried.
        if (v && v[0])
            return v;
    }
    return "";
}
}  // namespace

std::string DeviceSettingsManager::GetLanguageCode() const {
    std::string locale = LocaleName();
    std::string language = locale.substr(0, locale.find_first_of("_.@"));
    // "C.UTF-8" is cut to "C", which names no language, so it becomes "en".
    if (language.size() < 2 || language == "C" || language == "POSIX")
        return "en";
    return language;
}

std::string DeviceSettingsManager::GetRegion() const {
    std::string locale = LocaleName();
    size_t underscore = locale.find('_');
    if (underscore == std::string::npos)
        return "";
    // For "en_GB.UTF-8" the underscore is at 2 and the dot at 5, giving two characters from 3:
    // "GB". With no suffix the count is huge and substr stops at the end.
    return locale.substr(underscore + 1, locale.find_first_of(".@", underscore) - underscore - 1);
}

bool DeviceSettingsManager::HasStoragePermission() const {
    return Permission::HasUserAuthorizedPermission(Permission::EXTERNAL_STORAGE_WRITE);
}

}  // namespace TBCore

ENGINE_REGISTER_COMPONENT_NAMED(TBCore::DeviceSettingsManager, DeviceSettingsManager);
