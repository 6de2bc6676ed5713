// The soldier's talk bubbles, HP bar, z order, visibility and removal of its attachments.
#include <string>

#include "engine/render/Label.h"
#include "engine/render/ParticleSystem.h"
#include "test_hero_fixture.h"
#include "widgets/Progress.h"

using engine::Vec2;

// Up to 62 bytes take the small bubble, unless they wrap to more lines than it holds.
TEST_F(HeroTest, TalkUpTo62BytesUsesSmallBubble) {
    struct Case {
        std::string text;
        bool large;
    };
    // An empty text still shows the small bubble. The Korean line has 20 syllables of three bytes
    // plus a space and '!', 62 in all. The last line has only 48 bytes, yet needs the large bubble
    // because of its wrapping.
    const Case cases[] = {{"", false},
                          {"가나다라마바사아자차 카타파하가나다라마바!", false},  // 62 bytes on two lines
                          {std::string(63, 'a'), true},
                          {std::string(200, 'a'), true},
                          {"what kind of mad general come up with such idea?", true}};  // three lines
    // One soldier serves all cases, so a change of size also has to hide the bubble and label left
    // by the message before.
    auto hero = makeHero(0);
    ASSERT_TRUE(hero->getTalkBubble(false) && hero->getTalkBubble(true));
    ASSERT_TRUE(hero->getTalkLabel(false) && hero->getTalkLabel(true));
    for (const Case& c : cases) {
        const std::string& text = c.text;
        hero->showTalkMessage(text);
        EXPECT_TRUE(hero->getTalkBubble(c.large)->isVisible()) << text;
        EXPECT_TRUE(hero->getTalkLabel(c.large)->isVisible()) << text;
        EXPECT_FALSE(hero->getTalkBubble(!c.large)->isVisible()) << text;
        EXPECT_FALSE(hero->getTalkLabel(!c.large)->isVisible()) << text;
        EXPECT_EQ(hero->getTalkLabel(c.large)->getString(), text);
        EXPECT_EQ(hero->getTalkBubble(c.large)->getZOrder(), 52);  // above the tower
    }
}

TEST_F(HeroTest, TalkSitsAboveTheUnitAndHides) {
    auto hero = makeHero(0);
    hero->setPosition(300, 200);
    hero->showTalkMessage("hello");
    engine::Sprite* bubble = hero->getTalkBubble(false);
    engine::Label* label = hero->getTalkLabel(false);
    // The soldier's y is taken as its foot, so its height added gives the top of the head. The
    // bubble is placed by its centre, hence half its height on top of that.
    const float top = 200 + hero->getContentSize().height;
    EXPECT_EQ(bubble->getPosition(), Vec2(300, top + bubble->getContentSize().height / 2));
    EXPECT_EQ(label->getPosition(), bubble->getPosition() + Vec2(0, 6));
    EXPECT_EQ(label->getDimensions(), engine::Size(184, 60));
    EXPECT_EQ(label->getColor(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(hero->getTalkLabel(true)->getDimensions(), engine::Size(240, 96));
    // Giving the soldier a wait time ends its talk at once.
    hero->setWaitTime(1);
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(label->isVisible());
}

TEST_F(HeroTest, TalkNearAScreenSideStaysOnScreen) {
    auto hero = makeHero(0);
    for (bool large : {false, true}) {
        const std::string text(large ? 100 : 10, 'a');
        // Positions at and near both sides of a screen 1184 wide and 720 high. A y of 700 also
        // pushes the bubble against the top edge.
        for (float x : {0.0f, 10.0f, 1180.0f, 1184.0f}) {
            hero->setPosition(x, 700);
            hero->showTalkMessage(text);
            const engine::Sprite* bubble = hero->getTalkBubble(large);
            const engine::Size size = bubble->getContentSize();
            // The position is the bubble's centre, so its sides lie half a width away.
            EXPECT_GE(bubble->getPositionX() - size.width / 2, 0) << x;
            EXPECT_LE(bubble->getPositionX() + size.width / 2, 1184) << x;
            EXPECT_LE(bubble->getPositionY() + size.height / 2, 720) << x;
            // The label has to follow the shifted bubble, not the soldier, or the words would
            // leave their frame.
            EXPECT_EQ(hero->getTalkLabel(large)->getPosition(), bubble->getPosition() + Vec2(0, 6));
        }
        // A soldier still walking in from off the screen takes its words along.
        hero->setPosition(-40, 300);
        hero->showTalkMessage(text);
        // At x 0 the bubble is pushed inwards, but at -40 it stays centred on the soldier.
        EXPECT_EQ(hero->getTalkBubble(large)->getPositionX(), -40);
    }
}

TEST_F(HeroTest, IdleTalkOnlyFromFrontRows) {
    struct Case {
        int type, z;
        bool talks;
    };
    // The limit lies between z 25 and 26. Type 10 stays silent even at z 30, so the row alone does
    // not decide.
    const Case cases[] = {{0, 30, true}, {5, 26, true}, {0, 25, false}, {10, 30, false}};
    for (const Case& c : cases) {
        auto hero = makeHero(c.type, 0, 100, c.z);
        bool shown = false, hiddenAgain = false;
        // The first line comes within 20 to 60 s, and stays up for 4 s.
        for (int frame = 0; frame < 700; ++frame) {
            hero->update(0.1f);
            const bool up = hero->getTalkBubble(false)->isVisible() || hero->getTalkBubble(true)->isVisible();
            if (up) shown = true;
            // Counts only after a bubble has been seen, since it is hidden at the start as well.
            if (shown && !up) hiddenAgain = true;
        }
        EXPECT_EQ(shown, c.talks) << c.type << " z " << c.z;
        EXPECT_EQ(hiddenAgain, c.talks) << c.type << " z " << c.z;
    }
}

TEST_F(HeroTest, HpBarShowsDamage) {
    auto hero = makeHero(0, 0, 200);
    hero->setCreateWorkBar();
    Progress* bar = hero->getHPBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(hero->getHPBarBack(), nullptr);
    // The bar stays hidden until the soldier first takes damage.
    EXPECT_FALSE(bar->isVisible());
    // The bar runs in percent, not in HP: 150 of 200 HP left gives 75.
    EXPECT_DOUBLE_EQ(bar->getMax(), 100);
    hero->setDamage(50);
    EXPECT_FLOAT_EQ(hero->getHP(), 150);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(hero->getHPBarBack()->isVisible());
    EXPECT_DOUBLE_EQ(bar->getCur(), 75);
    const Vec2 p = hero->getPosition();
    // The bar's centre is half its height plus a gap of 4 above the head.
    const float barY = p.y + hero->getContentSize().height + bar->getContentSize().height / 2 + 4;
    EXPECT_EQ(hero->getHPBarBack()->getPosition(), Vec2(p.x, barY));
    EXPECT_FLOAT_EQ(bar->getStartY(), barY);
    // More damage than HP left stops at 0 for both the HP and the bar.
    hero->setDamage(1000);
    EXPECT_EQ(hero->getHP(), 0);
    EXPECT_DOUBLE_EQ(bar->getCur(), 0);
    hero->showHPBar(false);
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(HeroTest, ZIndexMovesAttachments) {
    auto hero = makeHero(0);
    hero->setCreateWorkBar();
    // Gives the soldier a special icon, which the check below needs.
    hero->setAngry();
    hero->setZIndex(40);
    EXPECT_EQ(hero->getZIndex(), 40);
    EXPECT_EQ(hero->getHPBarBack()->getZOrder(), 40);
    // The bar goes one step above its back, or the back could cover it.
    EXPECT_EQ(hero->getHPBar()->getZOrder(), 41);
    EXPECT_EQ(hero->getSpecialIcon()->getZOrder(), 40);
    EXPECT_EQ(hero->getTalkBubble(false)->getZOrder(), 40);
    EXPECT_EQ(hero->getTalkLabel(true)->getZOrder(), 40);
}

TEST_F(HeroTest, FireEffectFollowsTheUnitUntilDayEnd) {
    auto hero = makeHero(0, 0, 100, 33);
    hero->showFireMode();
    hero->showFireMode();  // a second boost replaces the effect, never stacks it
    engine::ParticleSystem* fire = hero->getFireEffect();
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getParent(), m_world.get());
    EXPECT_EQ(fire->getZOrder(), 33);
    const size_t children = m_world->getChildrenCount();
    // The effect is moved in update, so one is needed before its position can be compared. It then
    // sits at half the soldier's height.
    hero->update(0.2f);
    const Vec2 p = hero->getPosition();
    EXPECT_EQ(fire->getPosition(), Vec2(p.x, p.y + hero->getContentSize().height / 2));
    hero->setPassTheDay();
    // Asked from the hero again rather than through the old pointer, as the effect has been taken
    // out of the world and may be gone.
    EXPECT_EQ(hero->getFireEffect(), nullptr);
    EXPECT_EQ(m_world->getChildrenCount(), children - 1);
}

TEST_F(HeroTest, HidingHidesIconAndTalkButNotTheBar) {
    auto hero = makeHero(0);
    hero->setCreateWorkBar();
    // Without damage the bar would be hidden from the start, and the check after show(false) would
    // prove nothing.
    hero->setDamage(1);
    hero->setNeedHealing();
    hero->showTalkMessage("hi");
    hero->show(false);
    EXPECT_FALSE(hero->getSpecialIcon()->isVisible());
    EXPECT_FALSE(hero->getTalkBubble(false)->isVisible());
    EXPECT_TRUE(hero->getHPBar()->isVisible());
    // The icon comes back with the soldier.
    hero->show(true);
    EXPECT_TRUE(hero->getSpecialIcon()->isVisible());
}

TEST_F(HeroTest, RemoveHeroTakesEveryAttachmentAway) {
    auto hero = makeHero(0);
    hero->setCreateWorkBar();
    hero->setNeedChoco();
    EXPECT_EQ(m_world->getChildrenCount(), 8u);  // unit, 2 bubbles, 2 labels, bar and back, icon
    hero->removeHero();
    // Only the unit is left: the attachments are children of the world, and removeHero takes away
    // those seven but not the soldier.
    EXPECT_EQ(m_world->getChildrenCount(), 1u);
    EXPECT_EQ(hero->getHPBar(), nullptr);
    EXPECT_EQ(hero->getTalkBubble(false), nullptr);
    hero->setDamage(1);  // a removed unit's bar calls are harmless
    hero->showTalkMessage("still fine");
}

TEST_F(HeroTest, MissingAttachmentImagesLeaveAWorkingUnit) {
    // The only search path is a folder holding nothing but the sheet written below, so the images
    // for bubbles, bar and icon cannot be found.
    engine::FileUtils::getInstance()->setSearchPaths({m_dir.file("sheets-only")});
    const SpriteManager* sm = SpriteManager::getInstance();
    const engine::Size sheet = sm->getHeroSheetSize(0);
    std::filesystem::create_directories(m_dir.file("sheets-only/SceneGameHero"));
    // A blank image of the size the manager reports for the sheet is enough, as the test looks at
    // behaviour and not at pixels.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, int(sheet.width), int(sheet.height), 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, m_dir.file("sheets-only/").append(sm->getHeroSheetFile(0)).c_str());
    SDL_FreeSurface(s);

    auto hero = Hero::create(sm->getHeroSheetFile(0));
    ASSERT_TRUE(hero);
    m_world->addChild(hero);
    hero->inithero(Vec2(10, 400), 0, 0, 100, m_world.get(), 30);
    hero->setCreateWorkBar();
    hero->setNeedChoco();
    hero->showTalkMessage("no bubble image");
    hero->setDamage(10);
    // One second of updates with the attachments absent. The soldier must still walk on from x 10.
    for (int i = 0; i < 10; ++i) hero->update(0.1f);
    EXPECT_GT(hero->getPositionX(), 10);
    EXPECT_EQ(hero->getTalkBubble(false), nullptr);
    EXPECT_EQ(hero->getHPBar(), nullptr);
    // The need is kept as state of its own and does not depend on its icon.
    EXPECT_TRUE(hero->getStateNeedChoco());
    // Removal must also cope with attachments that were never created.
    hero->removeHero();
}
