/*
 * Loads palettes from JSON files written to a test folder, and checks that a good file is shared
 * between loads while a bad one gives an error naming its path.
 */
#include <gtest/gtest.h>

#include "AssetFolderTest.h"
#include "LoadedAsset.h"
#include "game/progression/SimplePaletteScriptable.h"

using TBGameplay::SimplePaletteScriptable;

class PaletteAssetTest : public AssetFolderTest {};

TEST_F(PaletteAssetTest, LoadsOnceAndNamesABrokenFile) {
    Write("data/Sunny.json", R"({"sky": "#88ccff"})");
    Write("data/Broken.json", "{ not json");
    Write("data/List.json", "[1, 2]");
    auto sunny = MustLoad(SimplePaletteScriptable::LoadAsset("data/Sunny.json"));
    ASSERT_NE(sunny, nullptr);
    EXPECT_EQ(sunny->Document()["sky"], "#88ccff");
    EXPECT_EQ(MustLoad(SimplePaletteScriptable::LoadAsset("data/Sunny.json")), sunny) << "shared";
    // The three failures differ: text that does not parse, valid JSON with a list at its root, and
    // no file.
    for (const char* bad : {"data/Broken.json", "data/List.json", "data/Missing.json"}) {
        auto loaded = SimplePaletteScriptable::LoadAsset(bad);
        EXPECT_FALSE(loaded);
        EXPECT_NE(loaded.Error().find(bad), std::string::npos) << loaded.Error();
    }
}
