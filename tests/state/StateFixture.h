#pragma once
// A real store file in a temp folder and a player state back in its just-created form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/store/Store.h"
#include "state/UserOptions.h"
#include "support/TempFolder.h"

class StateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Store::closeInstance();
        engine::Store::setDataDir(m_folder.path());
        options()->resetForTests();
    }
    void TearDown() override {
        engine::Store::closeInstance();
        options()->resetForTests();
    }

    static UserOptions* options() { return UserOptions::getInstance(); }
    static engine::Store* store() { return engine::Store::getInstance(); }

    // What another process would find in the file right now (only committed values).
    std::unique_ptr<engine::Store> committed() { return engine::Store::open(store()->path()); }

    // As after a restart of the app: the store file opened again and the state created anew.
    void restart() {
        engine::Store::closeInstance();
        options()->resetForTests();
    }

    // Loaded and allowed to save, as the world layer leaves it during play.
    void loadForPlay() {
        options()->loadData();
        options()->setRunEnough(true);
    }

    TempFolder m_folder;
};
