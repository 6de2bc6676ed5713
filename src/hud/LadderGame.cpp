/*
 * Lays out a random ladder board and walks a runner over it one cell per call. The order is build,
 * then start, then next until it returns End. The runner moves to higher columns and crosses a
 * rung wherever one touches its cell; the visited marks keep it from crossing straight back.
 */
#include "hud/LadderGame.h"

#include <utility>

#include "engine/app/Random.h"

namespace {

// A point's x holds the line and its y the column.
engine::Vec2 cell(int line, int col) { return {static_cast<float>(line), static_cast<float>(col)}; }

}  // namespace

void LadderGame::build() {
    *this = LadderGame();
    // Each gap's two rungs start at columns 0 and 1 and are shuffled along the row.
    for (int g = 0; g < kLines - 1; ++g) {
        for (int c = 0; c < kRungsPerGap; ++c) m_nTestLink[g][c] = 1;
        // Swapping within the row moves the rungs but keeps exactly two in each gap.
        for (int c = 0; c < kCols; ++c) std::swap(m_nTestLink[g][c], m_nTestLink[g][engine::randomBelow(kCols)]);
    }
    // Copied before the lower ends are marked below, so this grid keeps only the upper end of each
    // rung.
    for (int g = 0; g < kLines; ++g) {
        for (int c = 0; c < kCols; ++c) m_nTestRung[g][c] = m_nTestLink[g][c];
    }
    // From the bottom gap up, so that each row is read before the gap above marks it: afterwards
    // the link grid marks both ends of every rung.
    for (int g = kLines - 2; g >= 0; --g) {
        for (int c = 0; c < kCols; ++c) {
            if (m_nTestLink[g][c] != 1) continue;
            m_nTestLink[g + 1][c] = 1;
            RectLinkData rung;
            rung.setConnect(cell(g, c), cell(g + 1, c));
            m_rungs.push_back(rung);
        }
    }
    // Swaps only reorder the results, so the board still holds one 0, one 1 and two 2s.
    for (int k = 0; k < kLines - 1; ++k) std::swap(m_nTestResult[k], m_nTestResult[engine::randomBelow(kLines)]);
}

// Clears only the runner's trail; the board stays, so it can be walked again from another line.
void LadderGame::start(int line) {
    for (auto& row : m_nTestVisited) {
        for (int& v : row) v = 0;
    }
    m_nTestLine = line;
    m_nTestCol = 0;
    visit();
}

bool LadderGame::getIsConnected(int line1, int col1, int line2, int col2) const {
    for (const RectLinkData& rung : m_rungs) {
        if (rung.getIsConnect(cell(line1, col1), cell(line2, col2))) return true;
    }
    return false;
}

bool LadderGame::canCross(int from, int to) const {
    const int c = m_nTestCol;
    if (to < 0 || to >= kLines || m_nTestVisited[to][c] || !m_nTestLink[to][c]) return false;
    return from < to ? getIsConnected(from, c, to, c) : getIsConnected(to, c, from, c);
}

LadderGame::Step LadderGame::next() {
    const int g = m_nTestLine;
    // In the last column this is skipped, so a rung there is still crossed before End.
    if (m_nTestCol < kLastCol && !m_nTestLink[g][m_nTestCol]) {
        ++m_nTestCol;
        visit();
        return Step::Along;
    }
    if (canCross(g, g + 1)) {
        m_nTestLine = g + 1;
        visit();
        return Step::Down;
    }
    if (canCross(g, g - 1)) {
        m_nTestLine = g - 1;
        visit();
        return Step::Up;
    }
    if (m_nTestCol < kLastCol) {
        ++m_nTestCol;
        visit();
        return Step::Along;
    }
    return Step::End;
}
