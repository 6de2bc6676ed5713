#pragma once
// The game scene's backdrop behind the field.
#include "engine/core/Layer.h"

class GameUIBackLayer : public engine::Layer {
public:
    static engine::Ptr<GameUIBackLayer> create();
    ~GameUIBackLayer() override;
    bool init() override;

private:
    GameUIBackLayer() = default;
};
