// The field's per-pass index finds exactly what a walk of the list finds: the first unit in list
// order whose box overlaps the query's, for crowded lanes, units off the lanes, negative and
// fractional coordinates, boxes of every size, units left out of the index and searches ahead of a
// point.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Random.h"
#include "engine/core/Node.h"
#include "world/FieldIndex.h"
#include "world/FieldLanes.h"
#include "world/UnitList.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using Index = FieldIndex<Node>;

float drawBetween(int low, int high) { return static_cast<float>(low + static_cast<int>(engine::randomNext() % (high - low + 1))); }
float fraction() { return static_cast<float>(engine::randomNext() % 100) / 100; }

// Units on the ten lanes, some between them, some past either edge, of sizes from a sliver to a
// snowman; every seventh is one the index leaves out.
std::vector<engine::Ptr<Node>> makeField(UnitList<Node>& list, int count) {
    std::vector<engine::Ptr<Node>> units;
    for (int i = 0; i < count; ++i) {
        auto unit = Node::create();
        const bool offLane = i % 9 == 0;
        const float y = offLane ? drawBetween(380, 660) + fraction() : kFieldLanes[engine::randomNext() % 10].y;
        unit->setPosition(drawBetween(-120, 1300) + fraction(), y);
        unit->setContentSize(Size(drawBetween(2, 120) + fraction(), drawBetween(2, 130) + fraction()));
        unit->setTag(i % 7 == 0 ? 0 : 1);
        list.add(unit.get());
        units.push_back(unit);
    }
    return units;
}

bool kept(const Node* unit) { return unit->getTag() == 1; }

TEST(FieldIndex, FindsTheFirstOverlapInListOrderAsAWalkDoes) {
    engine::randomSeed(77);
    for (int field = 0; field < 20; ++field) {
        UnitList<Node> list;
        const auto units = makeField(list, 20 + field * 6);
        Index index;
        EXPECT_FALSE(index.valid());
        {
            const FieldIndexScope<Node> scope(index, list, kept);
            ASSERT_TRUE(index.valid());
            for (int query = 0; query < 300; ++query) {
                const Vec2 at(drawBetween(-150, 1350) + fraction(), drawBetween(360, 700) + fraction());
                const Size box(drawBetween(1, 2000) / (query % 4 == 0 ? 1.0f : 20.0f), drawBetween(1, 60) + fraction());
                // Units seen as boxes standing on their feet, as every search of the field sees them.
                const auto overlaps = [&](Vec2 p, Size s) {
                    return boxesOverlap(at, Vec2(p.x, p.y + s.height / 2), box, s);
                };
                Node* walked = list.findFirst([&](const Node* u) { return kept(u) && overlaps(u->getPosition(), u->getContentSize()); });
                Node* found = index.findFirst(at.x, (box.width + index.maxWidth()) / 2,
                                              Index::rowLow(at.y, box.height, index.maxHeight()), Index::rowHigh(at.y, box.height),
                                              [&](const Index::Entry& e) { return overlaps(e.position, e.size); });
                ASSERT_EQ(found, walked) << "field " << field << ", query " << query;
                // Only units right of a point, negative and fractional ones included.
                const float ahead = at.x - drawBetween(-300, 300) - fraction();
                const auto overlapsAhead = [&](Vec2 p, Size s) { return ahead < p.x && overlaps(p, s); };
                Node* walkedAhead = list.findFirst(
                    [&](const Node* u) { return kept(u) && overlapsAhead(u->getPosition(), u->getContentSize()); });
                Node* foundAhead = index.findFirstAhead(at.x, (box.width + index.maxWidth()) / 2, ahead,
                                                        Index::rowLow(at.y, box.height, index.maxHeight()),
                                                        Index::rowHigh(at.y, box.height),
                                                        [&](const Index::Entry& e) { return overlapsAhead(e.position, e.size); });
                ASSERT_EQ(foundAhead, walkedAhead) << "field " << field << ", query " << query << " ahead of " << ahead;
            }
        }
        EXPECT_FALSE(index.valid());
    }
}

TEST(FieldIndex, AUnitTakenOffDuringThePassIsPassedBy) {
    UnitList<Node> list;
    auto first = Node::create(), second = Node::create();
    for (Node* unit : {first.get(), second.get()}) {
        unit->setTag(1);
        unit->setContentSize(Size(10, 10));
        list.add(unit);
    }
    Index index;
    const FieldIndexScope<Node> scope(index, list, kept);
    const auto any = [](const Index::Entry&) { return true; };
    EXPECT_EQ(index.findFirst(0, 50, -50, 50, any), first.get());
    list.remove(first.get());
    EXPECT_EQ(index.findFirst(0, 50, -50, 50, any), second.get());
}

TEST(FieldIndex, AnEmptyOrFullyLeftOutListFindsNothing) {
    UnitList<Node> list;
    Index index;
    index.rebuild(list, kept);
    const auto any = [](const Index::Entry&) { return true; };
    EXPECT_EQ(index.findFirst(0, 5000, -5000, 5000, any), nullptr);
    auto unit = Node::create();
    unit->setTag(0);
    list.add(unit.get());
    index.rebuild(list, kept);
    EXPECT_EQ(index.findFirst(0, 5000, -5000, 5000, any), nullptr);
}

}  // namespace
