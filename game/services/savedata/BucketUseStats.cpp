/*
 * Claims the usage-statistics keys, such as boot and session counts, for this bucket through
 * RegisterKey.
 */
#include "game/services/savedata/BucketUseStats.h"

namespace TBCore {

void BucketUseStats::AddKeys(std::map<std::string, BucketBase*>& keyBucketDict) {
    // Saved tables are keyed by names built from these, so renaming one would strand values
    // already stored under the old name.
    for (const char* key : {
             "stats_boot_count",
             "stats_boot_count_this_version",
             "stats_session_count",
             "stats_session_count_this_version",
             "stats_install_time",
             "stats_session_finished_time_stamp",
             "accumulative_session_time",
             "total_number_of_plays",
             "interstitials_watched",
             "current_install_version",
             "original_install_version",
         })
        RegisterKey(keyBucketDict, key);
}

}  // namespace TBCore
