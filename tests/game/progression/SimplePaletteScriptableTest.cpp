#include <gtest/gtest.h>

#include "AssetFolderTest.h"
#include "game/progression/SimplePaletteScriptable.h"

using TBGameplay::SimplePaletteScriptable;

class PaletteAssetTest : public AssetFolderTest {};

TEST_F(PaletteAssetTest, LoadsOnceAndNamesABrokenFile) {
    Write("data/Sunny.json", R"({"sky": "#88ccff"})");
    Write("data/Broken.json", "{ not json");
    Write("data/List.json", "[1, 2]");
    std::string error;
    auto sunny = SimplePaletteScriptable::LoadAsset("data/Sunny.json", error);
    ASSERT_NE(sunny, nullptr) << error;
    EXPECT_EQ(sunny->Document()["sky"], "#88ccff");
    EXPECT_EQ(SimplePaletteScriptable::LoadAsset("data/Sunny.json", error), sunny) << "shared";
    for (const char* bad : {"data/Broken.json", "data/List.json", "data/Missing.json"}) {
        error.clear();
        EXPECT_EQ(SimplePaletteScriptable::LoadAsset(bad, error), nullptr);
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}
