/*
 * Makes sprites from picture files and from raw bytes and checks size, texture sharing, refusals
 * and pixel format. Files go through the shared TextureCache, so a second sprite of the same file
 * gets the same texture; the header gives the size at once, and damage further on may come to
 * light later. Raw bytes are judged at once by createWithImageData. Log lines collect during a
 * test, so a test that counts them per case clears the list first.
 */
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/render/Sprite.h"

using namespace engine;
using rendertest::Rgba;

namespace {

class SpriteTest : public rendertest::RenderTest {
protected:
    // A file that cannot be opened gives an empty string, which the caller has to rule out.
    std::string bytesOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(SpriteTest, FromFileHasImageSizeAndCentredAnchor) {
    writeSolid("SceneGame/box.png", 40, 20, {255, 0, 0, 255});
    Ptr<Sprite> s = Sprite::create("SceneGame/box.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 40, 20));
    // Decoded once: a second sprite shares the texture.
    EXPECT_EQ(Sprite::create("SceneGame/box.png")->getTexture(), s->getTexture());
    EXPECT_TRUE(rendertest::logLines().empty());
}

TEST_F(SpriteTest, MissingOrBrokenFileGivesNoSpriteAndOneLogLine) {
    std::ofstream(dir / "broken.png") << "not an image at all";
    for (const char* name : {"SceneGame/missing.png", "broken.png"}) {
        rendertest::logLines().clear();
        EXPECT_FALSE(Sprite::create(name)) << name;
        ASSERT_EQ(rendertest::logLines().size(), 1u) << name;
        EXPECT_NE(rendertest::logLines()[0].find(name), std::string::npos) << rendertest::logLines()[0];
    }
}

TEST_F(SpriteTest, AssetPicturesDecodeWhenFirstDrawn) {
    writeSolid("SceneGame/solid.png", 30, 10, {0, 0, 255, 255});
    writeImage("SceneGame/soft.png", 30, 10, [](int x, int) { return Rgba{0, 255, 0, uint8_t(x < 15 ? 255 : 100)}; });
    writeImage("SceneGame/photo.jpg", 16, 16, [](int, int) { return Rgba{250, 250, 250, 255}; }, true);
    // A sound header in front of a damaged body: the size is known, the pixels never come.
    const std::string damaged = writeSolid("SceneGame/damaged.png", 30, 10, {255, 0, 0, 255});
    // 60 bytes keep the 8-byte signature and the 25-byte IHDR, so the 30 x 10 size can be read,
    // but the rest of the file is cut short.
    std::filesystem::resize_file(damaged, 60);
    struct Case {
        const char* file;
        bool opaque;
    };
    // The damaged picture comes last because its log line would break the empty-log check of any
    // case after it.
    const Case cases[] = {{"SceneGame/solid.png", true}, {"SceneGame/soft.png", false},
                          {"SceneGame/photo.jpg", true}, {"SceneGame/damaged.png", false}};
    for (const Case& c : cases) {
        Ptr<Sprite> s = Sprite::create(c.file);
        ASSERT_TRUE(s) << c.file;
        EXPECT_GT(s->getContentSize().width, 0) << c.file;
        EXPECT_TRUE(rendertest::logLines().empty()) << c.file;
        // This call and surface() may set off the decoding, so the log is checked before them.
        EXPECT_EQ(s->getTexture()->isOpaque(), c.opaque) << c.file;
        EXPECT_EQ(s->getTexture()->surface() != nullptr, std::string(c.file) != "SceneGame/damaged.png") << c.file;
    }
    // The damaged picture draws nothing and says so once.
    Ptr<Sprite> broken = Sprite::create("SceneGame/damaged.png");
    broken->setPosition(100, 100);
    SDL_Surface* out = renderToSurface(*broken);
    EXPECT_EQ(pixelAt(out, 100, 100).r, 0);
    SDL_FreeSurface(out);
    // The log has not been cleared in this test, so one line covers the loop, the second sprite
    // and its drawing together.
    ASSERT_EQ(rendertest::logLines().size(), 1u);
    EXPECT_NE(rendertest::logLines()[0].find("damaged.png"), std::string::npos);
}

TEST_F(SpriteTest, TextureRectSetsContentSize) {
    writeSolid("sheet.png", 100, 50, {0, 0, 255, 255});
    Ptr<Sprite> s = Sprite::create("sheet.png", Rect(10, 5, 30, 20));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    s->setTextureRect(Rect(0, 0, 12, 50));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 12, 50));
    EXPECT_EQ(s->getContentSize(), Size(12, 50));
}

TEST_F(SpriteTest, ImageBytesAreDecodedByContentNotName) {
    const std::string png = bytesOf(writeSolid("a.dat", 8, 6, {1, 2, 3, 255}));
    // The last argument asks for a JPEG, whatever the name says; .dat gives no hint of the format.
    const std::string jpg = bytesOf(writeImage("b.dat", 16, 12, [](int, int) { return Rgba{200, 30, 30, 255}; }, true));
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpg.empty());
    Ptr<Sprite> fromPng = Sprite::createWithImageData(png);
    Ptr<Sprite> fromJpg = Sprite::createWithImageData(jpg);
    ASSERT_TRUE(fromPng);
    ASSERT_TRUE(fromJpg);
    EXPECT_EQ(fromPng->getContentSize(), Size(8, 6));
    EXPECT_EQ(fromJpg->getContentSize(), Size(16, 12));
}

TEST_F(SpriteTest, UnusableImageBytesAreRefused) {
    // A 5000 x 1 picture has few pixels, so it is the width that gets it refused.
    const std::string huge = bytesOf(writeSolid("wide.png", 5000, 1, {0, 0, 0, 255}));
    std::string tooManyBytes("\x89PNG\r\n\x1a\n", 8);
    // 9 shifted left by 20 is 9 MiB, or 9437184 bytes; the real signature at the front makes it
    // look like a PNG.
    tooManyBytes.resize(9u << 20, '\0');
    std::string truncated = bytesOf(writeSolid("t.png", 30, 30, {9, 9, 9, 255}));
    // Only 7 bytes follow the 33 of signature and IHDR. Unlike the damaged file above, which still
    // gives a sprite, raw bytes must be refused at once.
    truncated.resize(40);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", "<html>404 not found</html>"},
        {"oversized picture", huge},
        {"too many bytes", tooManyBytes},
        {"truncated", truncated},
    };
    for (const auto& c : cases) {
        rendertest::logLines().clear();
        EXPECT_FALSE(Sprite::createWithImageData(c.bytes)) << c.what;
        EXPECT_EQ(rendertest::logLines().size(), 1u) << c.what;
    }
}

TEST_F(SpriteTest, UnusedTexturesArePurged) {
    writeSolid("keep.png", 4, 4, {1, 1, 1, 255});
    writeSolid("drop.png", 4, 4, {2, 2, 2, 255});
    Ptr<Sprite> kept = Sprite::create("keep.png");
    // The returned pointer is dropped at once, leaving no sprite that uses this texture.
    Sprite::create("drop.png");
    TextureCache* cache = TextureCache::getInstance();
    EXPECT_EQ(cache->size(), 2u);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->size(), 1u);
    // The same address shows that the entry was kept and not loaded again.
    EXPECT_EQ(cache->addImage("keep.png"), kept->getTexture());
    cache->removeAllTextures();
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_EQ(kept->getTexture()->getPixelsWide(), 4);  // still shown by its sprite
}

}  // namespace

// The software renderer copies its own pixel format without converting each pixel, so pictures are
// handed to it in that format; the picture kept for reading stays RGBA and what is drawn stays
// within a level per channel of the exact blend.
TEST_F(SpriteTest, SoftwareRendererGetsItsOwnPixelFormat) {
    writeImage("SceneGame/soft.png", 20, 20, [](int x, int) { return Rgba{200, 100, 40, uint8_t(x < 10 ? 255 : 128)}; });
    Ptr<Sprite> s = Sprite::create("SceneGame/soft.png");
    ASSERT_TRUE(s);
    s->setPosition(50, 50);
    Ptr<Node> root = Node::create();
    root->addChild(s);
    SDL_Surface* out = renderToSurface(*root);
    Uint32 format = 0;
    ASSERT_EQ(SDL_QueryTexture(s->getTexture()->sdlTexture(headless().sdl()), &format, nullptr, nullptr, nullptr), 0);
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(headless().sdl(), &info), 0);
    EXPECT_EQ(format, info.texture_formats[0]);
    EXPECT_EQ(s->getTexture()->surface()->format->format, Uint32(SDL_PIXELFORMAT_RGBA32));
    // The picture covers x 40 to 59, so 45 is in the opaque half and 55 in the half with alpha
    // 128. Over black, 200 * 128 / 255 is about 100, and likewise 100 gives 50 and 40 gives 20.
    const Rgba opaque = pixelAt(out, 45, 50), half = pixelAt(out, 55, 50);
    EXPECT_EQ(opaque.r, 200);
    EXPECT_EQ(opaque.g, 100);
    EXPECT_EQ(opaque.b, 40);
    EXPECT_NEAR(half.r, 100, 1);
    EXPECT_NEAR(half.g, 50, 1);
    EXPECT_NEAR(half.b, 20, 1);
    SDL_FreeSurface(out);
}
