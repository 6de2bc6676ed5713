#pragma once
// The story pages: the opening (four pages, five after an ending, with the later texts) or, in
// ending mode, the three ending pages; "next" turns the page, "close" starts the game.
#include "engine/core/Layer.h"

namespace engine {
class Label;
class Node;
class Scene;
class Sprite;
}

class SceneIntro : public engine::Layer {
public:
    static constexpr float kFadeSeconds = 0.6f;

    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<SceneIntro> create();
    bool init() override;

    void refreshPage();
    void callBackMenuLeft(engine::Node* sender);   // close
    void callBackMenuRight(engine::Node* sender);  // next
    // The index of the last page for the stored intro flag and ending count.
    static int lastPage();

    int getPage() const { return m_nPage; }
    engine::Sprite* getPicture() const { return m_spPage; }
    engine::Label* getText() const { return m_lbPage; }
    bool isLeaving() const { return m_bLeaving; }

private:
    SceneIntro() = default;
    void startGame();

    int m_nPage = 0;
    engine::Sprite* m_spPage = nullptr;
    engine::Label* m_lbPage = nullptr;
    bool m_bLeaving = false;
};
