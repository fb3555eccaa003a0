/*
 * Keeps counters, time stamps and version strings in the save data and works out derived figures
 * from them on each call. The constructor starts the session clock, Initialise attaches the store,
 * and from then on DoOnApplicationPause closes a session on pause and opens one on resume. Until a
 * store is attached, numeric reads give 0 and writes are dropped, so Initialise has to come before
 * anything that should persist.
 */
#include "game/core/UseStatsManager.h"

#include <ctime>
#include <string>

#include "game/services/BuildInfo.h"
#include "game/services/savedata/SaveDataManager.h"

namespace TBCore::Stats {
namespace {
constexpr const char* KEY_INSTALL_TIME = "stats_install_time";
constexpr const char* KEY_BOOT_COUNT = "stats_boot_count";
constexpr const char* KEY_BOOT_COUNT_THIS_VERSION = "stats_boot_count_this_version";
constexpr const char* KEY_SESSION_COUNT = "stats_session_count";
constexpr const char* KEY_SESSION_COUNT_THIS_VERSION = "stats_session_count_this_version";
constexpr const char* KEY_SESSION_FINISHED = "stats_session_finished_time_stamp";
constexpr const char* KEY_ACCUMULATIVE_TIME = "accumulative_session_time";
constexpr const char* KEY_TOTAL_PLAYS = "total_number_of_plays";
constexpr const char* KEY_INTERSTITIALS = "interstitials_watched";
constexpr const char* KEY_CURRENT_VERSION = "current_install_version";
constexpr const char* KEY_ORIGINAL_VERSION = "original_install_version";
constexpr int64_t MS_PER_DAY = 24LL * 60 * 60 * 1000;

/// Days since 1970-01-01 of the local calendar date of a time in milliseconds.
int64_t LocalDayNumber(int64_t ms) {
    std::time_t seconds = std::time_t(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // Days from civil (proleptic Gregorian), so time-zone offsets and DST do not enter.
    int64_t y = local.tm_year + 1900;
    const int64_t m = local.tm_mon + 1, d = local.tm_mday;
    // January and February count as months of the previous year, which puts the leap day at the
    // very end of the shifted year.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years, so yoe stays within 0 to
    // 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the year counted from 1 March: 1 March gives 2 / 5 + 0 = 0, 1 January gives 1532 / 5
    // + 0 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year becomes 1969, era 4 and yoe 369, so doe is 135080 and 584388 +
    // 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}
}  // namespace

int64_t UseStatsManager::SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

UseStatsManager::UseStatsManager(Clock clock) : m_clock(std::move(clock)) {
    // This first session is timed but not counted; the session counters rise only on a resume.
    m_sessionStartTime = m_clock();
}

int32_t UseStatsManager::ReadInt(const char* key) const {
    return m_saveDataManager ? m_saveDataManager->GetInt(key, "", 0) : 0;
}
int64_t UseStatsManager::ReadLong(const char* key) const {
    return m_saveDataManager ? m_saveDataManager->GetLong(key, "", 0) : 0;
}
void UseStatsManager::WriteInt(const char* key, int32_t value) {
    if (m_saveDataManager)
        m_saveDataManager->SetInt(key, "", value);
}
void UseStatsManager::WriteLong(const char* key, int64_t value) {
    if (m_saveDataManager)
        m_saveDataManager->SetLong(key, "", value);
}

void UseStatsManager::Initialise(SaveDataManager* saveDataManager) {
    m_saveDataManager = saveDataManager;
    if (!m_saveDataManager)
        return;
    // A stored 0 means unset, so later boots keep the first install time.
    if (ReadLong(KEY_INSTALL_TIME) == 0)
        WriteLong(KEY_INSTALL_TIME, m_clock());
    WriteInt(KEY_BOOT_COUNT, ReadInt(KEY_BOOT_COUNT) + 1);
    WriteInt(KEY_BOOT_COUNT_THIS_VERSION, ReadInt(KEY_BOOT_COUNT_THIS_VERSION) + 1);
    const std::string current = m_saveDataManager->GetString(KEY_CURRENT_VERSION, "", "");
    if (current != BuildInfo::VERSION) {
        // A first install has no earlier version: its first boot is the first of this version.
        if (!current.empty()) {
            WriteInt(KEY_SESSION_COUNT_THIS_VERSION, 0);
            WriteInt(KEY_BOOT_COUNT_THIS_VERSION, 0);
        }
        m_saveDataManager->SetString(KEY_CURRENT_VERSION, "", BuildInfo::VERSION);
    }
    // Written once and kept through updates, which is what lets GetHasBeenUpdated compare it with
    // the running build.
    if (m_saveDataManager->GetString(KEY_ORIGINAL_VERSION, "", "").empty())
        m_saveDataManager->SetString(KEY_ORIGINAL_VERSION, "", BuildInfo::VERSION);
}

void UseStatsManager::DoOnApplicationPause(bool paused) {
    if (paused) {
        // The total is taken while m_sessionRunning is still true, because the getter adds the
        // running time only then. With 60000 ms stored and a 5000 ms session, 65000 is written;
        // clearing the flag afterwards keeps later reads at 65000 instead of adding the session
        // again.
        const int64_t total = GetAccumulativeSessionTime();
        WriteLong(KEY_SESSION_FINISHED, m_clock());
        WriteLong(KEY_ACCUMULATIVE_TIME, total);
        m_sessionRunning = false;
        return;
    }
    WriteInt(KEY_SESSION_COUNT, ReadInt(KEY_SESSION_COUNT) + 1);
    WriteInt(KEY_SESSION_COUNT_THIS_VERSION, ReadInt(KEY_SESSION_COUNT_THIS_VERSION) + 1);
    m_sessionStartTime = m_clock();
    m_sessionRunning = true;
}

void UseStatsManager::RecordANewPlay() {
    // Held in memory, so it rises even without a store.
    ++m_gamesPlayedThisBoot;
    WriteInt(KEY_TOTAL_PLAYS, ReadInt(KEY_TOTAL_PLAYS) + 1);
}

int64_t UseStatsManager::GetAccumulativeSessionTime() const {
    return ReadLong(KEY_ACCUMULATIVE_TIME) +
           (m_sessionRunning ? GetTimeSinceSessionStartTime() : 0);
}
int64_t UseStatsManager::GetAccumulativeSessionTimeSeconds() const {
    return GetAccumulativeSessionTime() / 1000;
}
int64_t UseStatsManager::GetTimeSinceSessionStartTime() const {
    return m_clock() - m_sessionStartTime;
}
int64_t UseStatsManager::GetLastSessionFinishedTimeStamp() const {
    return ReadLong(KEY_SESSION_FINISHED);
}
int32_t UseStatsManager::GetNumberOfBoots() const {
    return ReadInt(KEY_BOOT_COUNT);
}
int32_t UseStatsManager::GetNumberOfBootsThisVersion() const {
    return ReadInt(KEY_BOOT_COUNT_THIS_VERSION);
}
int32_t UseStatsManager::GetNumberOfSessions() const {
    return ReadInt(KEY_SESSION_COUNT);
}
int32_t UseStatsManager::GetNumberOfSessionsThisVersion() const {
    return ReadInt(KEY_SESSION_COUNT_THIS_VERSION);
}
int64_t UseStatsManager::GetInstallTime() const {
    return ReadLong(KEY_INSTALL_TIME);
}
int64_t UseStatsManager::GetTimeSinceInstallTime() const {
    return m_clock() - GetInstallTime();
}

bool UseStatsManager::GetHasBeenUpdated() const {
    if (!m_saveDataManager)
        return false;
    return m_saveDataManager->GetString(KEY_ORIGINAL_VERSION, "", "") != BuildInfo::VERSION;
}

int32_t UseStatsManager::NumberOfDaysSinceInstall() const {
    // Counts full 24-hour spans: an install at 23:00 seen at 01:00 the next day gives 0.
    return int32_t(GetTimeSinceInstallTime() / MS_PER_DAY);
}

int32_t UseStatsManager::NumberOfDaysSinceInstallIgnoringTime() const {
    // Compares calendar dates only, so the same 23:00 to 01:00 case gives 1.
    return int32_t(LocalDayNumber(m_clock()) - LocalDayNumber(GetInstallTime()));
}

std::chrono::system_clock::time_point UseStatsManager::DateTimeSinceInstall() const {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(GetInstallTime()));
}

int32_t UseStatsManager::GetTotalNumberOfPlays() const {
    return ReadInt(KEY_TOTAL_PLAYS);
}
int32_t UseStatsManager::GetInterstitialsWatched() const {
    return ReadInt(KEY_INTERSTITIALS);
}

}  // namespace TBCore::Stats
