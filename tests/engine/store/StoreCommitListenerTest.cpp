/*
 * Counts calls to the store's commit listener and compares them with flushes that changed
 * something, changed nothing or could not write. The listener belongs to Store as a whole, not to
 * one instance, so CountedCommits clears the shared counter and hooks it when built, and unhooks
 * it when destroyed. Each test builds one before opening its store.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/store/Store.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::Store;

namespace {

int g_commits = 0;
void countCommit() { ++g_commits; }

// Hooked for one test, unhooked whatever happens.
struct CountedCommits {
    CountedCommits() {
        g_commits = 0;
        Store::setCommitListener(countCommit);
    }
    ~CountedCommits() { Store::setCommitListener(nullptr); }
};

}  // namespace

TEST(StoreCommitListener, HearsEveryFlushThatCommittedAndNoOther) {
    TempFolder folder;
    CountedCommits counted;
    auto store = Store::open(folder.file("frostdig.db"));
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(g_commits, 0) << "nothing changed: nothing committed";
    store->setIntegerForKey("coins", 5);
    store->setDoubleForKey("m_coin", 7);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(g_commits, 1) << "one flush, one commit, however many keys";
    store->setIntegerForKey("coins", 6);
    // The pending change is flushed as part of this call, which makes the second commit.
    store->refreshBackup();
    EXPECT_EQ(g_commits, 2);
}

TEST(StoreCommitListener, IsNotCalledWhenTheWriteFails) {
    TempFolder folder;
    {
        std::ofstream(folder.file("occupied")) << "a file where a folder should be";
    }
    LogCapture log;
    CountedCommits counted;
    auto store = Store::open(folder.file("occupied/frostdig.db"));
    store->setIntegerForKey("coins", 5);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(g_commits, 0);
}
