#pragma once
// The first scene the desktop shows until the real start-up scenes take over: a backdrop and
// the game's name.
#include "engine/core/Scene.h"

class BootScene : public engine::Scene {
public:
    static engine::Ptr<BootScene> create();
    bool init() override;
};
