#pragma once
// An ordered list of the field's units that may change while a pass walks it. The list holds a
// reference to each unit, so a unit removed during a pass stays a valid object until the pass is
// over: it is only marked and skipped (its node leaves the field at once), and the marked entries
// are erased when the outermost pass ends. Outside a pass a removal erases at once. Units added
// during a pass are appended and first visited by the next pass.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

template <class T>
class UnitList {
public:
    // Opens a pass for its lifetime; passes may nest (a callback walking the same list).
    class Pass {
    public:
        explicit Pass(UnitList& list) : m_list(list), m_end(list.m_entries.size()) { ++m_list.m_passDepth; }
        ~Pass() {
            if (--m_list.m_passDepth == 0) m_list.purge();
        }
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        // Entries to visit: those present when the pass began.
        size_t end() const { return m_end; }
        // The unit at i, or nullptr when it was removed.
        T* at(size_t i) const { return m_list.m_entries[i].removed ? nullptr : m_list.m_entries[i].unit.get(); }

    private:
        UnitList& m_list;
        size_t m_end;
    };

    void add(T* unit) {
        m_entries.push_back({engine::Ptr<T>(unit), false});
        ++m_live;
    }

    // Takes a unit off the list; false when it was not listed (or already taken off).
    bool remove(T* unit) {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            Entry& entry = m_entries[i];
            if (entry.removed || entry.unit.get() != unit) continue;
            --m_live;
            if (m_passDepth > 0) {
                entry.removed = true;
                m_marked = true;
            } else {
                m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
            }
            return true;
        }
        return false;
    }

    bool contains(const T* unit) const {
        for (const Entry& entry : m_entries) {
            if (!entry.removed && entry.unit.get() == unit) return true;
        }
        return false;
    }

    // The units still on the list, in order.
    std::vector<T*> live() const {
        std::vector<T*> units;
        units.reserve(m_entries.size());
        for (const Entry& entry : m_entries) {
            if (!entry.removed) units.push_back(entry.unit.get());
        }
        return units;
    }

    size_t count() const { return m_live; }
    bool empty() const { return m_live == 0; }

    // Calls f on every unit in order, skipping those removed meanwhile.
    template <class F>
    void forEach(F&& f) {
        Pass pass(*this);
        for (size_t i = 0; i < pass.end(); ++i) {
            if (T* unit = pass.at(i)) f(unit);
        }
    }
    // Calls f(place, unit) on every unit still listed, in order; f must not change the list. While
    // a pass is open a place stays the unit's, and removedAt(place) tells whether it was taken off.
    template <class F>
    void forEachLive(F&& f) const {
        const Entry* entries = m_entries.data();
        const size_t places = m_entries.size();
        for (size_t i = 0; i < places; ++i) {
            if (!entries[i].removed) f(i, entries[i].unit.get());
        }
    }
    bool removedAt(size_t place) const { return place >= m_entries.size() || m_entries[place].removed; }
    // Places in use, those of units taken off during an open pass included.
    size_t places() const { return m_entries.size(); }
    template <class P>
    int countIf(P&& pred) const {
        int n = 0;
        for (const Entry& entry : m_entries) n += !entry.removed && pred(entry.unit.get()) ? 1 : 0;
        return n;
    }
    // The first unit in order for which pred holds, or nullptr.
    template <class P>
    T* findFirst(P&& pred) const {
        for (const Entry& entry : m_entries) {
            if (!entry.removed && pred(entry.unit.get())) return entry.unit.get();
        }
        return nullptr;
    }

private:
    struct Entry {
        engine::Ptr<T> unit;
        bool removed;
    };
    void purge() {
        if (!m_marked) return;
        m_marked = false;
        size_t kept = 0;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].removed) continue;
            if (kept != i) m_entries[kept] = std::move(m_entries[i]);
            ++kept;
        }
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(kept), m_entries.end());
    }

    std::vector<Entry> m_entries;
    int m_passDepth = 0;
    size_t m_live = 0;  // entries not taken off
    bool m_marked = false;  // an entry was marked during the open passes
};
