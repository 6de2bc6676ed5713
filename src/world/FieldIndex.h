#pragma once
// A snapshot of units on the field in rows of one y (their lanes), taken once per pass while the
// units it holds neither move nor change size, so a box test against every unit becomes a search
// of the few rows within reach in y, each only up to its first match. Searches return the first match in list order, as a walk of the
// list would: each entry keeps its place in the list.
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
        m_list = &units;
        units.forEachLive([&](size_t place, T* unit) {
            if (!keep(unit)) return;
            const engine::Vec2 p = unit->getPosition();
            const engine::Size s = unit->getContentSize();
            m_entries.push_back({static_cast<int>(p.x), place, p, s, unit});
            m_maxWidth = std::max(m_maxWidth, s.width);
            m_maxHeight = std::max(m_maxHeight, s.height);
        });
        // Units walk in lanes: rows of one y, each in list order.
        m_rowOf.resize(m_entries.size());
        m_rowSlots.fill(kNoRow);
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const size_t row = rowFor(m_entries[i].position.y);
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
        for (size_t i = 0; i < m_entries.size(); ++i) m_sorted[m_rows[m_rowOf[i]].end++] = m_entries[i];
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
            // In list order: the first match of a row is its best, and none after one found
            // elsewhere can come first.
            for (size_t i = row.begin; i < row.end; ++i) {
                const Entry& e = m_entries[i];
                if (best && e.order > best->order) break;
                // Taken off the list during the pass: a walk would pass it by.
                if (e.x < lo || e.x > hi || m_list->removedAt(e.order) || !test(e)) continue;
                best = &e;
                break;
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
    static constexpr size_t kNoRow = static_cast<size_t>(-1);
    // The row of units standing at y, made when there is none: a slot per whole y (mod 64) remembers
    // the row last found there, a walk of the rows finds the others.
    size_t rowFor(float y) {
        const size_t slot = std::isfinite(y) && std::fabs(y) < 1e9f ? static_cast<size_t>(static_cast<long long>(y) & 63) : 0;
        const size_t known = m_rowSlots[slot];
        if (known != kNoRow && m_rows[known].y == y) return known;
        size_t row = 0;
        while (row < m_rows.size() && m_rows[row].y != y) ++row;
        if (row == m_rows.size()) m_rows.push_back({y, 0, 0});
        m_rowSlots[slot] = row;
        return row;
    }
    struct Row {
        float y;
        size_t begin, end;
    };
    const UnitList<T>* m_list = nullptr;
    std::vector<Entry> m_entries;
    std::vector<Row> m_rows;
    std::vector<size_t> m_rowOf;   // while rebuilding: each unit's row
    std::array<size_t, 64> m_rowSlots{};
    std::vector<Entry> m_sorted;   // while rebuilding: the rows being filled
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
