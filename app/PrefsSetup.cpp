#include "app/PrefsSetup.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/storage/PreferencesStore.h"
#include "game/services/savedata/Base64.h"
#include "game/services/savedata/Gzip.h"

using namespace engine;

namespace {
/// True when the file is empty or begins as every SQLite database does: a damaged store of
/// ours may be set aside and replaced, anything else (a text file named by mistake) may not.
bool MayBeAStore(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return true;  // missing (created) or unreachable (said by the store)
    static constexpr char MAGIC[] = "SQLite format 3";  // and its terminating zero
    char head[sizeof MAGIC] = {};
    in.read(head, sizeof head);
    return in.gcount() == 0 || (in.gcount() == std::streamsize(sizeof head) &&
                                std::memcmp(head, MAGIC, sizeof head) == 0);
}
}  // namespace

bool SetUpPreferences(const Options& o) {
    if (!o.prefsFile.empty()) {
        if (!MayBeAStore(o.prefsFile)) {
            std::fprintf(stderr,
                         "stiltstride: --prefs %s: not a preferences store (not an SQLite "
                         "database); it is left as it is\n",
                         o.prefsFile.c_str());
            return false;
        }
        auto store = PreferencesStore::OpenFile(o.prefsFile);
        // A file named on the command line that is another program's database is refused
        // outright rather than played beside (and never converted).
        if (store->Problem().starts_with("not a preferences store")) {
            std::fprintf(stderr, "stiltstride: --prefs %s: %s\n", o.prefsFile.c_str(),
                         store->Problem().c_str());
            return false;
        }
        PlayerPrefs::SetStore(std::move(store));
    } else if (o.headless || !o.screenshot.empty()) {
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    } else {
        std::string path = PreferencesStore::DefaultPath();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        PlayerPrefs::SetStore(PreferencesStore::OpenFile(path));
    }
    return true;
}

namespace {
/// The table a save-data bucket entry holds, read as the game reads it, or nothing when the
/// text is no JSON object. A bucket whose "compressed" is true holds in "data" Base64 of a gzip
/// stream of the table's JSON; one without "compressed" (written before compression existed)
/// or with it false is the table itself. Undecodable data is described, not hidden.
std::optional<nlohmann::json> DecodedBucket(const std::string& text) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    const auto compressed = doc.find("compressed");
    if (compressed == doc.end() || *compressed == false)
        return doc;
    if (*compressed != true)
        return nlohmann::json("(unreadable: \"compressed\" is not true or false)");
    if (!doc["data"].is_string())
        return nlohmann::json("(unreadable: \"data\" is not text)");
    std::optional<std::string> zipped = TBCore::Base64::Decode(doc["data"].get<std::string>());
    if (!zipped)
        return nlohmann::json("(unreadable: \"data\" is not valid Base64)");
    engine::Result<std::string> table = TBCore::Gzip::Decompress(*zipped);
    if (!table)
        return nlohmann::json("(unreadable: " + table.Error() + ")");
    nlohmann::json decoded = nlohmann::json::parse(*table, nullptr, false);
    if (decoded.is_discarded())
        return nlohmann::json(*table);  // the game's own JSON dialect: shown as stored
    return decoded;
}
}  // namespace

int PrintPreferences(const Options& o) {
    // Read-only: listing a store never creates, converts or moves anything.
    std::string error;
    auto store = PreferencesStore::OpenReadOnly(o.prefsFile, error);
    if (!store) {
        std::fprintf(stderr, "stiltstride: --print-prefs: cannot read %s: %s\n",
                     o.prefsFile.c_str(), error.c_str());
        return 1;
    }
    nlohmann::json out = nlohmann::json::object();
    nlohmann::json buckets = nlohmann::json::object();
    for (const auto& entry : store->All()) {
        // Named copies: not every compiler lets a lambda capture a structured binding.
        const std::string& key = entry.first;
        const PrefValue& value = entry.second;
        std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
        if (const std::string* text = std::get_if<std::string>(&value))
            if (std::optional<nlohmann::json> table = DecodedBucket(*text))
                buckets[key] = std::move(*table);
    }
    // Each bucket's table as it reads once decoded, beside the stored (compressed) entries.
    out[DECODED_BUCKETS_KEY] = std::move(buckets);
    std::cout << out.dump() << std::endl;
    return 0;
}
