/*
 * Turns repeated looks at the game state into rows for days and waves. Each watch() compares the
 * present army, balances, alert and intruders with those of the look before, adds the differences
 * to running sums, and then stores the new values. The first look only sets the starting values. A
 * wave row is written when the alert ends and a day row when the day count changes, unless the row
 * read back by open() shows the file already has it.
 */
#include "CampaignLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "state/LevelManager.h"
#include "state/UserOptions.h"
#include "units/Enermy.h"
#include "world/GameLayerAccess.h"

namespace {

constexpr int kLastLastingType = 18;  // types 19 to 22 are rented and leave when their time is up

UserOptions* options() { return UserOptions::getInstance(); }

// Soldiers waiting for revival are included, so one who falls but can still be revived is not yet
// a loss. Rented types are left out because their leaving is no loss either.
int keptSoldiers() {
    int kept = 0;
    for (int type = 0; type <= kLastLastingType; ++type) kept += options()->getHeroAllCnt(type) + options()->getHeroTempCnt(type);
    return kept;
}

// This order is shared by the earned and spent arrays and by their columns in days.csv.
void balances(double out[3]) {
    out[0] = options()->getCoin();
    out[1] = options()->getChoco();
    out[2] = options()->getReinForece();
}

// What bringing back one fallen soldier costs in choco today: for each type recruited with choco,
// the price of its next recruit (at its next tenth level), weighted by how many of it the army holds.
double replacementChoco() {
    LevelManager* levels = LevelManager::getInstance();
    double total = 0;
    int soldiers = 0;
    for (int type = 0; type <= kLastLastingType; ++type) {
        const int count = options()->getHeroAllCnt(type);
        if (count <= 0 || type == 8 || type == 9) continue;
        const int level = options()->getHeroLv(type);
        // Rounds up to a multiple of ten, and an exact multiple stays: level 1 gives 10, 10 gives
        // 10 and 11 gives 20.
        const int next = (level + 9) / 10 * 10;
        total += count * levels->getHeroBuyChocoPriceWithLv(type, next);
        soldiers += count;
    }
    // A mean per soldier: three at 20 choco and one at 60 give 120 / 4 = 30. An army without
    // counted types gives 0 instead of dividing by zero.
    return soldiers > 0 ? total / soldiers : 0;
}

int pendingRevival() {
    int pending = 0;
    for (int type = 0; type < UserOptions::kHeroTypes; ++type) pending += options()->getHeroTempCnt(type);
    return pending;
}

// Opens `path` for appending; `fresh` tells whether it was empty, so the header is still to write.
FILE* openRows(const std::filesystem::path& path, const char* header, bool& fresh, std::string& error) {
    FILE* file = std::fopen(path.string().c_str(), "a");
    if (!file) {
        error = path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    // The position of a file just opened for appending need not be its end, so it is moved there
    // before ftell() measures the size.
    std::fseek(file, 0, SEEK_END);
    fresh = std::ftell(file) == 0;
    if (fresh) {
        std::fputs(header, file);
        std::fflush(file);
    }
    return file;
}

// The first two fields of the last row of a CSV file, or false when it has no row below its header.
bool lastRow(const std::filesystem::path& path, int& first, float& second) {
    std::ifstream in(path);
    std::string line, last;
    bool header = true;
    while (std::getline(in, line)) {
        if (!header && !line.empty()) last = line;
        header = false;
    }
    // Only the first field has to parse. Without a file or a data row the outputs keep the
    // caller's values, so the -1 defaults remain and nothing counts as written.
    return !last.empty() && std::sscanf(last.c_str(), "%d,%f", &first, &second) >= 1;
}

// The columns must stay in step with the order in which writeDay() prints its values.
std::string dayHeader() {
    std::string header = "day,coins,choco,stones,distance_m,map_moves,waves,lost,army";
    for (int type = 0; type < CampaignLog::kArmyTypes; ++type) header += ",type_" + std::to_string(type);
    return header +
           ",power,carry,defence,hp,coins_earned,choco_earned,stones_earned,coins_spent,choco_spent,stones_spent,"
           "replace_choco\n";
}

}  // namespace

bool CampaignLog::open(const std::string& folder, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = folder + ": " + failed.message();
        return false;
    }
    const std::filesystem::path dir(folder);
    float ignoredStart = 0;
    lastRow(dir / "days.csv", m_lastDay, ignoredStart);
    lastRow(dir / "waves.csv", m_lastWaveDay, m_lastWaveStart);
    m_days = openRows(dir / "days.csv", dayHeader().c_str(), m_daysFresh, error);
    if (!m_days) return false;
    bool ignored = false;
    // Whether this file was empty does not matter later, unlike days.csv, where a fresh file also
    // gets a row for the starting day. If this open fails, the destructor still closes the days
    // file.
    m_waves = openRows(dir / "waves.csv", "day,start_s,soldiers,intruders,lost,coins\n", ignored, error);
    return m_waves != nullptr;
}

CampaignLog::~CampaignLog() {
    if (m_days) std::fclose(m_days);
    if (m_waves) std::fclose(m_waves);
}

int CampaignLog::army() const {
    int army = 0;
    for (int type = 0; type < kArmyTypes; ++type) army += options()->getHeroAllCnt(type);
    return army;
}

// Takes the present state as the baseline, so the army, money and intruders already there are not
// counted as changes.
void CampaignLog::start(GameLayer& field) {
    m_started = true;
    m_day = options()->getPlayTimeDayCnt();
    m_kept = keptSoldiers();
    m_pending = pendingRevival();
    m_alert = GameLayerAccess(field).getEnermyAlert();
    balances(m_balance);
    for (const Enermy* intruder : GameLayerAccess(field).getEnermies()) m_intruders[intruder] = intruder->getType();
    // A continued folder already has the row of the day it stopped on.
    if (m_daysFresh) writeDay();
}

void CampaignLog::watch(GameLayer& field) {
    if (!m_started) {
        start(field);
        return;
    }
    const int kept = keptSoldiers();
    // Only falls count: going from 100 to 97 adds 3 losses, and a later rise to 99 just becomes
    // the new baseline.
    if (kept < m_kept) {
        m_lostToday += m_kept - kept;
        m_lostTotal += m_kept - kept;
    }
    m_kept = kept;
    countCurrencies();

    const bool alert = GameLayerAccess(field).getEnermyAlert();
    // The alert has just gone up, so a new wave record begins before this look's losses and
    // intruders are added to it.
    if (alert && !m_alert) {
        m_wave = Wave{};
        m_wave.day = options()->getPlayTimeDayCnt();
        m_wave.start = options()->getPlayTimeDayTime();
        m_wave.soldiers = GameLayerAccess(field).getHeroCnt();
    }
    const int pending = pendingRevival();
    // Includes the look at which the alert has just ended, so the last kills and losses still
    // reach the wave before its row is written.
    if (alert || m_alert) {
        if (pending > m_pending) m_wave.lost += pending - m_pending;
        countIntruders(field);
    }
    // Kept up to date outside waves too, so changes in peacetime are not charged to the next wave.
    m_pending = pending;
    if (m_alert && !alert) {
        ++m_wavesFought;
        ++m_wavesToday;
        writeWave(m_wave);
    }
    m_alert = alert;

    const int day = options()->getPlayTimeDayCnt();
    if (day != m_day) {
        // The new day number is stored first, so the row carries it together with the sums of the
        // day just ended: the row for day 5 is written as day 5 begins and holds day 4's waves and
        // losses.
        m_day = day;
        writeDay();
    }
}

void CampaignLog::countIntruders(GameLayer& field) {
    std::map<const Enermy*, int> now;
    for (const Enermy* intruder : GameLayerAccess(field).getEnermies()) {
        now[intruder] = intruder->getType();
        if (!m_intruders.count(intruder)) ++m_wave.intruders;
    }
    // Intruders leave the field only by dying; each paid its reward as it fell.
    LevelManager* levels = LevelManager::getInstance();
    // An intruder missing from the new map may already be destroyed, so its pointer serves only as
    // a key and its kind comes from the stored value.
    for (const auto& [intruder, kind] : m_intruders) {
        if (!now.count(intruder)) m_wave.coins += levels->getEnermyRealRewardCoin(kind, options()->getHeroAllCnt());
    }
    m_intruders = std::move(now);
}

// Sees only the net change between two looks. Balances of 100, 130 and 90 at successive looks give
// 30 earned and 40 spent.
void CampaignLog::countCurrencies() {
    double now[kCurrencies];
    balances(now);
    for (int i = 0; i < kCurrencies; ++i) {
        if (now[i] > m_balance[i]) m_earned[i] += now[i] - m_balance[i];
        else m_spent[i] += m_balance[i] - now[i];
        m_balance[i] = now[i];
    }
}

void CampaignLog::writeDay() {
    // Days up to the last one in the file are skipped: if it ends at day 12, day 13 is the next
    // row written.
    if (m_days && m_day > m_lastDay) {
        UserOptions* o = options();
        std::fprintf(m_days, "%d,%.0f,%.0f,%.0f,%.2f,%d,%d,%d,%d", m_day, o->getCoin(), o->getChoco(), o->getReinForece(),
                     o->getMovingSizeCur(), o->getSnowMoveCnt(), m_wavesToday, m_lostToday, army());
        for (int type = 0; type < kArmyTypes; ++type) std::fprintf(m_days, ",%d", o->getHeroAllCnt(type));
        std::fprintf(m_days, ",%.4f,%.4f,%.4f,%.4f", double(o->getAddPercentPower()), double(o->getAddPercentMoveSize()),
                     double(o->getAddPercentDefense()), double(o->getAddPercentHP()));
        for (const double* sums : {m_earned, m_spent}) {
            for (int i = 0; i < kCurrencies; ++i) std::fprintf(m_days, ",%.0f", sums[i]);
        }
        std::fprintf(m_days, ",%.0f\n", replacementChoco());
        std::fflush(m_days);
    }
    // The sums are cleared even when no row was written, otherwise a replayed day would spill into
    // the next.
    for (int i = 0; i < kCurrencies; ++i) m_earned[i] = m_spent[i] = 0;
    m_wavesToday = 0;
    m_lostToday = 0;
}

void CampaignLog::writeWave(const Wave& wave) {
    // Compares by day, then by start within the day. After a last row of day 7 at 300 s, waves at
    // day 6 or at day 7, 250 s are skipped, and one at day 7, 301 s is written.
    const bool written = wave.day < m_lastWaveDay || (wave.day == m_lastWaveDay && wave.start <= m_lastWaveStart);
    if (!m_waves || written) return;
    std::fprintf(m_waves, "%d,%.1f,%d,%d,%d,%.0f\n", wave.day, double(wave.start), wave.soldiers, wave.intruders, wave.lost,
                 wave.coins);
    std::fflush(m_waves);
}
