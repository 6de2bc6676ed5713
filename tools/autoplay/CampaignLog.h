#pragma once
// Follows a campaign frame by frame and keeps its figures: one row per day (currencies, army by
// type, distance, map moves, waves fought, soldiers lost for good, the day-event factors) and one
// row per wave fought to its end (when it began, intruders, soldiers lost, coins paid for kills).
// With a folder the rows go to days.csv and waves.csv there. Files already there are continued: a
// continued game resumes from its last save, so it may play a little of the last day again, and
// rows for days and waves the files already hold are not written twice.
#include <cstdio>
#include <map>
#include <string>

class Enermy;
class GameLayer;

class CampaignLog {
public:
    static constexpr int kArmyTypes = 23;  // the soldier cards, types 0 to 22

    // Without a folder only the counters are kept. `error` says why the files could not be opened.
    CampaignLog() = default;
    bool open(const std::string& folder, std::string& error);
    ~CampaignLog();
    CampaignLog(const CampaignLog&) = delete;
    CampaignLog& operator=(const CampaignLog&) = delete;

    // Looks at the field: before a frame (after the player's own moves) and after it.
    void watch(GameLayer& field);

    int wavesFought() const { return m_wavesFought; }
    int lostForGood() const { return m_lostTotal; }
    int army() const;  // soldiers of types 0 to 22 on the base (field, jail and hospital)

private:
    struct Wave {
        int day = 0;
        float start = 0;  // seconds into the day
        int soldiers = 0;  // working soldiers on the field when it began
        int intruders = 0;
        int lost = 0;
        double coins = 0;
    };
    void start(GameLayer& field);
    void writeDay();
    void writeWave(const Wave& wave);
    void countIntruders(GameLayer& field);
    void countCurrencies();

    bool m_started = false;
    FILE* m_days = nullptr;
    FILE* m_waves = nullptr;
    bool m_daysFresh = false;
    int m_lastDay = -1;  // the last day and wave already in the files
    int m_lastWaveDay = -1;
    float m_lastWaveStart = -1;
    int m_day = 0;
    int m_kept = 0;     // soldiers of types 0 to 18 on the base or waiting for revival
    int m_pending = 0;  // soldiers waiting for revival, all types
    bool m_alert = false;
    Wave m_wave;
    std::map<const Enermy*, int> m_intruders;  // on the field at the last look, with their kind
    static constexpr int kCurrencies = 3;  // coins, choco, stones
    double m_balance[kCurrencies] = {};
    double m_earned[kCurrencies] = {};  // today, at the balance's each rise and fall
    double m_spent[kCurrencies] = {};
    int m_wavesFought = 0, m_wavesToday = 0;
    int m_lostTotal = 0, m_lostToday = 0;
};
