#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/store/Store.h"
#include "platform/GameStateLock.h"
#include "platform/HostCallbacks.h"
#include "state/UserOptions.h"
#include "support/TempFolder.h"

namespace {

// The host fires its callbacks from its own thread while the game thread runs frames that
// read and change the same balances; run it in the Tsan build to see that nothing races.
TEST(HostCallbackThreads, CallbacksFromTheHostThreadLoseNothingWhileFramesRun) {
    TempFolder data;
    engine::Store::closeInstance();
    engine::Store::setDataDir(data.path());
    UserOptions* options = UserOptions::getInstance();
    options->resetForTests();
    options->loadData();
    options->setRunEnough(true);
    options->setReinForece(0);
    options->setCoin(0);

    engine::Director* director = engine::Director::getInstance();
    director->reset();
    int refreshes = 0;
    int exits = 0;
    std::vector<int> purchases;
    // The frame loop's hand-over, as the game field does it, and a stone spent every frame.
    director->addFrameHook([&] {
        if (options->getRefreshChoco()) {
            options->setRefreshChoco(false);
            ++refreshes;
        }
        if (const int product = options->getBuyItem(); product >= 0) {
            purchases.push_back(product);
            options->setBuyItem(-1);
        }
        if (options->getShowExit()) {
            options->setShowExit(false);
            ++exits;
        }
        options->setReinForece(options->getReinForece() - 1);
        options->setCoin(options->getCoin() + 1);
    });

    constexpr int kRewards = 3000;
    std::atomic<bool> hostDone{false};
    std::thread host([&] {
        for (int i = 0; i < kRewards; ++i) {
            HostCallbacks::addChoco(1);
            if (i % 600 == 0) HostCallbacks::saveGame();
        }
        HostCallbacks::buyItem(4);
        HostCallbacks::exitGame();
        hostDone = true;
    });
    int frames = 0;
    while (!hostDone.load() || frames < 20) {
        stepGameFrame(1.0f / 60);
        ++frames;
    }
    host.join();
    stepGameFrame(1.0f / 60);
    ++frames;
    HostCallbacks::saveGame();

    EXPECT_EQ(options->getReinForece(), kRewards - frames);
    EXPECT_EQ(options->getCoin(), frames);
    EXPECT_EQ(purchases, std::vector<int>{4});
    EXPECT_EQ(exits, 1);
    EXPECT_GE(refreshes, 1);
    EXPECT_EQ(engine::Store::getInstance()->getDoubleForKey("m_reinForce", -1), kRewards - frames);
    EXPECT_EQ(engine::Store::getInstance()->getDoubleForKey("m_coin", -1), frames);

    director->reset();
    options->resetForTests();
    engine::Store::closeInstance();
}

// A host that answers a game call by calling back on the game thread, inside the frame.
TEST(HostCallbackThreads, ACallbackInsideAFrameOnTheGameThreadDoesNotBlock) {
    UserOptions* options = UserOptions::getInstance();
    options->resetForTests();
    options->setReinForece(0);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->addFrameHook([] { HostCallbacks::addChoco(7); });
    stepGameFrame(1.0f / 60);
    EXPECT_EQ(options->getReinForece(), 7);
    EXPECT_TRUE(options->getRefreshChoco());
    director->reset();
    options->resetForTests();
}

}  // namespace
