#include "app/PrefsSetup.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/platform/PreferencesStore.h"

using namespace engine;

bool SetUpPreferences(const Options& o) {
    if (!o.prefsFile.empty()) {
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
    for (const auto& [key, value] : store->All())
        std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
    std::cout << out.dump() << std::endl;
    return 0;
}
