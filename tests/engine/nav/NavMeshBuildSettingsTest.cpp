/*
 * Checks how navigation build settings are read from JSON. FromJson always hands back settings and
 * reports problems through the log, under the name passed as its second argument, so the tests
 * hold a LogCapture while they call it. In these cases a field that is absent or rejected keeps
 * its default.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuildSettings.h"

using namespace engine;

TEST(NavMeshBuildSettings, ReadsFieldsOverDefaultsAndRoundTrips) {
    auto json = nlohmann::json::parse(R"({"agentRadius": 6, "agentMaxSlope": 30})");
    LogCapture log;
    NavMeshBuildSettings s = NavMeshBuildSettings::FromJson(json, "Level_1.json");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(s.agentRadius, 6.0f);
    EXPECT_EQ(s.agentMaxSlope, 30.0f);
    EXPECT_EQ(s.agentHeight, NavMeshBuildSettings{}.agentHeight);

    // Comparing the JSON of both objects covers the fields ToJson writes, without listing them
    // here.
    NavMeshBuildSettings back = NavMeshBuildSettings::FromJson(s.ToJson(), "copy");
    EXPECT_EQ(back.ToJson(), s.ToJson());
}

// A misspelt field name is only a warning; a wrong type, a value out of range or a document that
// is not an object is an error.
TEST(NavMeshBuildSettings, BadFieldsAreNamedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* field;
        LogLevel level;
    };
    const Case cases[] = {
        {R"({"agentRadius": "wide"})", "'agentRadius' must be a number", LogLevel::Error},
        {R"({"cellSize": 0})", "'cellSize' is 0", LogLevel::Error},
        {R"({"agentHeight": -3})", "'agentHeight'", LogLevel::Error},
        {R"({"agentMaxSlope": 95})", "'agentMaxSlope'", LogLevel::Error},
        {R"({"agentRaduis": 3})", "unknown navigation setting 'agentRaduis'", LogLevel::Warning},
        {R"([1, 2])", "must be a JSON object", LogLevel::Error},
    };
    const NavMeshBuildSettings defaults;
    for (const Case& c : cases) {
        // A new capture per case, so the first entry below belongs to this case and not an earlier
        // one.
        LogCapture log;
        NavMeshBuildSettings s =
            NavMeshBuildSettings::FromJson(nlohmann::json::parse(c.json), "Level_2.json");
        EXPECT_TRUE(log.Contains(c.field, c.level)) << c.json;
        ASSERT_FALSE(log.Entries().empty());
        EXPECT_EQ(log.Entries()[0].context, "Level_2.json");
        EXPECT_EQ(s.ToJson(), defaults.ToJson()) << c.json;
        std::string error;
        // Even after bad input the result must be usable as it stands.
        EXPECT_TRUE(s.Validate(error));
    }
}
