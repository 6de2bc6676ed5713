// Civilians: one comes in from the right every 3 to 6 seconds, walks to a point near the snow
// front (or pops up there), turns and walks off again; the field removes it once it has left.
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "units/People.h"
#include "units/SpriteManager.h"
#include "widgets/kEngineUtil.h"
#include "world/FieldLanes.h"
#include "world/GameLayer.h"

namespace {
constexpr int kUnitZ = 14;
constexpr float kFieldWidth = 1184;
constexpr float kTurnBeyondFront = 86;
}  // namespace

// Builds the civilian and adds it to the layer but not to m_peoples, so by itself it would be
// neither updated nor removed by runCheckPeople; setMakeGamePeople does that part. Null when the
// sheet can't be made into a sprite.
People* GameLayer::setMakePeople(int kind) {
    auto people = People::create(SpriteManager::getInstance()->getPeopleSheetFile(kind));
    if (!people) return nullptr;
    const auto* sprites = SpriteManager::getInstance();
    const engine::Size sheet = people->getTexture()->getContentSize();
    // Cuts the first frame out of the sheet. It has to come before the start x is worked out,
    // which uses the frame's width: a 400 wide sheet of 4 columns gives a 100 wide frame and a
    // start at 1284.
    people->setTextureRect(engine::Rect(0, 0, sheet.width / static_cast<float>(sprites->getPeopleSpriteWidthCnt(kind, 0)),
                                        sheet.height / static_cast<float>(sprites->getPeopleSpriteHeightCnt(kind, 0))));
    people->setAnchorPoint({0.5f, 0});
    addChild(people, kUnitZ);
    people->setPositionX(static_cast<float>(static_cast<int>(people->getContentSize().width + kFieldWidth)));
    setPeopleRandomStart(people.get());

    const int front = static_cast<int>(getSnowStartPos().x + kTurnBeyondFront);
    // Copied after the lane is drawn, so it carries the lane's y on to inithero and to the target
    // point.
    engine::Vec2 position = people->getPosition();
    // The last kind pops up on the spot near the snow front.
    if (kind == 5) position.x = static_cast<float>(front + engine::randomBelow(141));
    engine::Vec2 direction(-1, 0);
    if (kind == 0 || kind == 1) {
        const float from = static_cast<float>(engine::randomBelow(121) - 60);
        const float to = static_cast<float>(engine::randomBelow(121) - 60);
        // The path leans by at most 120 up or down over 200 to the left, as with from -60 and to
        // 60.
        direction = kEngineUtil::getInstance()->GetNormalDirect({100, from}, {-100, to});
    }
    people->inithero(position, kind, direction, this, people->getZIndex());
    people->setTargetPos({static_cast<float>(front + engine::randomBelow(141)), position.y});
    return people.get();
}

People* GameLayer::setMakeGamePeople(int kind) {
    People* people = setMakePeople(kind);
    if (!people) return nullptr;
    m_peoples.add(people);
    // A civilian made while the field is inactive is hidden but still listed, so it goes on being
    // updated and removed like the others.
    if (!isFieldActive()) {
        people->setVisible(false);
        engine::logDebug("HIDE HERO");
    }
    return people;
}

void GameLayer::setPeopleRandomStart(People* people) {
    const FieldLane& lane = randomFieldLane();
    people->setPositionY(lane.y);
    people->setZIndex(lane.z);
    if (people->getParent() == this) reorderChild(people, lane.z);
}

void GameLayer::runCheckPeople(float dt) {
    m_peopleTimer += dt;
    if (m_peopleTimer >= m_peopleInterval) {
        setMakeGamePeople(static_cast<int>(engine::randomBelow(6)));
        // Draws 30 to 60 tenths, so 45 means 4.5 seconds until the next one.
        m_peopleInterval = static_cast<float>(30 + engine::randomBelow(31)) / 10;
        m_peopleTimer = 0;
    }
    m_peoples.forEach([this, dt](People* people) {
        people->update(dt);
        // New civilians start at this same limit, rounded down, so the strict comparison and the
        // appear flag keep them from being removed as they enter.
        if (!people->getIsAppear() && people->getPositionX() > people->getContentSize().width + kFieldWidth) {
            removePeople(people);
        }
    });
}

void GameLayer::removePeople(People* people) {
    m_peoples.remove(people);
    removeChild(people, true);
}

void GameLayer::removeAllPeople() {
    for (People* people : m_peoples.live()) removePeople(people);
}
