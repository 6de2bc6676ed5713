#pragma once
// A snapshot of units on the field in strips of x, taken once per pass while the units it holds
// neither move nor change size, so a box test against every unit becomes a look at the few units
// whose x lies within reach (and whose y lies in the band the caller gives). Searches return the
// first match in list order, as a walk of the list would: each entry keeps its place in the list.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/Types.h"
#include "world/UnitList.h"

// The box overlap test of the game's geometry helpers, inline: coordinates truncated to whole
// points, touching boxes do not overlap.
inline bool boxesOverlap(engine::Vec2 a, engine::Vec2 b, engine::Size sizeA, engine::Size sizeB) {
    const int dx = std::abs(static_cast<int>(a.x) - static_cast<int>(b.x));
    const int dy = std::abs(static_cast<int>(a.y) - static_cast<int>(b.y));
    return static_cast<float>(dx) < (sizeA.width + sizeB.width) / 2 &&
           static_cast<float>(dy) < (sizeA.height + sizeB.height) / 2;
}

template <class T>
class FieldIndex {
public:
    struct Entry {
        int x;  // the unit's x truncated
        unsigned next;  // the next entry of its strip, kNone after the last
        size_t place;  // place in the list
        engine::Vec2 position;
        engine::Size size;
        T* unit;
    };

    // Takes the list's units in order; `keep` chooses which are searched at all.
    template <class Keep>
    void rebuild(const UnitList<T>& units, Keep&& keep) {
        m_maxWidth = m_maxHeight = 0;
        m_list = &units;
        if (m_entries.size() < units.places()) m_entries.resize(units.places());
        Entry* entries = m_entries.data();
        unsigned count = 0;
        units.forEachLive([&](size_t place, T* unit) {
            if (!keep(unit)) return;
            Entry& e = entries[count++];
            e.position = unit->getPosition();
            e.size = unit->getContentSize();
            e.x = static_cast<int>(e.position.x);
            e.place = place;
            e.unit = unit;
            m_maxWidth = std::max(m_maxWidth, e.size.width);
            m_maxHeight = std::max(m_maxHeight, e.size.height);
        });
        // Each strip a chain of entries in list order: linked from the last entry back.
        m_stripHead.fill(kNone);
        std::uint64_t filled = 0;
        for (unsigned i = count; i-- > 0;) {
            const unsigned strip = stripOf(entries[i].x);
            entries[i].next = m_stripHead[strip];
            m_stripHead[strip] = i;
            filled |= std::uint64_t{1} << strip;
        }
        m_filledStrips = filled;
        m_valid = true;
    }
    void invalidate() { m_valid = false; }
    bool valid() const { return m_valid; }
    float maxWidth() const { return m_maxWidth; }
    float maxHeight() const { return m_maxHeight; }

    // The first unit in list order for which test(entry) holds, among those standing between
    // yLow and yHigh whose truncated x lies within `reach` of x. Both bounds must be wider than any
    // box test of the caller can pass; test decides.
    template <class Test>
    T* findFirst(float x, float reach, float yLow, float yHigh, Test&& test) const {
        const long long centre = static_cast<long long>(static_cast<int>(x));
        const long long span = static_cast<long long>(reach) + 1;
        return findBetween(centre - span, centre + span, yLow, yHigh, test);
    }
    // As findFirst, for a test that passes only units right of `ahead`: those are filed at or past
    // its truncated x.
    template <class Test>
    T* findFirstAhead(float x, float reach, float ahead, float yLow, float yHigh, Test&& test) const {
        const long long centre = static_cast<long long>(static_cast<int>(x));
        const long long span = static_cast<long long>(reach) + 1;
        const long long from = static_cast<long long>(static_cast<int>(ahead));
        return findBetween(std::max(centre - span, from), centre + span, yLow, yHigh, test);
    }

    // The band to search for a box `height` tall centred at y, against unit boxes standing on their
    // feet and at most `unitHeight` tall (with a few points to spare for the truncation).
    static float rowLow(float y, float height, float unitHeight) { return y - height / 2 - unitHeight - kSlack; }
    static float rowHigh(float y, float height) { return y + height / 2 + kSlack; }

private:
    // The first unit in list order passing test among those filed with x from lo to hi.
    template <class Test>
    T* findBetween(long long lo, long long hi, float yLow, float yHigh, Test&& test) const {
        if (lo > hi) return nullptr;
        std::uint64_t strips = m_filledStrips & (~std::uint64_t{0} >> (kStrips - 1 - stripOf(hi))) &
                               (~std::uint64_t{0} << stripOf(lo));
        // Entries are numbered in list order, so a strip's chain ends for the search at its first
        // match or at the best match so far (and at kNone, numbered after every entry).
        unsigned best = kNone;
        const Entry* entries = m_entries.data();
        const auto width = static_cast<unsigned long long>(hi - lo);
        for (; strips != 0; strips &= strips - 1) {
            const unsigned strip = static_cast<unsigned>(std::countr_zero(strips));
            for (unsigned i = m_stripHead[strip]; i < best; i = entries[i].next) {
                const Entry& e = entries[i];
                // From lo to hi, in one comparison.
                if (static_cast<unsigned long long>(e.x - lo) > width) continue;
                if (e.position.y < yLow || e.position.y > yHigh) continue;
                // Taken off the list during the pass: a walk would pass it by.
                if (m_list->removedAt(e.place) || !test(e)) continue;
                best = i;
            }
        }
        return best == kNone ? nullptr : entries[best].unit;
    }

    static constexpr unsigned kNone = std::numeric_limits<unsigned>::max();
    static constexpr float kSlack = 3;
    // Strips of 32 points from x = -512; units beyond either end share the outer strips. One bit
    // each in a word tells the filled ones.
    static constexpr unsigned kStrips = 64;
    static constexpr long long kStripOrigin = -512;
    static constexpr int kStripShift = 5;
    static unsigned stripOf(long long x) {
        const long long strip = (x - kStripOrigin) >> kStripShift;
        return static_cast<unsigned>(std::clamp<long long>(strip, 0, kStrips - 1));
    }
    const UnitList<T>* m_list = nullptr;
    std::vector<Entry> m_entries;  // in list order; only the first ones filed in the last rebuild count
    std::array<unsigned, kStrips> m_stripHead{};  // the first entry of each strip's chain
    std::uint64_t m_filledStrips = 0;  // a bit for each strip holding an entry
    float m_maxWidth = 0, m_maxHeight = 0;
    bool m_valid = false;
};

// Keeps an index valid for its lifetime, with a pass open on the list it was taken from: a unit
// removed meanwhile stays a valid object, keeps its place and is passed by.
template <class T>
class FieldIndexScope {
public:
    template <class Keep>
    FieldIndexScope(FieldIndex<T>& index, UnitList<T>& units, Keep&& keep) : m_index(index), m_pass(units) {
        m_index.rebuild(units, keep);
    }
    ~FieldIndexScope() { m_index.invalidate(); }
    FieldIndexScope(const FieldIndexScope&) = delete;
    FieldIndexScope& operator=(const FieldIndexScope&) = delete;

private:
    FieldIndex<T>& m_index;
    typename UnitList<T>::Pass m_pass;
};
