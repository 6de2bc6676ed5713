#pragma once
// The end of the campaign: the "mission complete" effect, then the closing bookkeeping and the
// change to the ending story pages. The story pages' scene belongs to the scenes; whoever builds
// it hands its maker in here (setEndingSceneMaker).
#include <functional>

#include "engine/core/Node.h"

namespace engine {
class Scene;
class Sprite;
}
class FieldView;

class HudEnding {
public:
    using SceneMaker = std::function<engine::Ptr<engine::Scene>()>;
    static void setEndingSceneMaker(SceneMaker maker);

    // Starts the effect on `layer`; `onDone` runs when it is over.
    void addEffectEnding(engine::Node* layer, std::function<void()> onDone);
    // Records the finished campaign, saves the field and opens the ending.
    void callBackGameEnd(FieldView* field);

    bool isEnding() const { return m_bEnding; }
    engine::Sprite* getEffect() const { return m_effect; }

private:
    bool m_bEnding = false;
    engine::Sprite* m_effect = nullptr;
};
