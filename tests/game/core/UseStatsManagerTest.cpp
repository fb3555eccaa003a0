/*
 * Runs the usage statistics on a hand-set millisecond clock and in-memory preferences, so that
 * counts and durations can be compared exactly. Each Boot plays one start of the program, and a
 * later Boot over the same preferences knows only what an earlier one saved. Within a boot, a
 * pause ends the session and adds its length to a stored total, and a resume opens and counts the
 * next session. Tests let time pass by changing the variable that the clock callback reads.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/storage/PreferencesStore.h"
#include "game/core/UseStatsManager.h"
#include "game/services/savedata/SaveDataManager.h"

using namespace TBCore;
using engine::PlayerPrefs;
using TBCore::Stats::UseStatsManager;

namespace {

constexpr int64_t START = 1767225600000;  // 2026-01-01 00:00 UTC

/// A start of the program: a fresh save-data store and statistics over the same preferences.
struct Boot {
    // The clock keeps a reference, so later changes to the caller's variable are seen at once, and
    // that variable must outlive the Boot. The save data is initialised first because the
    // statistics read and update their counters in it as they start.
    explicit Boot(int64_t& now) : stats([&now] { return now; }) {
        saveData.Initialise(nullptr);
        stats.Initialise(&saveData);
    }
    // Declared before the statistics and therefore destroyed after them, since they are handed a
    // pointer to it.
    SaveDataManager saveData;
    UseStatsManager stats;
};

class UseStats : public testing::Test {
protected:
    // A new store for each test, shared by all the boots within that test.
    void SetUp() override { PlayerPrefs::SetStore(engine::PreferencesStore::CreateInMemory()); }
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
    int64_t m_now = START;
};

// Turns a local wall-clock time into epoch milliseconds. The C fields count years from 1900 and
// months from 0, so March 2026 becomes 126 and 2, and -1 lets the library work out daylight
// saving. The cast comes before the multiplication so that the product is computed in 64 bits.
int64_t LocalMs(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return int64_t(std::mktime(&t)) * 1000;
}

}  // namespace

TEST_F(UseStats, FirstStartRecordsInstallBootsAndVersions) {
    Boot boot(m_now);
    EXPECT_EQ(boot.stats.GetInstallTime(), START);
    EXPECT_EQ(boot.saveData.GetString("stats_install_time", "", ""),
              std::to_string(START));  // as text
    EXPECT_EQ(boot.stats.GetNumberOfBoots(), 1);
    EXPECT_EQ(boot.stats.GetNumberOfBootsThisVersion(), 1);
    EXPECT_EQ(boot.saveData.GetInt("stats_boot_count", "", 0), 1);
    EXPECT_EQ(boot.saveData.GetString("current_install_version", "", ""), "0.0.1.0");
    EXPECT_EQ(boot.saveData.GetString("original_install_version", "", ""), "0.0.1.0");
    EXPECT_FALSE(boot.stats.GetHasBeenUpdated());
    // The session opened by the start has a start time but is not counted; the counter moves on a
    // resume.
    EXPECT_EQ(boot.stats.GetNumberOfSessions(), 0);
    EXPECT_EQ(boot.stats.GetSessionStartTime(), START);
}

TEST_F(UseStats, TwoStartsAndAPauseNinetySecondsIn) {
    {
        // The inner scope ends this boot before the next begins, so nothing but saved data can
        // carry over.
        Boot first(m_now);
        first.stats.RecordANewPlay();
        m_now += 30000;
        first.stats.DoOnApplicationPause(true);
        first.saveData.DoOnApplicationPause(true);  // the bootstrap tells both; this one saves
    }
    m_now = START + 3600000;
    Boot second(m_now);
    EXPECT_EQ(second.stats.GetNumberOfBoots(), 2);
    EXPECT_EQ(second.stats.GetNumberOfBootsThisVersion(), 2);
    EXPECT_EQ(second.stats.GetInstallTime(), START);  // kept from the first start
    EXPECT_EQ(second.stats.GetTotalNumberOfPlays(), 1);
    EXPECT_EQ(second.stats.GetNumberOfPlaysThisBoot(), 0);
    EXPECT_EQ(second.stats.GetLastSessionFinishedTimeStamp(), START + 30000);

    EXPECT_EQ(second.saveData.GetLong("accumulative_session_time", "", 0),
              30000);  // the first session

    // With 10000 ms stored before, a pause 90 s into the session stores 100000 ms.
    second.saveData.SetLong("accumulative_session_time", "", 10000);
    m_now += 90000;
    // A running session is added to the stored total on reading: 10000 + 90000 = 100000. The pause
    // then writes that same sum.
    EXPECT_EQ(second.stats.GetAccumulativeSessionTime(), 100000);
    second.stats.DoOnApplicationPause(true);
    EXPECT_EQ(second.saveData.GetString("accumulative_session_time", "", ""), "100000");
    EXPECT_EQ(second.stats.GetLastSessionFinishedTimeStamp(), m_now);

    // While paused the ended session is not counted again, even by a second pause.
    m_now += 5000;
    EXPECT_EQ(second.stats.GetAccumulativeSessionTime(), 100000);
    second.stats.DoOnApplicationPause(true);
    EXPECT_EQ(second.stats.GetAccumulativeSessionTime(), 100000);

    second.stats.DoOnApplicationPause(false);
    EXPECT_EQ(second.stats.GetNumberOfSessions(), 1);
    EXPECT_EQ(second.stats.GetNumberOfSessionsThisVersion(), 1);
    // The new session starts at the resume, so the 5000 ms spent paused are never added.
    EXPECT_EQ(second.stats.GetSessionStartTime(), m_now);
    m_now += 1999;
    EXPECT_EQ(second.stats.GetTimeSinceSessionStartTime(), 1999);
    // 100000 stored plus 1999 running gives 101999 ms; rounding would have made it 102.
    EXPECT_EQ(second.stats.GetAccumulativeSessionTimeSeconds(), 101);  // 101999 ms, truncated
}

TEST_F(UseStats, ANewVersionResetsThePerVersionCountersAfterCounting) {
    {
        // Leaves behind the preferences of an older version. The save is needed because the Boot
        // below reads them through a manager of its own.
        SaveDataManager saveData;
        saveData.Initialise(nullptr);
        saveData.SetString("current_install_version", "", "0.0.0.9");
        saveData.SetString("original_install_version", "", "0.0.0.9");
        saveData.SetInt("stats_boot_count", "", 4);
        saveData.SetInt("stats_boot_count_this_version", "", 4);
        saveData.SetInt("stats_session_count_this_version", "", 6);
        saveData.Save();
    }
    Boot boot(m_now);
    EXPECT_EQ(boot.stats.GetNumberOfBoots(), 5);
    // The total goes from 4 to 5, but this counter is raised and then cleared, so the first boot
    // of an updated version reads 0, whereas a fresh install reads 1.
    EXPECT_EQ(boot.stats.GetNumberOfBootsThisVersion(), 0);
    EXPECT_EQ(boot.stats.GetNumberOfSessionsThisVersion(), 0);
    EXPECT_EQ(boot.saveData.GetString("current_install_version", "", ""), "0.0.1.0");
    EXPECT_EQ(boot.saveData.GetString("original_install_version", "", ""), "0.0.0.9");
    EXPECT_TRUE(boot.stats.GetHasBeenUpdated());
}

TEST_F(UseStats, DaysSinceInstallByIntervalAndByCalendarDate) {
    const int64_t installed = LocalMs(2026, 3, 9, 23, 59);
    m_now = installed;
    Boot boot(m_now);
    // Two minutes later but past midnight: no full 24 hours have gone by, yet the calendar date is
    // one further on.
    m_now = LocalMs(2026, 3, 10, 0, 1);
    EXPECT_EQ(boot.stats.NumberOfDaysSinceInstall(), 0);
    EXPECT_EQ(boot.stats.NumberOfDaysSinceInstallIgnoringTime(), 1);
    // 2 days, 23 hours and 59 minutes after the install: two whole days, but three date changes.
    m_now = LocalMs(2026, 3, 12, 23, 58);
    EXPECT_EQ(boot.stats.NumberOfDaysSinceInstall(), 2);
    EXPECT_EQ(boot.stats.NumberOfDaysSinceInstallIgnoringTime(), 3);
    EXPECT_EQ(boot.stats.DateTimeSinceInstall().time_since_epoch(),
              std::chrono::milliseconds(installed));
}

TEST_F(UseStats, WithoutAStoreReadsAreZeroAndNothingIsWritten) {
    UseStatsManager stats([this] { return m_now; });
    stats.Initialise(nullptr);
    stats.DoOnApplicationPause(true);
    stats.DoOnApplicationPause(false);
    stats.RecordANewPlay();
    EXPECT_EQ(stats.GetNumberOfBoots(), 0);
    EXPECT_EQ(stats.GetNumberOfSessions(), 0);
    EXPECT_EQ(stats.GetTotalNumberOfPlays(), 0);
    // Plays of this boot are held in memory, so they count even without a store, while the stored
    // total stays 0.
    EXPECT_EQ(stats.GetNumberOfPlaysThisBoot(), 1);
    EXPECT_TRUE(PlayerPrefs::Store().All().empty());
}
