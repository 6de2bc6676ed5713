#pragma once
// A snapshot of units on the field in strips of x, taken once per pass while the units it holds
// neither move nor change size, so a box test against every unit becomes a look at the few units
// whose x lies within reach (and whose y lies in the band the caller gives). Searches return the
// first match in list order, as a walk of the list would: each entry keeps its place in the list.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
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
        unsigned strip;  // the strip of x it is filed in
        size_t order;  // place in the list
        engine::Vec2 position;
        engine::Size size;
        T* unit;
    };

    // Takes the list's units in order; `keep` chooses which are searched at all.
    template <class Keep>
    void rebuild(const UnitList<T>& units, Keep&& keep) {
        m_entries.clear();
        m_maxWidth = m_maxHeight = 0;
        m_list = &units;
        m_stripStart.fill(0);
        units.forEachLive([&](size_t place, T* unit) {
            if (!keep(unit)) return;
            const engine::Vec2 p = unit->getPosition();
            const engine::Size s = unit->getContentSize();
            const int x = static_cast<int>(p.x);
            const unsigned strip = stripOf(x);
            m_entries.push_back({x, strip, place, p, s, unit});
            ++m_stripStart[strip + 1];
            m_maxWidth = std::max(m_maxWidth, s.width);
            m_maxHeight = std::max(m_maxHeight, s.height);
        });
        // The entries strip by strip, each strip in list order.
        for (size_t i = 1; i < m_stripStart.size(); ++i) m_stripStart[i] += m_stripStart[i - 1];
        std::array<unsigned, kStrips> fill;
        std::copy(m_stripStart.begin(), m_stripStart.end() - 1, fill.begin());
        m_byStrip.resize(m_entries.size());
        for (unsigned i = 0; i < m_entries.size(); ++i) m_byStrip[fill[m_entries[i].strip]++] = i;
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
        const long long lo = centre - span, hi = centre + span;
        const unsigned begin = m_stripStart[stripOf(lo)], end = m_stripStart[stripOf(hi) + 1];
        const Entry* best = nullptr;
        for (unsigned i = begin; i < end; ++i) {
            const Entry& e = m_entries[m_byStrip[i]];
            if (e.x < lo || e.x > hi || (best && e.order > best->order)) continue;
            if (e.position.y < yLow || e.position.y > yHigh) continue;
            // Taken off the list during the pass: a walk would pass it by.
            if (m_list->removedAt(e.order) || !test(e)) continue;
            best = &e;
        }
        return best ? best->unit : nullptr;
    }

    // The band to search for a box `height` tall centred at y, against unit boxes standing on their
    // feet and at most `unitHeight` tall (with a few points to spare for the truncation).
    static float rowLow(float y, float height, float unitHeight) { return y - height / 2 - unitHeight - kSlack; }
    static float rowHigh(float y, float height) { return y + height / 2 + kSlack; }

private:
    static constexpr float kSlack = 3;
    // Strips of 32 points from x = -512; units beyond either end share the outer strips.
    static constexpr unsigned kStrips = 64;
    static constexpr long long kStripOrigin = -512;
    static constexpr int kStripShift = 5;
    static unsigned stripOf(long long x) {
        const long long strip = (x - kStripOrigin) >> kStripShift;
        return static_cast<unsigned>(std::clamp<long long>(strip, 0, kStrips - 1));
    }
    const UnitList<T>* m_list = nullptr;
    std::vector<Entry> m_entries;     // in list order
    std::vector<unsigned> m_byStrip;  // places in m_entries, strip by strip
    std::array<unsigned, kStrips + 1> m_stripStart{};  // first of each strip in m_byStrip, and the end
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
