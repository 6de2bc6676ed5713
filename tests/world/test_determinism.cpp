#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "engine/render/Label.h"

namespace {

constexpr int kTwentyGameMinutes = 20 * 60 * 60;  // frames at 1/60 s

// Every key and value of the store file, sorted by key, as one text (the hash of the run).
std::string storeContents(const std::string& dbPath) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM store ORDER BY key", -1, &rows, nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int column = 0; column < 3; ++column) {
                const unsigned char* text = sqlite3_column_text(rows, column);
                out += text ? reinterpret_cast<const char*>(text) : "";
                out += column < 2 ? '\t' : '\n';
            }
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return out;
}

class DeterminismTest : public WorldFixture {
protected:
    // Twenty game minutes without drawing from a fresh store, seed and the fixture's fixed clock;
    // the store as it is left when the game closes.
    std::string runWithSeed(long seed) {
        TearDown();
        SetUp();
        engine::randomSeed(seed);
        startScene();
        stepFrames(kTwentyGameMinutes);
        m_field->saveData();
        const std::string db = engine::Store::getInstance()->path();
        m_scene.reset();
        engine::Director::getInstance()->reset();
        engine::Store::closeInstance();
        return storeContents(db);
    }
};

TEST_F(DeterminismTest, TheSameSeedAndClockLeaveTheSameStore) {
    const std::string first = runWithSeed(77);
    ASSERT_NE(first.find("\n"), std::string::npos) << "the store holds nothing";
    const std::string again = runWithSeed(77);
    EXPECT_EQ(std::hash<std::string>()(again), std::hash<std::string>()(first));
    EXPECT_EQ(again, first);
    EXPECT_NE(runWithSeed(78), first);
}

// Labels anywhere under `node`.
void collectLabels(engine::Node& node, std::vector<engine::Label*>& out) {
    if (auto* label = dynamic_cast<engine::Label*>(&node)) out.push_back(label);
    for (const auto& child : node.getChildren()) collectLabels(*child, out);
}

TEST_F(WorldFixture, ARunWithoutDrawingRendersNoText) {
    startScene();
    stepFrames(10 * 60 * 60);
    std::vector<engine::Label*> labels;
    collectLabels(*m_scene, labels);
    ASSERT_FALSE(labels.empty());
    bool talked = false;
    for (engine::Label* label : labels) {
        talked = talked || !label->getString().empty();
        EXPECT_EQ(label->getRenderCount(), 0) << label->getString();
    }
    EXPECT_TRUE(talked) << "no soldier said anything in ten minutes";
}

}  // namespace
