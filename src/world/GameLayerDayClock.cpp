/*
 * Moves the field through day and night and counts down the timed shop items. Each step of the
 * play clock adds to the stored day time, fires due waves and changes the music by day, and hands
 * over to nightfall or daybreak once the length is passed. Those two store the new day flag first
 * and then redo the light, which shows or hides the units, the tent and the fire. The shop
 * countdown runs on the local clock instead and redoes the light itself when night work runs out.
 * The flag, clock and item times live in UserOptions, where the helpers read them back, so the
 * order of writes matters.
 */
#include <cstdio>
#include <optional>
#include <utility>

#include "engine/app/Random.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "hud/HudView.h"
#include "menu/MenuView.h"
#include "state/SoundSetting.h"
#include "state/UserOptions.h"
#include "units/Enermy.h"
#include "units/Hero.h"
#include "units/People.h"
#include "state/DayStamp.h"
#include "world/GameAchievements.h"
#include "world/GameLayer.h"

namespace {

// Waves and day music run only while the snow front's x is below this.
constexpr float kWaveSnowFrontLimit = 878;
constexpr int kMinWorkersForWave = 10;
constexpr int kWaveMission = 7;
// Applied once per mission level, so each level takes half a percent off the wave.
constexpr double kWaveMissionFactor = 0.995;
constexpr int kNoWaveShopItem = 9;
constexpr int kNightWorkShopItem = 10;
constexpr int kFireShopItem = 5;
constexpr int kFirstShopItem = 1, kLastShopItem = 10;
constexpr int kHammersPerDay = 30;
constexpr int kHundredDaysAchievement = 7;
// A story state of 0 means not told yet; this value marks it as told.
constexpr int kStoryDone = 5;
// Story k becomes due on day k - 1, so this range covers days 1 to 11.
constexpr int kFirstStoryDay = 2, kLastStoryDay = 12;
constexpr int kZWaveBanner = 112;
constexpr int kZFireEffect = 12;
constexpr float kWaveBannerY = 521;

// Shop items whose time stands still while plus pack 1 runs.
bool pausedByPlusPack(int item) { return item == 1 || item == 4 || item == 7 || item == 10; }

void stopAllSound() {
    engine::AudioEngine::getInstance()->stopAllEffects();
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
}

}  // namespace

// Either source is enough. Item 10 stands still while the plus pack runs, so its remaining time
// takes over when the pack ends.
bool GameLayer::isNightWork() const {
    const UserOptions* options = UserOptions::getInstance();
    return options->getShopContinueTime(kNightWorkShopItem) > 0 || options->getPlusPack() > 0;
}

bool GameLayer::isFieldActive() const { return UserOptions::getInstance()->getDayType() == 0 || isNightWork(); }

// The worker count picks the band, a random draw sets the base within it, and the passed count is
// added before the mission factor shrinks the sum. With 40 workers, 5 passed and level 10, a base
// of 8 gives (8 + 5) * 0.951 = 12.36, cut to 12, with a type limit of 3.
GameLayer::WaveSize GameLayer::drawWaveSize(int workers, int passed, int missionLevel) {
    int base = 0;
    WaveSize size;
    if (workers <= 30) {
        base = 6 + static_cast<int>(engine::randomBelow(3));
        size.typeMax = 1;
    } else if (workers <= 45) {
        base = 7 + static_cast<int>(engine::randomBelow(3));
        size.typeMax = 3;
    } else if (workers <= 65) {
        base = 15 + static_cast<int>(engine::randomBelow(6));
        size.typeMax = 4;
    } else if (workers <= 75) {
        base = 24 + static_cast<int>(engine::randomBelow(7));
        size.typeMax = 5;
    } else {
        base = 27 + static_cast<int>(engine::randomBelow(7));
        size.typeMax = 5;
    }
    float factor = 1.0f;
    for (int i = 0; i < missionLevel; ++i) factor = static_cast<float>(factor * kWaveMissionFactor);
    size.count = static_cast<int>((base + passed) * static_cast<double>(factor));
    return size;
}

void GameLayer::runcheckPlayTime(float dt) {
    UserOptions* options = UserOptions::getInstance();
    // Read once: the length and the changeover below both use the flag as it was when the step
    // began.
    const int dayType = options->getDayType();
    const float dayTime = options->getPlayTimeDayTime() + dt;
    options->setPlayTimeDayTime(dayTime);
    const float length = dayType == 0 ? kDayLength : kNightLength;
    const float progress = dayTime / length;

    const bool waveBlockOpen = dayType == 0 && getSnowStartPos().x < kWaveSnowFrontLimit &&
                               options->getShopContinueTime(kNoWaveShopItem) <= 0;
    if (waveBlockOpen) {
        runWaveBlock(progress);
        runDayMusic(dayTime, progress);
    } else {
        // Closing the block rewinds the music, so the day-start sound plays again when it next
        // opens, be it the next morning or later the same day.
        m_musicPhase = 0;
    }

    // At most one changeover per call. Both handlers set the clock to 0, so time beyond the length
    // is dropped, not carried over.
    if (dayTime > length) {
        if (dayType == 0) {
            onNightfall();
        } else {
            onDaybreak();
        }
    }
}

void GameLayer::runWaveBlock(float progress) {
    for (int i = 0; i < kWaveCheckpoints; ++i) {
        // Checkpoint i falls due at i / kWaveCheckpoints of the day. One that comes due while the
        // block is closed stays armed and fires on the first step after it opens.
        if (m_waveCheckpoints[i] == 0 || progress < static_cast<float>(i) / kWaveCheckpoints) continue;
        // Disarmed before the workers are counted: with fewer than 10 the wave is lost, not
        // postponed.
        m_waveCheckpoints[i] = 0;
        if (getHeroCnt() >= kMinWorkersForWave) fireWave();
    }
}

// Creates no intruders itself. It raises the alert and leaves the drawn count and type limit in
// the options.
void GameLayer::fireWave() {
    UserOptions* options = UserOptions::getInstance();
    m_enermyAlert = true;
    setWaveAnnounce();
    const WaveSize size =
        drawWaveSize(getHeroCnt(), options->getEnermySafePassCnt(), options->getMissionLv(kWaveMission));
    options->setEnemryCnt(size.count);
    options->setEnemryTypeMax(size.typeMax);
}

// Moves on by at most one phase per call: day start, a track after 2/9 of the day, another after
// 5/9, then phase 4, which matches no branch and stays silent until the phase is reset. The phase
// also advances with the sound off, so sound switched on later waits for the next change.
void GameLayer::runDayMusic(float dayTime, float progress) {
    // The sound setting is a store lookup: read only when the music changes.
    const auto changeMusic = [] {
        if (!isSoundOn()) return;
        stopAllSound();
        char path[40];
        // The result is at most 21 characters, such as sound/backmusic_8.mp3, well within the
        // buffer.
        std::snprintf(path, sizeof path, "sound/backmusic_%d.mp3", static_cast<int>(engine::randomBelow(9)));
        playGameMusic(path, false);
    };
    if (m_musicPhase == 0 && dayTime > 0) {
        m_musicPhase = 1;
        if (isSoundOn()) {
            stopAllSound();
            playGameEffect("sound/daystart.mp3");
        }
    } else if (m_musicPhase == 1 && progress > 2.0f / 9) {
        m_musicPhase = 2;
        changeMusic();
    } else if (m_musicPhase == 2 && progress > 5.0f / 9) {
        m_musicPhase = 3;
        changeMusic();
    } else if (m_musicPhase == 3 && progress > 0.99f) {
        m_musicPhase = 4;
    }
}

void GameLayer::onNightfall() {
    UserOptions* options = UserOptions::getInstance();
    options->setPlayTimeDayTime(0);
    removeAllSnowEffect();
    // The flag has to be stored before the light changes, because setChangeDayType takes day or
    // night from it.
    options->setDayType(1);
    setChangeDayType();

    // The first nightfall marks the story as told even when night work keeps the scene from
    // showing. Later nights find it told and offer the save popup instead, with the ad popup only
    // when there is no night work.
    const int firstNight = options->getScenarioState(1);
    if (firstNight == 0) {
        options->setScenarioState(1, kStoryDone);
        if (!isNightWork() && m_hud) m_hud->setScenarioDay1Dark();
    } else if (firstNight == kStoryDone) {
        options->setStartSave(true);
        if (m_hud) {
            m_hud->showSavePopup(true);
            if (!isNightWork()) m_hud->showAdYnPopup(true);
        }
    }
    // The night's flag and clock reach the store together with the rest of the world.
    saveWorld();
}

void GameLayer::onDaybreak() {
    UserOptions* options = UserOptions::getInstance();
    setInitMakeEnermyMap();
    // Runs before the day count goes up, so its every-third-day check still sees the day that is
    // ending.
    setPassTheDay();

    const int day = options->getPlayTimeDayCnt() + 1;
    options->setPlayTimeDayCnt(day);
    options->setDayType(0);
    setChangeDayType();

    startStoryDay(day);
    showDayReminder(day);

    options->setPlayTimeDayTime(0);
    if (m_menu) m_menu->refreshBtnState();
    options->setHamerCnt(kHammersPerDay);

    const int daysCounted = options->getAchieveMentCnt(kHundredDaysAchievement);
    options->setAchieveMentCnt(kHundredDaysAchievement, daysCounted + 1);
    // Unlocks on the one daybreak that brings both the counter and the day count to 100.
    if (daysCounted == 99 && day == 100) unlockAchievementOnce(kHundredDaysAchievement);
    // The new day's count, flag and clock reach the store together with what the day changed.
    saveWorld();
}

// Tells at most one story per daybreak, the earliest one still untold. If stories 2 and 3 are
// told, day 3 brings story 4. While the HUD is busy with another scene the story stays untold and
// is tried again next morning.
void GameLayer::startStoryDay(int dayCount) {
    UserOptions* options = UserOptions::getInstance();
    for (int k = kFirstStoryDay; k <= kLastStoryDay; ++k) {
        // Later stories need later days still, so the search can stop here.
        if (dayCount < k - 1) return;
        if (options->getScenarioState(k) != 0) continue;
        if (m_hud && m_hud->getScenarioState() == 0) {
            options->setScenarioState(k, kStoryDone);
            m_hud->setScenarioDay(k);
            m_hud->setScenarioNext();
        }
        return;
    }
}

// Shows at most one popup a morning: the first case that applies returns. Without a HUD it leaves
// before any marker or countdown is used up.
void GameLayer::showDayReminder(int dayCount) {
    UserOptions* options = UserOptions::getInstance();
    if (!m_hud) return;
    // A stored -1 means already shown, so this appears once, on the first morning after day 12
    // that gets here.
    if (options->getCntReviewDayCnt() != -1 && dayCount > 12) {
        options->setCntReviewDayCnt(-1);
        m_hud->showPopupFaceBookLike(true, 1);
        return;
    }
    if (options->getCntFaceBookDayCnt() != -1 && dayCount > 15) {
        options->setCntFaceBookDayCnt(-1);
        m_hud->showPopupFaceBookLike(true, 0);
        return;
    }
    if (dayCount == 19) {
        m_hud->showPopupDownGame(true);
        return;
    }
    // The last hero type is left out of the search. If no type needs a test, the morning goes on
    // to the event countdown.
    if (dayCount > 13 && dayCount % 3 == 0) {
        for (int type = 0; type < UserOptions::kHeroTypes - 1; ++type) {
            if (options->getHeroNeedTest(type) > 0) {
                m_hud->showPopupMsgWithUpgradeTest(true);
                return;
            }
        }
    }
    if (dayCount <= 15) return;
    // Only mornings that get this far count. A stored 2 means two mornings of waiting, with a tip
    // on even days, and the event on the third.
    const int nextEvent = options->getNextEventCnt();
    if (nextEvent > 0) {
        options->setNextEventCnt(nextEvent - 1);
        if (dayCount % 2 == 0) m_hud->showPopupTip(true);
        return;
    }
    options->setNextEventCnt(2 + static_cast<int>(engine::randomBelow(5)));
    int kind = 0;
    // The draw runs from 0 to 100, so 76 of 101 values lead to kinds 4 to 6 and the rest to kinds
    // 0 to 3.
    if (engine::randomBelow(101) <= 75) {
        kind = 4 + static_cast<int>(engine::randomBelow(3));
    } else {
        kind = static_cast<int>(engine::randomBelow(4));
    }
    m_hud->shopEventPopup(true, kind);
}

// Arms two checkpoints and shuffles them over the day. Swapping only moves the marks, so there are
// still exactly two.
void GameLayer::setInitMakeEnermyMap() {
    const int armed[kWaveCheckpoints] = {1, 1, 0, 0, 0, 0};
    for (int i = 0; i < kWaveCheckpoints; ++i) m_waveCheckpoints[i] = armed[i];
    for (int i = 0; i < kWaveCheckpoints - 1; ++i) {
        std::swap(m_waveCheckpoints[i], m_waveCheckpoints[engine::randomBelow(kWaveCheckpoints)]);
    }
    m_enermyTimer = 0;
    m_enermyInterval = 0;
}

void GameLayer::setPassTheDay() {
    const UserOptions* options = UserOptions::getInstance();
    // With more than 3 soldiers in a bad state the countdown stands still. Otherwise it drops by
    // one, and at 0 two or three requests are made and it restarts at 2, which is every second
    // such morning.
    if (getHeroBadStateCnt() <= 3) {
        --m_needChocoCountdown;
        if (m_needChocoCountdown <= 0) {
            const int askers = 2 + static_cast<int>(engine::randomBelow(2));
            for (int i = 0; i < askers; ++i) setNeedChoco();
            m_needChocoCountdown = 2;
        }
    }
    for (Hero* hero : m_heroes.live()) hero->setPassTheDay();
    // Called from onDaybreak with the old count: passing from day 4 to day 5 tests 4 % 3 == 1 and
    // adds an item.
    if (options->getOpenGoldChoco() > 0 && options->getPlayTimeDayCnt() % 3 == 1) setAddItem();
}

// Also called when the night work item runs out, so the tent can appear in the middle of a night.
// With night work on, nightfall leaves the tent and the fire as they were.
void GameLayer::setChangeDayType() {
    if (UserOptions::getInstance()->getDayType() == 1) {
        setChangeMap(1);
        if (!isNightWork()) {
            if (m_tent) m_tent->setVisible(true);
            if (m_fireEffect) m_fireEffect->setVisible(false);
        }
        playGameEffect("sound/dayend.mp3");
    } else {
        setChangeMap(0);
        if (m_tent) m_tent->setVisible(false);
        if (m_fireEffect) m_fireEffect->setVisible(true);
    }
    refreshHeroByDayState();
}

void GameLayer::refreshHeroByDayState() {
    const bool visible = UserOptions::getInstance()->getDayType() == 0 || isNightWork();
    for (Hero* hero : m_heroes.live()) {
        hero->setVisible(visible);
        hero->show(visible);
        // Bars are only switched off here; making the soldiers visible again does not bring them
        // back.
        if (!visible) hero->showHPBar(false);
    }
    for (Enermy* enermy : m_enermies.live()) {
        enermy->setVisible(visible);
        enermy->show(visible);
    }
    for (People* people : m_peoples.live()) people->setVisible(visible);
}

void GameLayer::setWaveAnnounce() {
    engine::Ptr<engine::Sprite> banner = engine::Sprite::create("SceneGame/wave.png");
    if (!banner) return;
    const float half = banner->getContentSize().width / 2;
    // Starts just outside the left edge, slides in until that edge is touched, waits, and leaves
    // the same way after 1.68 seconds in all. Without the image the wave still comes, only
    // unannounced.
    banner->setPosition(-half, kWaveBannerY);
    addChild(banner, kZWaveBanner);
    banner->runAction(engine::Sequence::create(engine::MoveTo::create(0.44f, {half, kWaveBannerY}),
                                               engine::DelayTime::create(0.8f),
                                               engine::MoveTo::create(0.44f, {-half, kWaveBannerY}),
                                               engine::RemoveSelf::create()));
}

void GameLayer::addEffectFireMode() {
    if (m_fireEffect) return;
    engine::Ptr<engine::ParticleSystem> fire = engine::ParticleSystem::create("SceneGameEffect/particle_fire.plist");
    if (!fire) return;
    fire->setPosition(592, 514);
    // Hidden like the light change does when it starts during a night without night work.
    fire->setVisible(isFieldActive());
    addChild(fire, kZFireEffect);
    // A plain pointer beside the layer's own child. Whoever removes the fire must clear it, or the
    // next step would move a dead node.
    m_fireEffect = fire.get();
}

void GameLayer::runcheckShopTime(float) {
    if (isFieldActive()) runShopCountdowns();
    if (!m_fireEffect) return;
    const engine::Vec2 front = getSnowStartPos();
    // The fire travels with the snow front, 30 to its right.
    m_fireEffect->setPosition(front.x + 30, front.y);
    // Checked after the countdown, so the fire goes out in the same call in which its item ends.
    if (UserOptions::getInstance()->getShopContinueTime(kFireShopItem) <= 0) {
        removeChild(m_fireEffect, true);
        m_fireEffect = nullptr;
    }
}

void GameLayer::runShopCountdowns() {
    UserOptions* options = UserOptions::getInstance();
    // The local time is read once, and only when some item counts down.
    std::optional<DayStamp> stamp;
    // The first reading is kept for the whole pass, so all items are measured against the same
    // moment.
    const auto now = [&stamp]() -> const DayStamp& {
        if (!stamp) stamp = currentDayStamp();
        return *stamp;
    };
    bool anyRanOut = false;
    for (int item = kFirstShopItem; item <= kLastShopItem; ++item) {
        if (pausedByPlusPack(item) && options->getPlusPack() > 0) {
            // Stamped while held, so the held time is not taken off once the pack is over.
            options->setShopContinueTime1(item, now().dayKey);
            options->setShopContinueTime2(item, now().secondOfDay);
            if (m_menu) m_menu->refreshShopRemainTime(item);
            continue;
        }
        float remaining = options->getShopContinueTime(item);
        // An ended item is skipped from now on, so running out is handled once.
        if (remaining <= 0) continue;
        DayStamp stored;
        stored.dayKey = options->getShopContinueTime1(item);
        stored.secondOfDay = options->getShopContinueTime2(item);
        const float elapsed = dayStampElapsed(stored, now());
        // A clock set back behind the stamp restarts the count from now instead of freezing it.
        if (elapsed > 0 || now().dayKey < stored.dayKey) {
            // With 100 left and 5 elapsed, 95 remains. The new stamp makes the next pass count
            // from here, so those 5 are not taken off twice.
            remaining -= elapsed;
            options->setShopContinueTime1(item, now().dayKey);
            options->setShopContinueTime2(item, now().secondOfDay);
        }
        // Stored before the light is redone, so the night work it ended is already off.
        options->setShopContinueTime(item, remaining);
        if (remaining <= 0) {
            anyRanOut = true;
            // Item 10 gets this far only with the plus pack off, so night work is now over and, at
            // night, the units are hidden at once.
            if (item == kNightWorkShopItem) setChangeDayType();
        } else if (m_menu) {
            m_menu->refreshShopRemainTime(item);
        }
    }
    if (anyRanOut && m_menu) m_menu->refreshBtnState();
}
