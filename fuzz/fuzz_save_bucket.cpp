// Any stored text read as a save-data bucket: the document, its Base64 data, the gzip stream and
// the table inside. Reading must never crash, hang or leak, and what is read back saves and reads
// again to the same table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "game/services/savedata/Base64.h"
#include "game/services/savedata/BucketAudio.h"
#include "game/services/savedata/Gzip.h"
#include "game/services/savedata/SaveDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetInfoEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture log;  // a broken entry is reported, not printed

    // The pieces one by one.
    if (auto value = TBCore::SaveDataJson::Parse(text)) {
        auto again = TBCore::SaveDataJson::Parse(TBCore::SaveDataJson::Serialize(*value));
        if (!again || !(*again == *value)) __builtin_trap();  // a save that reads back otherwise
    }
    if (auto bytes = TBCore::Base64::Decode(text))
        if (TBCore::Base64::Decode(TBCore::Base64::Encode(*bytes)) != bytes) __builtin_trap();
    (void)TBCore::Gzip::Decompress(text);

    // The whole bucket reader, as the game meets a stored entry.
    auto store = engine::PreferencesStore::CreateInMemory();
    TBCore::BucketAudio bucket;
    store->Set(bucket.GetBucketKey(), text);
    bucket.LoadFromDisk(*store);
    return 0;
}
