#pragma once
// The player's usage statistics: install time, boots, sessions, total play time and plays,
// kept in the "BUCKET_USE_STATS" bucket. A session runs from start-up or the last resume to the
// next pause; its time reaches the bucket at the pause and the store at the next save.
#include <chrono>
#include <cstdint>
#include <functional>

namespace TBCore {
class SaveDataManager;
}

namespace TBCore::Stats {

/// Usage statistics over the save data; without a store every read is 0 and writes are skipped.
class UseStatsManager {
public:
    static constexpr const char* TRIGGER_TYPE_SESSION_COUNT = "session_count";
    static constexpr const char* TRIGGER_TYPE_BOOT_COUNT = "boot_count";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_INSTALL = "time_since_install";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_SESSION_START = "time_since_session_start";
    static constexpr const char* TRIGGER_TYPE_TIME_SINCE_LAST_OFFER = "time_since_last_offer";

    /// Milliseconds since 1970-01-01 00:00 UTC.
    using Clock = std::function<int64_t()>;
    /// The system's UTC clock in milliseconds.
    static int64_t SystemNowMs();

    /// Starts the first session now; clock is the time source (the system clock by default).
    explicit UseStatsManager(Clock clock = SystemNowMs);

    /// Start-up bookkeeping: install time when unset, both boot counters, the install versions.
    void Initialise(SaveDataManager* saveDataManager);
    /// On pause the session's end and the total play time are stored; on resume a new session
    /// is counted and started.
    void DoOnApplicationPause(bool paused);
    /// One more play, this boot and in all.
    void RecordANewPlay();

    /// Stored total play time plus the running session's, milliseconds.
    int64_t GetAccumulativeSessionTime() const;
    /// GetAccumulativeSessionTime in whole seconds (truncated).
    int64_t GetAccumulativeSessionTimeSeconds() const;
    /// Milliseconds since the current session started.
    int64_t GetTimeSinceSessionStartTime() const;
    /// When the current session started, milliseconds since the epoch.
    int64_t GetSessionStartTime() const { return m_sessionStartTime; }
    /// When the last session ended (stored at pause), milliseconds since the epoch; 0 if never.
    int64_t GetLastSessionFinishedTimeStamp() const;
    /// Boots in all.
    int32_t GetNumberOfBoots() const;
    /// Boots of this version.
    int32_t GetNumberOfBootsThisVersion() const;
    /// Resumed sessions in all.
    int32_t GetNumberOfSessions() const;
    /// Resumed sessions of this version.
    int32_t GetNumberOfSessionsThisVersion() const;
    /// Install time, milliseconds since the epoch; 0 when unknown.
    int64_t GetInstallTime() const;
    /// Milliseconds since the install.
    int64_t GetTimeSinceInstallTime() const;
    /// True when the first installed version differs from this build's.
    bool GetHasBeenUpdated() const;
    /// Whole days of the interval from the install time to now.
    int32_t NumberOfDaysSinceInstall() const;
    /// Calendar days (in the device's local time zone) from the install date to today.
    int32_t NumberOfDaysSinceInstallIgnoringTime() const;
    /// The install time as a point in time.
    std::chrono::system_clock::time_point DateTimeSinceInstall() const;
    /// Plays recorded in all.
    int32_t GetTotalNumberOfPlays() const;
    /// Plays recorded since the program started.
    int32_t GetNumberOfPlaysThisBoot() const { return m_gamesPlayedThisBoot; }
    /// Interstitial adverts watched (written by no one in this game).
    int32_t GetInterstitialsWatched() const;

private:
    int32_t ReadInt(const char* key) const;
    int64_t ReadLong(const char* key) const;
    void WriteInt(const char* key, int32_t value);
    void WriteLong(const char* key, int64_t value);

    int32_t m_gamesPlayedThisBoot = 0;
    int64_t m_sessionStartTime = 0;
    /// False between a pause and the next resume: a second pause must not count the same
    /// session again.
    bool m_sessionRunning = true;
    Clock m_clock;
    SaveDataManager* m_saveDataManager = nullptr;  ///< owned by the start-up, outlives this
};

}  // namespace TBCore::Stats
