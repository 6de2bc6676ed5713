/*
 * Draws small node trees, reads the frame back and compares pixels with colours worked out by hand
 * or by SDL's own blit. Several tests write a picture file, build a Sprite from it and pass the
 * tree to renderToSurface, then free the surface they get; others drive beginFrame, visit,
 * saveFrame and endFrame themselves. pixelAt takes design points with y growing upwards, while the
 * loops over raw rows count from the top. Single colours are compared with some tolerance, whole
 * frames in the last two tests exactly.
 */
#include "RenderFixture.h"
#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"

using namespace engine;
using rendertest::Rgba;

namespace {

class RenderOutputTest : public rendertest::RenderTest {
protected:
    // Left half red, right half blue; a 20 x 10 picture.
    Ptr<Sprite> halves() {
        writeImage("halves.png", 20, 10, [](int x, int) { return x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255}; });
        return Sprite::create("halves.png");
    }
    // The wide margins allow for rounding and edge filtering, yet an even mix of red and blue,
    // about (128, 0, 128), counts as neither.
    static bool isRed(Rgba c) { return c.r > 200 && c.g < 50 && c.b < 50; }
    static bool isBlue(Rgba c) { return c.b > 200 && c.r < 50 && c.g < 50; }
    static bool isBlack(Rgba c) { return c.r < 30 && c.g < 30 && c.b < 30; }
};

TEST_F(RenderOutputTest, SpriteLandsAtItsDesignPositionWithYUp) {
    writeSolid("red.png", 10, 10, {255, 0, 0, 255});
    Ptr<Node> root = Node::create();
    Ptr<Sprite> s = Sprite::create("red.png");
    // With the anchor at the lower left corner, the 10 x 10 picture covers x 100 to 109 and y 50
    // to 59, so 109 and 59 are the last lit points and 110 and 60 the first dark ones.
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 50);
    root->addChild(s);
    SDL_Surface* out = renderToSurface(*root);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->w, 1184);
    EXPECT_EQ(out->h, 720);
    EXPECT_TRUE(isRed(pixelAt(out, 100, 50)));
    EXPECT_TRUE(isRed(pixelAt(out, 109, 59)));
    EXPECT_TRUE(isBlack(pixelAt(out, 110, 50)));
    EXPECT_TRUE(isBlack(pixelAt(out, 100, 60)));
    EXPECT_TRUE(isBlack(pixelAt(out, 100, 670)));  // y is not mirrored
    SDL_FreeSurface(out);
}

TEST_F(RenderOutputTest, FlipRotationAndSkewKeepTheRightPixelsInPlace) {
    struct Case {
        const char* what;
        bool flipX;
        float rotation, parentScaleX;
        Vec2 red, blue;  // design points that must show each colour
    };
    // The sprite's centre is at (300, 300): unrotated, red is left of it.
    const Case cases[] = {
        {"plain", false, 0, 1, {295, 300}, {305, 300}},
        {"flipped", true, 0, 1, {305, 300}, {295, 300}},
        {"rotated 90 clockwise: left goes up", false, 90, 1, {300, 305}, {300, 295}},
        {"rotated 180", false, 180, 1, {305, 300}, {295, 300}},
        {"skewed by a stretched parent", false, 45, 2, {290, 304}, {310, 296}},
    };
    for (const Case& c : cases) {
        Ptr<Node> root = Node::create();
        Ptr<Node> parent = Node::create();
        parent->setPosition(300, 300);
        // The stretch acts after the child's own rotation, so the 45 degree case becomes a slanted
        // shape that rotation and scaling alone cannot describe.
        parent->setScaleX(c.parentScaleX);
        Ptr<Sprite> s = halves();
        s->setFlipX(c.flipX);
        s->setRotation(c.rotation);
        parent->addChild(s);
        root->addChild(parent);
        SDL_Surface* out = renderToSurface(*root);
        ASSERT_TRUE(out);
        EXPECT_TRUE(isRed(pixelAt(out, int(c.red.x), int(c.red.y)))) << c.what;
        EXPECT_TRUE(isBlue(pixelAt(out, int(c.blue.x), int(c.blue.y)))) << c.what;
        SDL_FreeSurface(out);
    }
}

TEST_F(RenderOutputTest, ColourAndOpacityTintTheTexture) {
    writeSolid("white.png", 10, 10, {255, 255, 255, 255});
    Ptr<Node> root = Node::create();
    Ptr<Sprite> s = Sprite::create("white.png");
    s->setPosition(50, 50);
    s->setColor({0, 255, 0});
    // White times green leaves (0, 255, 0); 128 of 255 over black brings green to about 128.
    s->setOpacity(128);
    root->addChild(s);
    SDL_Surface* out = renderToSurface(*root);
    const Rgba c = pixelAt(out, 50, 50);
    EXPECT_LT(c.r, 10);
    EXPECT_NEAR(c.g, 128, 3);
    EXPECT_LT(c.b, 10);
    SDL_FreeSurface(out);
}

TEST_F(RenderOutputTest, FrameAndCrossFadeCapturesReachTheSavedFrame) {
    Renderer& r = headless();
    writeSolid("red.png", 10, 10, {255, 0, 0, 255});
    writeSolid("blue.png", 10, 10, {0, 0, 255, 255});
    Ptr<Sprite> oldScene = Sprite::create("red.png");
    Ptr<Sprite> newScene = Sprite::create("blue.png");
    oldScene->setPosition(20, 20);
    newScene->setPosition(20, 20);

    r.beginCapture(0);
    oldScene->visit(r, Affine::identity(), 255);
    r.endCapture();
    r.beginCapture(1);
    newScene->visit(r, Affine::identity(), 255);
    r.endCapture();
    r.beginFrame({0, 0, 0, 255});
    // The old scene goes down fully opaque and the new one over it: red keeps 255 * 127 / 255 =
    // 127 and blue gets 128. In the other order the opaque red would cover the blue.
    r.drawCapture(0, 255);
    r.drawCapture(1, 128);  // half way through the fade
    r.endFrame();
    const std::string png = (dir / "fade.png").string();
    ASSERT_TRUE(r.saveFrame(png));
    SDL_Surface* out = loadRgba(png);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->w, 1184);
    const Rgba c = pixelAt(out, 20, 20);
    EXPECT_NEAR(c.r, 127, 4);
    EXPECT_NEAR(c.b, 128, 4);
    EXPECT_TRUE(isBlack(pixelAt(out, 40, 40)));
    SDL_FreeSurface(out);
}

TEST_F(RenderOutputTest, TexturesMadeBeforeTheRendererStillDraw) {
    writeSolid("early.png", 10, 10, {255, 0, 0, 255});
    Ptr<Sprite> s = Sprite::create("early.png");  // no renderer exists yet
    // The test only means something while the fixture has no renderer; the first renderToSurface
    // call brings it about.
    ASSERT_FALSE(renderer);
    ASSERT_EQ(s->getContentSize(), Size(10, 10));
    s->setPosition(30, 30);
    SDL_Surface* first = renderToSurface(*s);
    EXPECT_TRUE(isRed(pixelAt(first, 30, 30)));
    SDL_FreeSurface(first);
    // A second renderer (the first one gone) draws the same texture again.
    renderer.reset();
    // SDL frees a renderer's textures together with it, so this can draw only if the texture is
    // made anew for the second renderer.
    SDL_Surface* second = renderToSurface(*s);
    EXPECT_TRUE(isRed(pixelAt(second, 30, 30)));
    SDL_FreeSurface(second);
}

TEST_F(RenderOutputTest, WindowShowsTheWholeDesignLetterBoxed) {
    // SDL reads this hint when its video part starts, so it has to be set before the window is
    // created.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // a window without a display
    Renderer::Options o;
    o.width = 1000;
    o.height = 700;
    o.vsync = false;
    std::unique_ptr<Renderer> window = Renderer::create(o);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isHeadless());
    EXPECT_EQ(Renderer::current(), window.get());
    Ptr<LayerColor> red = LayerColor::create({255, 0, 0, 255});
    window->beginFrame({0, 0, 0, 255});
    red->visit(*window, Affine::identity(), 255);
    const std::string png = (dir / "window.png").string();
    // A window's frame has to be saved before endFrame presents it; the cross-fade test above can
    // save after endFrame because its renderer is headless.
    ASSERT_TRUE(window->saveFrame(png));
    window->endFrame();
    EXPECT_FALSE(window->saveFrame(png));  // after present the back buffer is gone
    SDL_Surface* out = loadRgba(png);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->w, 1000);
    EXPECT_EQ(out->h, 700);
    // 1184 x 720 scaled by 1000 / 1184 is 608 pixels high: 46-pixel bars above and below.
    EXPECT_TRUE(isRed(pixelAt(out, 500, 350)));
    // The width fits exactly, so red reaches the left edge, and 60 is just inside the 46-pixel
    // bar.
    EXPECT_TRUE(isRed(pixelAt(out, 1, 60)));
    EXPECT_TRUE(isBlack(pixelAt(out, 500, 20)));
    EXPECT_TRUE(isBlack(pixelAt(out, 500, 680)));
    SDL_FreeSurface(out);
    // Destroying the renderer must also clear the pointer that current() returned above.
    window.reset();
    EXPECT_EQ(Renderer::current(), nullptr);
}

}  // namespace

// A picture with a fully transparent border is drawn as only its visible part; every pixel must
// come out as when the whole picture is blended. The reference has one border texel in the
// background's colour, fully opaque, so its visible part is the whole picture and it is not trimmed
// (drawn at part opacity that one texel may round differently, so its pixel is not compared).
TEST_F(RenderOutputTest, TransparentBordersAreSkippedWithoutMovingAPixel) {
    const Rgba background{40, 80, 120, 255};
    // The inner lambda copies its captures because it outlives this call's parameters. The visible
    // part is x 3 to 12 and y 2 to 10; its colour changes with each column and row, so a shift by
    // one texel shows.
    const auto picture = [background](bool reference, bool opaqueInside) {
        return [=](int x, int y) {
            if (reference && x == 0 && y == 0) return background;
            if (x < 3 || y < 2 || x >= 13 || y >= 11) return Rgba{200, 10, 10, 0};
            // Alpha runs from 40 to 240, so unless the opaque kind is asked for, no inside texel
            // can be skipped or simply copied.
            const uint8_t alpha = opaqueInside ? 255 : uint8_t(40 + 20 * ((x + y) % 11));
            return Rgba{uint8_t(20 * x), uint8_t(200 - 15 * y), 90, alpha};
        };
    };
    writeSolid("ground.png", 1184, 720, background);
    writeImage("trimmed.png", 16, 12, picture(false, false));
    writeImage("whole.png", 16, 12, picture(true, false));
    writeImage("trimmed_opaque.png", 16, 12, picture(false, true));
    writeImage("whole_opaque.png", 16, 12, picture(true, true));
    struct Case {
        Vec2 position;
        float scale;
        uint8_t opacity;
    };
    // The negative and near-edge positions cut the picture off at the left, bottom, right and top.
    const Case cases[] = {
        {{100, 100}, 1, 255},   {{100.5f, 40.25f}, 1, 255}, {{-2.5f, -1.5f}, 1, 255},   {{-7.75f, 300.5f}, 1, 255},
        {{1180.3f, 715.7f}, 1, 255}, {{500, 500}, 1, 128},  {{200.5f, 200.5f}, 1.5f, 255},
    };
    for (const char* kind : {"", "_opaque"}) {
        for (const Case& c : cases) {
            SDL_Surface* frames[2] = {};
            for (int reference = 0; reference < 2; ++reference) {
                Ptr<Node> root = Node::create();
                Ptr<Sprite> ground = Sprite::create("ground.png");
                ground->setAnchorPoint({0, 0});
                root->addChild(ground);
                Ptr<Sprite> s = Sprite::create(std::string(reference ? "whole" : "trimmed") + kind + ".png");
                s->setAnchorPoint({0, 0});
                s->setPosition(c.position.x, c.position.y);
                s->setScale(c.scale);
                s->setOpacity(c.opacity);
                root->addChild(s);
                frames[reference] = renderToSurface(*root);
                ASSERT_TRUE(frames[reference]);
            }
            // The reference's odd texel is the top left one, and rows count from the top: at (500,
            // 500) and scale 1 it lands at x 500, row 720 - 500 - 12 = 208.
            const int markX = int(c.position.x), markY = int(720 - c.position.y - 12 * c.scale);
            int differing = 0;
            for (int y = 0; y < frames[0]->h; ++y) {
                // pitch is in bytes, so a quarter of it is one row of 32-bit pixels.
                const auto* a = static_cast<const Uint32*>(frames[0]->pixels) + y * (frames[0]->pitch / 4);
                const auto* b = static_cast<const Uint32*>(frames[1]->pixels) + y * (frames[1]->pitch / 4);
                for (int x = 0; x < frames[0]->w; ++x) {
                    const bool mark = c.opacity != 255 && x == markX && y == markY;
                    differing += !mark && a[x] != b[x];
                }
            }
            EXPECT_EQ(differing, 0) << kind << " at " << c.position.x << "," << c.position.y << " scale " << c.scale
                                    << " opacity " << int(c.opacity);
            SDL_FreeSurface(frames[0]);
            SDL_FreeSurface(frames[1]);
        }
    }
}

// Blended copies onto the off-screen frame come out exactly as SDL's own blit puts them, at whole
// and fractional positions and cut off at every edge.
TEST_F(RenderOutputTest, BlendedCopiesMatchSdlsBlitToTheLevel) {
    const Rgba background{90, 160, 30, 255};
    const auto colour = [](int x, int y) {
        // The left column and bottom row are clear. Elsewhere about one texel in five is opaque
        // and the rest take scattered alphas; values above 255 wrap in uint8_t, which only spreads
        // the colours, as 17 * 16 = 272 becomes 16.
        if (x == 0 || y == 11) return Rgba{250, 250, 250, 0};
        const uint8_t alpha = (x + 2 * y) % 5 == 0 ? 255 : uint8_t((37 * x + 53 * y) % 256);
        return Rgba{uint8_t(17 * x), uint8_t(255 - 19 * y), uint8_t(11 * x + 7 * y), alpha};
    };
    writeSolid("ground.png", 1184, 720, background);
    const std::string picturePath = writeImage("blended.png", 23, 12, colour);
    SDL_Surface* picture = loadRgba(picturePath);
    ASSERT_TRUE(picture);
    Renderer& r = headless();
    const Vec2 positions[] = {{100, 100}, {300.5f, 200.75f}, {-5.5f, 50}, {1170.25f, 400}, {600, -4.5f}, {700.5f, 713.5f}};
    for (const Vec2 at : positions) {
        Ptr<Node> root = Node::create();
        Ptr<Sprite> ground = Sprite::create("ground.png");
        ground->setAnchorPoint({0, 0});
        root->addChild(ground);
        Ptr<Sprite> s = Sprite::create("blended.png");
        s->setAnchorPoint({0, 0});
        s->setPosition(at.x, at.y);
        root->addChild(s);
        r.beginFrame({0, 0, 0, 255});
        root->visit(r, Affine::identity(), 255);
        const std::string png = (dir / "blended_frame.png").string();
        ASSERT_TRUE(r.saveFrame(png));
        r.endFrame();
        SDL_Surface* drawn = loadRgba(png);
        ASSERT_TRUE(drawn);

        // The blend is made in ARGB8888 and turned into RGBA32 afterwards, so that its words line
        // up with what loadRgba gives.
        SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 1184, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(expected, nullptr, SDL_MapRGBA(expected->format, background.r, background.g, background.b, 255));
        SDL_Surface* source = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
        // The expected corner drops the fraction towards zero, counted from the top: (300.5,
        // 200.75) gives x 300 and row 507 from 507.25, and -5.5 gives -5. SDL_BlitSurface writes
        // the clipped rectangle back, so place is built anew for each position.
        SDL_Rect place{int(at.x), int(720 - at.y - 12), 23, 12};
        SDL_BlitSurface(source, nullptr, expected, &place);
        SDL_Surface* wanted = SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_RGBA32, 0);
        int differing = 0;
        for (int y = 0; y < 720; ++y) {
            const auto* a = static_cast<const Uint32*>(drawn->pixels) + y * (drawn->pitch / 4);
            const auto* b = static_cast<const Uint32*>(wanted->pixels) + y * (wanted->pitch / 4);
            for (int x = 0; x < 1184; ++x) differing += a[x] != b[x];
        }
        EXPECT_EQ(differing, 0) << "at " << at.x << "," << at.y;
        SDL_FreeSurface(wanted);
        SDL_FreeSurface(source);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(drawn);
    }
    SDL_FreeSurface(picture);
}
