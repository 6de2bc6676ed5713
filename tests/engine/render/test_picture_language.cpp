// Pictures with words: the version in the device language ("lang/<code>/<path>") is drawn when
// there is one, the picture itself otherwise, and a change of language is seen at the next lookup.
#include <string>

#include "RenderFixture.h"
#include "engine/app/Language.h"
#include "engine/render/Sprite.h"

namespace {

using rendertest::RenderTest;

class PictureLanguage : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The sizes tell the versions apart.
        writeSolid("SceneGameUI/buy.png", 100, 24, {255, 255, 255, 255});
        writeSolid("lang/ko/SceneGameUI/buy.png", 101, 24, {255, 255, 255, 255});
        writeSolid("lang/ja/SceneGameUI/buy.png", 102, 24, {255, 255, 255, 255});
        writeSolid("SceneGameUI/tent.png", 50, 50, {255, 255, 255, 255});
    }
    void TearDown() override {
        engine::setLanguageOverride("");
        RenderTest::TearDown();
    }
    static int widthOf(const std::string& picture) {
        engine::Texture* t = engine::TextureCache::getInstance()->addImage(picture);
        return t ? int(t->getContentSize().width) : -1;
    }
};

TEST_F(PictureLanguage, TheDeviceLanguagePicksTheVersionAndEnglishIsTheFallback) {
    struct Case {
        const char* language;
        int buyWidth;
    };
    for (const Case& c : {Case{"ko_KR.UTF-8", 101}, Case{"ja", 102}, Case{"en_US", 100}, Case{"de", 100},
                          Case{"ko", 101}}) {
        engine::setLanguageOverride(c.language);
        EXPECT_EQ(widthOf("SceneGameUI/buy.png"), c.buyWidth) << c.language;
        // A picture without words has no versions: the same file in every language.
        EXPECT_EQ(widthOf("SceneGameUI/tent.png"), 50) << c.language;
    }
}

TEST_F(PictureLanguage, ASpriteShowsTheVersionAndAMissingVersionFallsBack) {
    engine::setLanguageOverride("ja");
    engine::Ptr<engine::Sprite> sprite = engine::Sprite::create("SceneGameUI/buy.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize().width, 102);
    // A language whose version is missing falls back to the picture itself, not to nothing.
    std::filesystem::remove(dir / "lang/ko/SceneGameUI/buy.png");
    engine::setLanguageOverride("ko");
    EXPECT_EQ(widthOf("SceneGameUI/buy.png"), 100);
    for (const std::string& line : rendertest::logLines()) EXPECT_EQ(line.find("not found"), std::string::npos) << line;
}

}  // namespace
