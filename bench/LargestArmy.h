#pragma once
// What the field benchmarks share: the build tree's asset pack and a store in a folder of their
// own holding the largest army the balance tables allow.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/store/Store.h"
#include "state/LevelManager.h"
#include "state/UserOptions.h"

namespace bench {

// The generated asset pack of this build tree, unless FROSTDIG_ASSETS names another.
inline void useBuildAssets() {
    std::vector<std::string> paths = engine::FileUtils::defaultSearchPaths("");
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    paths.push_back((exe.parent_path().parent_path() / "assets").string());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
}

// A loaded store, emptied first, in `folder`: past the opening story, every soldier type at its
// maximum, plus pack 2 running, by day.
inline void openLargestArmy(const std::string& folder) {
    engine::Store::closeInstance();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::Store::setDataDir(folder);
    auto* options = UserOptions::getInstance();
    options->resetForTests();
    options->loadData();
    options->setScenarioState(0, 5);
    for (int type = 0; type < UserOptions::kHeroTypes - 1; ++type) {
        options->setHeroLv(type, 1);
        options->setHeroCnt(type, LevelManager::getInstance()->getHeroMax(type));
    }
    options->setPlusPack2(100000, true);
    options->setDayType(0);
}

}  // namespace bench
