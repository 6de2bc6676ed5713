#pragma once
// A snapshot of units on the field in rows of one y, each sorted by whole-point x, taken once per
// pass while the units it holds neither move nor change size, so a box test against every unit
// becomes a search of the few rows within reach in y and the few units within reach in x. Searches return the first match in list order, as a walk of the
// list would: each entry keeps its place in the list.
#include <algorithm>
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
        int x;  // the unit's x truncated, the sort key within a row
        size_t order;  // place in the list
        engine::Vec2 position;
        engine::Size size;
        T* unit;
    };

    // Takes the list's units in order; `keep` chooses which are searched at all.
    template <class Keep>
    void rebuild(const UnitList<T>& units, Keep&& keep) {
        m_entries.clear();
        m_rows.clear();
        m_maxWidth = m_maxHeight = 0;
        size_t order = 0;
        units.forEachLive([&](T* unit) {
            const size_t place = order++;
            if (!keep(unit)) return;
            const engine::Vec2 p = unit->getPosition();
            const engine::Size s = unit->getContentSize();
            m_entries.push_back({static_cast<int>(p.x), place, p, s, unit});
            m_maxWidth = std::max(m_maxWidth, s.width);
            m_maxHeight = std::max(m_maxHeight, s.height);
        });
        // Units walk in lanes: rows of one y (the few rows found by a walk), each sorted by x, equal
        // x in list order.
        m_rowOf.resize(m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const float y = m_entries[i].position.y;
            size_t row = 0;
            while (row < m_rows.size() && m_rows[row].y != y) ++row;
            if (row == m_rows.size()) m_rows.push_back({y, 0, 0});
            ++m_rows[row].end;
            m_rowOf[i] = row;
        }
        size_t start = 0;
        for (Row& row : m_rows) {
            row.begin = start;
            start += row.end;
            row.end = row.begin;
        }
        m_sorted.resize(m_entries.size());
        for (size_t i = 0; i < m_entries.size(); ++i) {
            Row& row = m_rows[m_rowOf[i]];
            size_t at = row.end++;
            while (at > row.begin && m_sorted[at - 1].x > m_entries[i].x) {
                m_sorted[at] = m_sorted[at - 1];
                --at;
            }
            m_sorted[at] = m_entries[i];
        }
        m_entries.swap(m_sorted);
        m_valid = true;
    }
    void invalidate() { m_valid = false; }
    bool valid() const { return m_valid; }
    float maxWidth() const { return m_maxWidth; }
    float maxHeight() const { return m_maxHeight; }

    // The first unit in list order for which test(entry) holds, among those standing on a row
    // between yLow and yHigh whose truncated x lies within `reach` of x. Both bounds must be wider
    // than any box test of the caller can pass; test decides.
    template <class Test>
    T* findFirst(float x, float reach, float yLow, float yHigh, Test&& test) const {
        const long long centre = static_cast<long long>(static_cast<int>(x));
        const long long span = static_cast<long long>(reach) + 1;
        const long long lo = centre - span, hi = centre + span;
        const Entry* best = nullptr;
        for (const Row& row : m_rows) {
            if (row.y < yLow || row.y > yHigh) continue;
            // Rows hold a few units each: a walk beats a binary search.
            for (size_t i = row.begin; i < row.end; ++i) {
                const Entry& e = m_entries[i];
                if (e.x < lo) continue;
                if (e.x > hi) break;
                if (best && e.order > best->order) continue;
                if (test(e)) best = &e;
            }
        }
        return best ? best->unit : nullptr;
    }

    // The rows to search for a box `height` tall centred at y, against unit boxes standing on their
    // row and at most `unitHeight` tall (with a few points to spare for the truncation).
    static float rowLow(float y, float height, float unitHeight) { return y - height / 2 - unitHeight - kSlack; }
    static float rowHigh(float y, float height) { return y + height / 2 + kSlack; }

private:
    static constexpr float kSlack = 3;
    struct Row {
        float y;
        size_t begin, end;
    };
    std::vector<Entry> m_entries;
    std::vector<Row> m_rows;
    std::vector<size_t> m_rowOf;   // while rebuilding: each unit's row
    std::vector<Entry> m_sorted;   // while rebuilding: the rows being filled
    float m_maxWidth = 0, m_maxHeight = 0;
    bool m_valid = false;
};

// Keeps an index valid for the lifetime of a pass.
template <class T>
class FieldIndexScope {
public:
    template <class Keep>
    FieldIndexScope(FieldIndex<T>& index, const UnitList<T>& units, Keep&& keep) : m_index(index) {
        m_index.rebuild(units, keep);
    }
    ~FieldIndexScope() { m_index.invalidate(); }
    FieldIndexScope(const FieldIndexScope&) = delete;
    FieldIndexScope& operator=(const FieldIndexScope&) = delete;

private:
    FieldIndex<T>& m_index;
};
