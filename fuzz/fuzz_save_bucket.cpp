// Any stored text read as a save-data bucket: the document, its Base64 data, the gzip stream and
// the table inside. Reading must never crash, hang or leak, and what is read back saves and reads
// again to the same table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PreferencesStore.h"
#include "game/services/savedata/Base64.h"
#include "game/services/savedata/BucketAudio.h"
#include "game/services/savedata/Gzip.h"
#include "game/services/savedata/SaveDataJson.h"

namespace {

using TBCore::SaveValue;

// True when saved reads back as what was read: the same table, except that a whole float may
// come back as an integer of its value (whole floats are saved without a decimal point, and
// float reads accept integers).
bool SameAfterSave(const SaveValue& read, const SaveValue& saved) {
    if (const float* f = read.As<float>()) {
        if (const int32_t* i = saved.As<int32_t>())
            return double(*f) == double(*i);
        if (const int64_t* l = saved.As<int64_t>())
            return double(*f) == double(*l);
    }
    if (const SaveValue::List* a = read.As<SaveValue::List>()) {
        const SaveValue::List* b = saved.As<SaveValue::List>();
        if (!b || a->size() != b->size())
            return false;
        for (size_t i = 0; i < a->size(); ++i)
            if (!SameAfterSave((*a)[i], (*b)[i]))
                return false;
        return true;
    }
    if (const SaveValue::Object* a = read.As<SaveValue::Object>()) {
        const SaveValue::Object* b = saved.As<SaveValue::Object>();
        if (!b || a->size() != b->size())
            return false;
        for (auto ia = a->begin(), ib = b->begin(); ia != a->end(); ++ia, ++ib)
            if (ia->first != ib->first || !SameAfterSave(ia->second, ib->second))
                return false;
        return true;
    }
    return read == saved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetInfoEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture log;  // a broken entry is reported, not printed

    // The pieces one by one.
    if (auto value = TBCore::SaveDataJson::Parse(text)) {
        auto again = TBCore::SaveDataJson::Parse(TBCore::SaveDataJson::Serialize(*value));
        if (!again || !SameAfterSave(*value, *again))
            __builtin_trap();  // a save that reads back otherwise
    }
    if (auto bytes = TBCore::Base64::Decode(text))
        if (TBCore::Base64::Decode(TBCore::Base64::Encode(*bytes)) != bytes)
            __builtin_trap();
    (void)TBCore::Gzip::Decompress(text);

    // The whole bucket reader, as the game meets a stored entry.
    auto store = engine::PreferencesStore::CreateInMemory();
    TBCore::BucketAudio bucket;
    store->Set(bucket.GetBucketKey(), text);
    bucket.LoadFromDisk(*store);
    return 0;
}
