/*
 * Passes typed save-data calls on to the save data manager and covers for it when there is none.
 * Reads then return the caller's default without logging, while the setters ask Store first and
 * drop the value. The setters only hand values over; none of them calls Save, so a caller that
 * needs the data written follows them with SaveBucketData.
 */
#include "game/services/CoreAccess.h"

namespace TBCore {

// Stores nothing itself: it is the gate each setter passes before dereferencing the manager,
// including the list and map templates in the header. The log names the bucket key but not the sub
// key.
bool CoreAccess::Store(const std::string& bucketKey) const {
    if (m_saveDataManager)
        return true;
    engine::Log::Error("there is no save data yet; the value was not stored", bucketKey);
    return false;
}

int32_t CoreAccess::GetInt(const std::string& bucketKey, int32_t defaultValue,
                           const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetInt(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetInt(const std::string& bucketKey, int32_t value, const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetInt(bucketKey, subKey, value);
}
int64_t CoreAccess::GetLong(const std::string& bucketKey, int64_t defaultValue,
                            const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetLong(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetLong(const std::string& bucketKey, int64_t value, const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetLong(bucketKey, subKey, value);
}
std::string CoreAccess::GetString(const std::string& bucketKey, const std::string& defaultValue,
                                  const std::string& subKey) const {
    // The argument order changes here: callers give the default before subKey, the manager takes
    // it after. Both are strings, so swapping them would still compile but look up the wrong key.
    return m_saveDataManager ? m_saveDataManager->GetString(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetString(const std::string& bucketKey, const std::string& value,
                           const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetString(bucketKey, subKey, value);
}
bool CoreAccess::GetBool(const std::string& bucketKey, bool defaultValue,
                         const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetBool(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetBool(const std::string& bucketKey, bool value, const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetBool(bucketKey, subKey, value);
}
float CoreAccess::GetFloat(const std::string& bucketKey, float defaultValue,
                           const std::string& subKey) const {
    return m_saveDataManager ? m_saveDataManager->GetFloat(bucketKey, subKey, defaultValue)
                             : defaultValue;
}
void CoreAccess::SetFloat(const std::string& bucketKey, float value, const std::string& subKey) {
    if (Store(bucketKey))
        m_saveDataManager->SetFloat(bucketKey, subKey, value);
}
// Without a manager there is nothing to remove, so this returns silently instead of logging as the
// setters do.
void CoreAccess::DeleteKey(const std::string& bucketKey, const std::string& subKey) {
    if (m_saveDataManager)
        m_saveDataManager->DeleteKey(bucketKey, subKey);
}
void CoreAccess::SaveBucketData() {
    if (m_saveDataManager)
        m_saveDataManager->Save();
}

}  // namespace TBCore
