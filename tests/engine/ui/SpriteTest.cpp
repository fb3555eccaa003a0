/*
 * Loads sprites from a temporary assets folder and checks their pixels, the sharing of repeated
 * loads, the error messages and the copying of images that show them. The fixture writes one valid
 * PNG and one fake, then points the global assets root at the folder for the length of a test.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "LoadedAsset.h"
#include "UITestBed.h"
#include "engine/core/Assets.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {
// A 2×1 PNG: an opaque red pixel and a half-transparent blue one.
const unsigned char TWO_PIXELS[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
}  // namespace

// The assets root outlives a test, so the old value is kept here and put back afterwards;
// otherwise later tests would look in a deleted folder.
class SpriteTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        m_dir =
            std::filesystem::temp_directory_path() / ("stilt_sprite_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "ui");
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // a test loads them.
        std::ofstream(m_dir / "ui/dots.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(TWO_PIXELS), sizeof(TWO_PIXELS));
        // This file exists but cannot be decoded, which separates bad content from a missing file.
        std::ofstream(m_dir / "ui/notes.png") << "not a picture";
        m_oldRoot = Assets::Root();
        Assets::SetRoot(m_dir.string());
    }
    void TearDown() override {
        Assets::SetRoot(m_oldRoot);
        std::filesystem::remove_all(m_dir);
        UITest::TearDown();
    }
    std::filesystem::path m_dir;
    std::string m_oldRoot;
};

TEST_F(SpriteTest, LoadsPngsFromTheAssetsFolderOnce) {
    std::shared_ptr<Sprite> sprite = MustLoad(Sprite::LoadAsset("ui/dots.png"));
    ASSERT_TRUE(sprite);
    ASSERT_EQ(sprite->Texture()->width, 2);
    ASSERT_EQ(sprite->Texture()->height, 1);
    // Four bytes per pixel, with colour not multiplied by alpha: the blue pixel keeps 255 beside
    // its alpha of 128.
    EXPECT_EQ(sprite->Texture()->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    // Compares pointers, so the second load must return the very same sprite and not an equal one.
    EXPECT_EQ(MustLoad(Sprite::LoadAsset("ui/dots.png")), sprite);
    EXPECT_EQ(sprite->PixelSize(), Vector2(2, 1));

    struct Bad {
        const char* path;
        const char* message;
    };
    for (const Bad& bad :
         {Bad{"ui/missing.png", "cannot read image"}, Bad{"ui/notes.png", "cannot read image"},
          Bad{"../outside.png", "relative to the assets folder"}}) {
        Result<std::shared_ptr<Sprite>> loaded = Sprite::LoadAsset(bad.path);
        EXPECT_FALSE(loaded) << bad.path;
        EXPECT_NE(loaded.Error().find(bad.message), std::string::npos) << loaded.Error();
    }
}

TEST_F(SpriteTest, ImagesCopyWithTheirSpriteFromFileOrCode) {
    Canvas* canvas = MakeCanvas();
    auto made = std::make_shared<Image2D>();
    made->width = made->height = 1;
    // One pixel needs exactly 1 × 1 × 4 bytes.
    made->rgba = {10, 20, 30, 255};
    std::shared_ptr<Sprite> generated = Sprite::FromImage(made);
    std::shared_ptr<Sprite> fromFile = MustLoad(Sprite::LoadAsset("ui/dots.png"));
    for (const std::shared_ptr<Sprite>& sprite : {generated, fromFile}) {
        GameObject* go = MakeElement("Icon", canvas->GetTransform(), {0, 0}, {0, 0}, {10, 10});
        go->AddComponent<Image>()->SetSprite(sprite);
        GameObject* copy = Instantiate(go);
        // The copy must share the sprite object, whether it came from a file or has no path to be
        // loaded from again.
        EXPECT_EQ(copy->GetComponent<Image>()->GetSprite(), sprite);
    }
}
