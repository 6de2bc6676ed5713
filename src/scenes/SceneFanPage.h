#pragma once
// The splash shown first: two warning lines for a second, then the title scene.
#include "engine/core/Layer.h"

namespace engine {
class Scene;
}

class SceneFanPage : public engine::Layer {
public:
    static constexpr float kShowSeconds = 1;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<SceneFanPage> create();
    bool init() override;
    void update(float dt) override;
    void onExit() override;

    bool isDone() const { return m_bDone; }

private:
    SceneFanPage() = default;
    float m_fElapsed = 0;
    bool m_bDone = false;
};
