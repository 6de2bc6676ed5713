/*
 * Sends touches through the engine to a menu lying over a touch-counting layer and checks who
 * receives them. The menu gets the first claim; what it leaves alone shows up in the layer's
 * counters, while `clicks` counts activations. Touches are either queued on the Director directly
 * or pushed as SDL mouse and finger events, which pumpEvents() turns into design-space touches;
 * both kinds arrive during the next Director step. A cross-fade between scenes and the editing
 * rules of TextField are checked as well.
 */
#include "RenderFixture.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/EventPump.h"
#include "engine/render/Menu.h"
#include "engine/render/TextField.h"

using namespace engine;

namespace {

// A full-screen layer below the menu that counts the touches it receives.
class CountingLayer : public Layer {
public:
    static Ptr<CountingLayer> create() {
        Ptr<CountingLayer> l = adopt(new CountingLayer());
        l->init();
        l->setTouchEnabled(true);
        return l;
    }
    void onTouchesBegan(const TouchSet& t) override {
        // Adds the number of touches, not of calls: two fingers landing together count as 2.
        began += int(t.size());
        if (!t.empty()) lastBegan = t[0]->getLocation();
    }
    void onTouchesEnded(const TouchSet& t) override { ended += int(t.size()); }
    int began = 0, ended = 0;
    Vec2 lastBegan;
};

class MenuInputTest : public rendertest::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Director::getInstance()->reset();
        writeSolid("btn.png", 40, 40, {255, 0, 0, 255});
        writeSolid("btn_on.png", 40, 40, {0, 255, 0, 255});
        scene = Scene::create();
        below = CountingLayer::create();
        scene->addChild(below, 0);
        item = MenuItemImage::create("btn.png", "btn_on.png", [this](Node*) { ++clicks; });
        item->setPosition(200, 200);
        menu = Menu::create({item});
        scene->addChild(menu, 1);
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->step(1.0f / 60);
    }
    void TearDown() override {
        // Reset while the fixture's scene, item and textures still exist; the base class then
        // clears the texture cache and the folder.
        Director::getInstance()->reset();
        RenderTest::TearDown();
    }
    // A queued touch is delivered by the step that follows, so its effect can be checked as soon
    // as this returns.
    void touch(TouchPhase phase, Vec2 at) {
        Director::getInstance()->queueTouch(phase, 0, at);
        Director::getInstance()->step(1.0f / 60);
    }

    Ptr<Scene> scene;
    Ptr<CountingLayer> below;
    Ptr<MenuItemImage> item;
    Ptr<Menu> menu;
    int clicks = 0;
};

TEST_F(MenuInputTest, TouchOnItemActivatesOnReleaseAndStaysInTheMenu) {
    ASSERT_TRUE(item);
    touch(TouchPhase::Began, {210, 190});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    EXPECT_EQ(clicks, 0);
    touch(TouchPhase::Ended, {210, 190});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    // The menu claimed the touch when it began, so the layer gets neither its start nor its end.
    EXPECT_EQ(below->began, 0);
    EXPECT_EQ(below->ended, 0);
}

TEST_F(MenuInputTest, TouchesThatDoNotStartOnAnUsableItemDoNotActivate) {
    // Began outside: the layer below gets it.
    touch(TouchPhase::Began, {500, 500});
    // Released on the item, but the touch started elsewhere, so it is no click.
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below->began, 1);
    // Began inside, released outside: pressed, then let go without a click.
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Moved, {300, 300});
    EXPECT_FALSE(item->isSelected());
    touch(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(clicks, 0);
    // Disabled item, hidden menu: no claim.
    item->setEnabled(false);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    item->setEnabled(true);
    menu->setVisible(false);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(clicks, 0);
    // One from the touch that began outside, one past the disabled item and one past the hidden
    // menu; the press on the item added none.
    EXPECT_EQ(below->began, 3);
}

TEST_F(MenuInputTest, AnItemRemovedWhilePressedDoesNotActivate) {
    touch(TouchPhase::Began, {200, 200});
    ASSERT_TRUE(item->isSelected());
    // The fixture's own pointer keeps the item alive, so its state can be read and it can be added
    // again.
    item->removeFromParent();
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->isSelected());
    // The menu takes new touches again.
    menu->addItem(item);
    touch(TouchPhase::Began, {200, 200});
    touch(TouchPhase::Ended, {200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuInputTest, MissingNormalImageGivesNoItemButMissingPressedImageIsFine) {
    EXPECT_FALSE(MenuItemImage::create("nope.png", "btn_on.png", nullptr));
    Ptr<MenuItemImage> plain = MenuItemImage::create("btn.png", "", nullptr);
    ASSERT_TRUE(plain);
    // With no pressed picture to switch to, the normal one has to stay, or the item would vanish
    // while held.
    plain->selected();
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
}

TEST_F(MenuInputTest, MouseEventsBecomeDesignSpaceTouchesAndBarsAreIgnored) {
    Renderer& r = headless();
    Director::getInstance()->setRenderer(&r);
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    push(SDL_MOUSEBUTTONDOWN, 600, 100);  // y down in SDL's logical coordinates
    push(SDL_MOUSEBUTTONUP, 600, 100);
    EXPECT_TRUE(pumpEvents());
    Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(below->ended, 1);
    // SDL counts y from the top, the design space from the bottom: 720 - 100 = 620.
    EXPECT_EQ(below->lastBegan, Vec2(600, 620));

    push(SDL_MOUSEBUTTONDOWN, 600, 730);  // in the bar below the design area
    push(SDL_MOUSEBUTTONUP, 600, 730);
    pumpEvents();
    Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(below->began, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(pumpEvents());
}

TEST_F(MenuInputTest, FingersOnALetterBoxedWindowBecomeDesignSpaceTouches) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // a window without a display
    Renderer::Options o;
    o.width = 2368;  // twice the design width: 592-pixel bars left and right
    o.height = 720;
    o.vsync = false;
    std::unique_ptr<Renderer> window = Renderer::create(o);
    ASSERT_TRUE(window);
    Director::getInstance()->setRenderer(window.get());
    auto push = [](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.x = x;  // normalised to the window
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    push(SDL_FINGERDOWN, 0.375f, 0.25f);  // window (888, 180): a quarter into the design area
    push(SDL_FINGERUP, 0.375f, 0.25f);
    pumpEvents();
    Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(below->began, 1);
    EXPECT_EQ(below->ended, 1);
    // 0.375 * 2368 = 888, less the 592 bar gives 296; y is 0.25 * 720 = 180 from the top, so 540
    // from the bottom.
    EXPECT_NEAR(below->lastBegan.x, 296, 1);
    EXPECT_NEAR(below->lastBegan.y, 540, 1);
    // 0.1 * 2368 is about 237, short of the 592 where the design area begins.
    push(SDL_FINGERDOWN, 0.1f, 0.5f);  // in the left bar
    push(SDL_FINGERUP, 0.1f, 0.5f);
    pumpEvents();
    Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(below->began, 1);
    // `window` is destroyed at the end of this test, before TearDown(), so the Director must not
    // keep its address.
    Director::getInstance()->setRenderer(nullptr);
}

TEST_F(MenuInputTest, CrossFadeDrawsThroughTheRenderer) {
    Renderer& r = headless();
    Director::getInstance()->setRenderer(&r);
    Ptr<Scene> next = Scene::create();
    Ptr<Sprite> blue = Sprite::create("btn_on.png");
    blue->setPosition(200, 200);
    next->addChild(blue);
    // 0.6 s at 60 steps a second is 36 steps: 18 reach the middle, and the 30 after the check pass
    // the end.
    Director::getInstance()->replaceScene(next, 0.6f);
    for (int i = 0; i < 18; ++i) Director::getInstance()->step(1.0f / 60);  // half way
    const std::string png = (dir / "fade.png").string();
    ASSERT_TRUE(r.saveFrame(png));
    SDL_Surface* out = loadRgba(png);
    const rendertest::Rgba c = pixelAt(out, 200, 200);  // red button fading into green
    EXPECT_GT(c.r, 60);
    EXPECT_GT(c.g, 60);
    SDL_FreeSurface(out);
    for (int i = 0; i < 30; ++i) Director::getInstance()->step(1.0f / 60);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next.get());
}

TEST(TextFieldTest, EditsUtf8TextWithPlaceholderAndLimit) {
    Ptr<TextField> field = TextField::create("쿠폰입력", "fonts/Thonburi-Bold.ttc", 32, Size(246, 42), TextHAlignment::Left);
    ASSERT_TRUE(field);
    int changes = 0;
    field->setOnChange([&](TextField*) { ++changes; });
    // The limit counts UTF-8 bytes, not characters; a Hangul syllable takes 3.
    field->setMaxLength(9);
    EXPECT_EQ(field->getString(), "");
    field->attachWithIME();
    EXPECT_EQ(TextField::active(), field.get());
    // Attaching `other` takes the input from `field`, which needs no detach of its own.
    Ptr<TextField> other = TextField::create("", "fonts/Thonburi-Bold.ttc", 20);
    other->attachWithIME();
    EXPECT_EQ(TextField::active(), other.get());
    EXPECT_FALSE(field->isAttached());
    field->attachWithIME();

    field->setComposition("ㅋ");
    field->deleteBackward();  // the input method owns backspace while composing
    // Committed text ends the composition, so the deletes further down work on the text again.
    field->insertText("쿠");
    field->insertText("폰");
    field->insertText("AB");  // 6 + 2 bytes
    field->insertText("한");  // would pass 9 bytes: dropped whole
    EXPECT_EQ(field->getString(), "쿠폰AB");
    // A delete removes a whole character: B, then A, then the three bytes of 폰.
    field->deleteBackward();
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->getString(), "쿠");
    // Three accepted inserts and three deletes; the composition, the blocked delete and the
    // dropped insert do not count.
    EXPECT_EQ(changes, 6);
    field->setString("");
    EXPECT_EQ(field->getContentSize(), Size(246, 42));
    field->detachWithIME();
    EXPECT_EQ(TextField::active(), nullptr);
}

}  // namespace
