#pragma once
// The ladder lottery of the promotion test, apart from any node: four lines, two rungs in each
// gap between neighbours, a hidden result at the end of each line and the runner's way along.
#include <vector>

#include "hud/RectLinkData.h"

class LadderGame {
public:
    static constexpr int kLines = 4;
    static constexpr int kCols = 7;
    static constexpr int kLastCol = kCols - 1;
    static constexpr int kRungsPerGap = 2;
    static constexpr int kRungs = kRungsPerGap * (kLines - 1);
    static constexpr int kDeserter = 0;

    enum class Step { Along, Down, Up, End };

    // A new board from the random seam: rungs, records and results; no runner yet.
    void build();
    // The runner at the left end of `line`.
    void start(int line);
    // One step of the runner from its cell; End when it reached the last column with nothing left
    // to cross.
    Step next();

    // A rung joins exactly (line1, col1) above and (line2, col2) below.
    bool getIsConnected(int line1, int col1, int line2, int col2) const;
    int getRung(int line, int col) const { return m_nTestRung[line][col]; }
    int getLink(int line, int col) const { return m_nTestLink[line][col]; }
    bool getVisited(int line, int col) const { return m_nTestVisited[line][col] != 0; }
    int getResult(int line) const { return m_nTestResult[line]; }
    const std::vector<RectLinkData>& getRungs() const { return m_rungs; }
    int getLine() const { return m_nTestLine; }
    int getCol() const { return m_nTestCol; }

private:
    void visit() { m_nTestVisited[m_nTestLine][m_nTestCol] = 1; }
    bool canCross(int from, int to) const;

    int m_nTestRung[kLines][kCols] = {};
    int m_nTestLink[kLines][kCols] = {};
    int m_nTestVisited[kLines][kCols] = {};
    std::vector<RectLinkData> m_rungs;
    int m_nTestResult[kLines] = {0, 1, 2, 2};
    int m_nTestLine = 0, m_nTestCol = 0;
};
