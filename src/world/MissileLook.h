#pragma once
// The pictures of the soldiers' and the tower's missiles, and the two-frame animation of the large ones.
namespace engine {
class Sprite;
}

inline constexpr const char* kBasicShotImage = "SceneGameHero/hero_basic.png";
inline constexpr const char* kLargeShotImage = "SceneGameHero/hero_large.png";

// Shows the first half of the sprite's image and alternates the two halves forever: side by side,
// or one above the other when `stacked`.
void animateHalves(engine::Sprite* sprite, bool stacked, float frameTime);
