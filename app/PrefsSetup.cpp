#include "app/PrefsSetup.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/platform/PreferencesStore.h"

using namespace engine;

void SetUpPreferences(const Options& o) {
    if (!o.prefsFile.empty()) {
        PlayerPrefs::SetStore(PreferencesStore::OpenFile(o.prefsFile));
    } else if (o.headless || !o.screenshot.empty()) {
        PlayerPrefs::SetStore(PreferencesStore::CreateInMemory());
    } else {
        std::string path = PreferencesStore::DefaultPath();
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        PlayerPrefs::SetStore(PreferencesStore::OpenFile(path));
    }
}

int PrintPreferences(const Options& o) {
    if (!std::filesystem::exists(o.prefsFile)) {
        std::fprintf(stderr, "stiltstride: --prefs: no such file: %s\n", o.prefsFile.c_str());
        return 1;
    }
    auto store = PreferencesStore::OpenFile(o.prefsFile);
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : store->All()) {
        const std::string& key = entry.first;  // a named copy: lambdas cannot capture bindings everywhere
        std::visit([&out, &key](const auto& v) { out[key] = v; }, entry.second);
    }
    std::cout << out.dump() << std::endl;
    return 0;
}
