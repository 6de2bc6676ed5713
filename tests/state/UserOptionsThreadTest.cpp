// The host may hand over purchases, flags and the device key from its own thread while the
// game thread polls them (checked under ThreadSanitizer).
#include <thread>

#include "StateFixture.h"

namespace {

class UserOptionsThreadTest : public StateFixture {};

TEST_F(UserOptionsThreadTest, HostHandOverFromAnotherThreadIsSeenWhole) {
    UserOptions* o = options();
    o->loadData();
    constexpr int kRounds = 2000;
    std::thread host([o] {
        for (int i = 0; i < kRounds; ++i) {
            o->setBuyItem(i % 12);
            o->setShowExit(true);
            o->setStartSave(true);
            o->setRefreshChoco(true);
            o->setAndroidKey(i % 2 ? std::string(200, 'a') : std::string(5, 'b'));
        }
    });
    for (int i = 0; i < kRounds; ++i) {
        int product = o->getBuyItem();
        EXPECT_TRUE(product >= -1 && product < 12);
        if (o->getShowExit()) o->setShowExit(false);
        if (o->getStartSave()) o->setStartSave(false);
        if (o->getRefreshChoco()) o->setRefreshChoco(false);
        std::string key = o->getAndroidKey();
        EXPECT_TRUE(key.empty() || key == std::string(200, 'a') || key == std::string(5, 'b'));
    }
    host.join();
    EXPECT_EQ(o->getBuyItem(), (kRounds - 1) % 12);
}

}  // namespace
