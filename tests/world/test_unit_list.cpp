// Unit lists that change while a pass walks them: removals from inside a unit's turn and from a
// callback during the pass are deferred to its end, the pass visits every other unit in order,
// and a removed unit stays a valid object until the pass is over (run under the address sanitizer).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "world/UnitList.h"

namespace {

// A unit that records its turns and may act on the list during its turn.
class Probe : public engine::Node {
public:
    Probe(std::string name, std::vector<std::string>& log, int& alive) : m_name(std::move(name)), m_log(log), m_alive(alive) {
        ++m_alive;
    }
    ~Probe() override { --m_alive; }
    void update(float) override {
        m_log.push_back(m_name);
        if (onTurn) onTurn();
    }
    std::function<void()> onTurn;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    int& m_alive;
};

class UnitListTest : public ::testing::Test {
protected:
    Probe* make(const std::string& name) {
        auto probe = engine::adopt(new Probe(name, m_log, m_alive));
        m_list.add(probe.get());
        return probe.get();  // the list holds the only reference
    }
    void pass() {
        m_list.forEach([](Probe* p) { p->update(0); });
    }
    std::vector<std::string> m_log;
    int m_alive = 0;
    UnitList<Probe> m_list;
};

}  // namespace

TEST_F(UnitListTest, RemovalsInsideATurnTakeEffectInThePassAndFreeTheUnitAfterIt) {
    Probe* a = make("a");
    Probe* b = make("b");
    Probe* c = make("c");
    Probe* d = make("d");
    // b removes the unit after it, the unit before it and itself, and still runs to the end of its turn.
    b->onTurn = [&] {
        EXPECT_TRUE(m_list.remove(c));
        EXPECT_TRUE(m_list.remove(a));
        EXPECT_TRUE(m_list.remove(b));
        EXPECT_FALSE(m_list.remove(b));
        EXPECT_EQ(m_alive, 4);  // nobody freed during the pass
        EXPECT_FALSE(m_list.contains(b));
        EXPECT_EQ(m_list.live(), std::vector<Probe*>{d});
        m_log.push_back("b-end");
    };
    pass();
    EXPECT_EQ(m_log, (std::vector<std::string>{"a", "b", "b-end", "d"}));
    EXPECT_EQ(m_alive, 1);
    EXPECT_EQ(m_list.live(), std::vector<Probe*>{d});
}

TEST_F(UnitListTest, CallbacksDuringThePassMayEmptyTheListWalkItAgainAndAddUnits) {
    Probe* a = make("a");
    make("b");
    make("c");
    a->onTurn = [&] {
        // A nested pass, as a callback that walks the same list would run.
        m_list.forEach([&](Probe*) { m_log.push_back("inner"); });
        for (Probe* p : m_list.live()) m_list.remove(p);
        make("late");
    };
    pass();
    // b and c were removed before their turn in the outer pass.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a", "inner", "inner", "inner"}));
    EXPECT_EQ(m_alive, 1);        // only the unit added during the pass is left
    ASSERT_EQ(m_list.count(), 1u);
    m_log.clear();
    pass();  // the late unit is visited from the next pass on
    EXPECT_EQ(m_log, std::vector<std::string>{"late"});
}

TEST_F(UnitListTest, OutsideAPassARemovalIsImmediate) {
    Probe* a = make("a");
    make("b");
    EXPECT_TRUE(m_list.remove(a));
    EXPECT_EQ(m_alive, 1);
    EXPECT_EQ(m_list.count(), 1u);
    EXPECT_EQ(m_list.countIf([](const Probe*) { return true; }), 1);
}
