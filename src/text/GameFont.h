#pragma once
// The one typeface of every label the game draws.
constexpr const char* kGameFont = "fonts/Thonburi-Bold.ttc";
