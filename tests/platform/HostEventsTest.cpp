// The host's callbacks arrive on the host's own thread while the game thread runs its frames on
// the real game scene; run it in the Tsan build too.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/store/Store.h"
#include "platform/GameStateLock.h"
#include "platform/HostCallbacks.h"
#include "platform/NativeUtils.h"
#include "support/LogCapture.h"
#include "world/WorldFixture.h"

namespace {

class HostEventsTest : public WorldFixture {};

// The products the menu was handed, in order, as its purchase log shows them.
std::vector<int> boughtItems(const LogCapture& log) {
    std::vector<int> products;
    const std::string prefix = "=== BUY ITEM ";
    for (const std::string& line : log.lines())
        if (line.rfind(prefix, 0) == 0) products.push_back(std::stoi(line.substr(prefix.size())));
    return products;
}

double storedStones() {
    GameStateLock lock;
    return engine::Store::getInstance()->getDoubleForKey("m_reinForce", -1);
}

TEST_F(HostEventsTest, EventsFromTheHostThreadReachTheGameInOrderExactlyOnce) {
    startScene();
    // An open popup freezes the field, so no stone a soldier finds mixes with the host's; the
    // hand-over to the menu runs before that stop.
    m_hud->showItemBoxPopup(true);
    ASSERT_EQ(options()->getReinForece(), 0);
    LogCapture log;
    constexpr int kRounds = 30;
    std::atomic<uint64_t> frames{0};
    std::atomic<bool> hostDone{false};
    std::vector<int> sent;
    std::vector<double> expectedAtSave, storedAtSave;
    double stones = 0;
    std::thread host([&] {
        for (int round = 0; round < kRounds; ++round) {
            // Each round between two frames (or while one runs): the frame loop never waits for the host.
            const uint64_t seen = frames.load();
            while (frames.load() == seen) std::this_thread::yield();
            for (int k = 0; k < 3; ++k) {
                // Every product but 1, which pays stones and would mix with the host's rewards.
                const int product = 2 + (round * 5 + k) % 10;
                HostCallbacks::buyItem(product);
                sent.push_back(product);
            }
            HostCallbacks::addChoco(round + 1);
            HostCallbacks::addChoco(10);
            stones += round + 11;
            HostCallbacks::saveGame();
            // The save has completed when the callback returns, with every reward sent before it.
            storedAtSave.push_back(storedStones());
            expectedAtSave.push_back(stones);
            HostCallbacks::addChoco(2);
            stones += 2;
        }
        HostCallbacks::buyItem(12);
        HostCallbacks::buyItem(-1);
        HostCallbacks::addChoco(std::nan(""));
        HostCallbacks::addChoco(-5);
        HostCallbacks::addChoco(INFINITY);
        hostDone = true;
    });
    while (!hostDone.load()) {
        stepGameFrame(kDt);
        frames.fetch_add(1);
    }
    host.join();
    stepGameFrame(kDt);
    stepGameFrame(kDt);

    EXPECT_EQ(boughtItems(log), sent);
    EXPECT_EQ(options()->getReinForece(), stones);
    EXPECT_EQ(hud().getStonePanel().getNumber()->getNum(), stones);
    EXPECT_EQ(storedAtSave, expectedAtSave);
    EXPECT_EQ(log.countContaining("=== purchase of unknown product 12 ignored"), 1);
    EXPECT_EQ(log.countContaining("=== purchase of unknown product -1 ignored"), 1);
    EXPECT_EQ(log.countContaining("=== stone reward of nan refused"), 1);
    EXPECT_EQ(log.countContaining("=== stone reward of -5 refused"), 1);
    EXPECT_EQ(log.countContaining("=== stone reward of inf refused"), 1);
    EXPECT_EQ(log.countContaining("=== nativeSaveGame"), kRounds);
}

TEST_F(HostEventsTest, TwoPurchasesBetweenTwoFramesBothReachTheMenuEvenWhenTheExitQuestionStopsTheFrame) {
    startScene();
    LogCapture log;
    HostCallbacks::buyItem(7);
    HostCallbacks::buyItem(2);
    HostCallbacks::exitGame();
    stepGameFrame(kDt);
    EXPECT_EQ(boughtItems(log), (std::vector<int>{7, 2}));
    EXPECT_EQ(options()->getBuyItem(), -1);
    EXPECT_TRUE(m_hud->getPopups().isShown(HudPopups::Exit));
}

TEST_F(HostEventsTest, EventsWaitForAFrameAndSurviveAnotherScene) {
    LogCapture log;
    HostCallbacks::addChoco(4);
    HostCallbacks::buyItem(3);
    EXPECT_EQ(options()->getReinForece(), 0);
    // No game scene yet: the reward is applied, the purchase waits for the menu.
    stepGameFrame(kDt);
    EXPECT_EQ(options()->getReinForece(), 4);
    EXPECT_EQ(options()->getBuyItem(), 3);
    startScene();
    stepGameFrame(kDt);
    EXPECT_EQ(boughtItems(log), std::vector<int>{3});
}

// A host that answers on another thread and needs the game meanwhile: the game's calls into the
// host wait until the frame has released the lock, so that thread is never blocked by the frame.
TEST_F(HostEventsTest, HostCallsMadeDuringAFrameRunWithoutTheLock) {
    engine::Director* director = engine::Director::getInstance();
    bool heldDuringCall = true;
    bool answeredFromAnotherThread = false;
    director->addFrameHook([&] {
        GameStateLock::runAfterRelease([&] {
            heldDuringCall = GameStateLock::isHeldByThisThread();
            std::thread other([&] {
                HostCallbacks::saveGame();
                answeredFromAnotherThread = true;
            });
            other.join();
        });
        NativeUtils::exitapp();
        EXPECT_FALSE(director->isEnding());
    });
    stepGameFrame(kDt);
    EXPECT_FALSE(heldDuringCall);
    EXPECT_TRUE(answeredFromAnotherThread);
    EXPECT_TRUE(director->isEnding());
}

TEST_F(HostEventsTest, ACallbackOnTheGameThreadInsideAFrameDoesNotBlock) {
    engine::Director* director = engine::Director::getInstance();
    options()->setRunEnough(true);
    director->addFrameHook([] {
        HostCallbacks::addChoco(7);
        HostCallbacks::saveGame();
    });
    stepGameFrame(kDt);
    EXPECT_EQ(options()->getReinForece(), 7);
    EXPECT_EQ(storedStones(), 7);
}

}  // namespace
