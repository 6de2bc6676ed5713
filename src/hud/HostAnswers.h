#pragma once
// The buttons that ask the platform host for a service: where the host has it they ask as
// before; on the desktop, which has none of the game service, offer walls or a sure browser,
// they say so in the player's language, or answer themselves (the medals list).
#include <string>

class GameUILayer;

namespace HostAnswers {

// Opens the page in the browser; on the desktop also shows the address, and says so when no
// browser could be started.
void openPage(GameUILayer& hud, const std::string& url);
void showLeaderboards(GameUILayer& hud);
// The game service's achievements, or on the desktop the medals earned so far.
void showAchievements(GameUILayer& hud);
// Offer wall 1 or 2.
void showOfferWall(GameUILayer& hud, int wall);

}  // namespace HostAnswers
